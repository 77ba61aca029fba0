#pragma once

#include <string>

/// A double quote, `text` and a double quote. Double quotes inside the text are not escaped;
/// an empty text gives two double quotes.
std::string QuotePath(const std::string& text);
/// The same for a zero-terminated text; a null text counts as empty. Part of the interface
/// that callers of the driver's helpers may use; Tavk itself does not call it.
std::string QuotePath(const char* text);
