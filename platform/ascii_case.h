#pragma once

#include <string>

/// Letter case as Tavk's name comparisons see it: only the ASCII letters A-Z and a-z have a
/// case; every other byte, 8-bit characters included, is its own upper and lower case, on
/// every platform and in every locale.

constexpr char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Turns the ASCII letters of the zero-terminated `text` to lower case, in place.
inline void LowerCaseInPlace(char* text) {
    for (; *text != '\0'; ++text) *text = AsciiLower(*text);
}

/// Turns the ASCII letters of `text` to lower case, in place.
inline void LowerCaseInPlace(std::string& text) {
    for (char& c : text) c = AsciiLower(c);
}

/// Turns the ASCII letters of the zero-terminated `text` to upper case, in place.
inline void UpperCaseInPlace(char* text) {
    for (; *text != '\0'; ++text) *text = AsciiUpper(*text);
}

/// `text` with its ASCII letters in upper case.
inline std::string UpperCased(std::string text) {
    for (char& c : text) c = AsciiUpper(c);
    return text;
}

/// True when `a` and `b` differ at most in the case of ASCII letters.
inline bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}
