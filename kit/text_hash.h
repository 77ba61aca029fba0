#pragma once

#include <string>

/// A 64-bit FNV-1a hash of `text` as 16 lower-case hexadecimal digits: the same on every
/// run and system, for names and fingerprints that must stay as long as the text does.
std::string TextHash(const std::string& text);
