/*
 * Splits path texts by scanning backward for the last separator, takes directory and name parts
 * from that split, joins and ends paths with the platform separator, and compares C texts with
 * optional ASCII case folding.
 */
#include "environment/paths.h"

#include "platform/ascii_case.h"
#include "platform/files.h"

void SplitPath(const std::string& path, int32_t& lastSeparator, int32_t& nameStart,
               int32_t& extension, int32_t& length) {
    length = static_cast<int32_t>(path.size());
    lastSeparator = 0;
    nameStart = 0;
    extension = -1;
    // Scanning from the end stops at the first separator met, so only dots after it count; for
    // example "a\b.c.d" gives lastSeparator 1, nameStart 2, extension 5.
    for (int32_t i = length - 1; i >= 0; --i) {
        if (IsPathSeparator(path[i])) {
            lastSeparator = i;
            nameStart = i + 1;
            return;
        }
        if (path[i] == '.' && extension == -1) extension = i;
    }
}

std::string DirectoryPart(const std::string& path) {
    int32_t lastSeparator, nameStart, extension, length;
    SplitPath(path, lastSeparator, nameStart, extension, length);
    // lastSeparator is 0 both without a separator and for one at position 0, so either case gives
    // the empty text.
    return path.substr(0, static_cast<size_t>(lastSeparator));
}

std::string FileNamePart(const std::string& path) {
    int32_t lastSeparator, nameStart, extension, length;
    SplitPath(path, lastSeparator, nameStart, extension, length);
    return path.substr(static_cast<size_t>(nameStart));
}

std::string JoinPath(const char* directory, const std::string& name,
                     const std::string& extension) {
    std::string result = directory != nullptr ? directory : "";
    if (!result.empty() && result.back() != kPathSeparator) result += kPathSeparator;
    result += name;
    // Keeps one dot between name and extension: "txt" and ".txt" both give "x.txt".
    if (!extension.empty() && extension.front() != '.') result += '.';
    result += extension;
    return result;
}

std::string WithTrailingBackslash(const std::string& path) {
    if (!path.empty() && path.back() == kPathSeparator) return path;
    return path + kPathSeparator;
}

bool DirectoryExists(const std::string& path) { return PlatformDirectoryExists(path); }

bool TextEquals(const char* a, const char* b, uint32_t length, bool caseSensitive) {
    // A missing text compares as the empty one.
    if (a == nullptr) a = "";
    if (b == nullptr) b = "";
    // With length 0 the loop ends only at a mismatch or a shared terminator; with n it stops after
    // n positions, so "abc" and "abd" agree for n equal to 2.
    for (uint32_t i = 0; length == 0 || i < length; ++i) {
        char left = caseSensitive ? a[i] : AsciiUpper(a[i]);
        char right = caseSensitive ? b[i] : AsciiUpper(b[i]);
        if (left != right) return false;
        if (left == '\0') return true;
    }
    return true;
}

bool TextEqualsIgnoreCase(const char* a, const char* b, uint32_t length) {
    return TextEquals(a, b, length, false);
}
