#pragma once

#include <cstdint>
#include <string>

/// Reads `text` as a decimal whole number of one to nine digits into `value`; a leading "+"
/// or "-" is taken only with `signAllowed`. False, with `value` unchanged, for any other
/// text: no blanks, no other signs, nothing after the digits.
bool ParseWholeNumber(const std::string& text, bool signAllowed, int32_t& value);
