#pragma once

#include <cstdint>
#include <string>

#include "platform/path_separator.h"

/// Small operations on path texts and names, shared by every subsystem. None keeps state.

/// Splits `path`: `length` is its length, `lastSeparator` the position of the last "\" or
/// "/" and `nameStart` the position after it (both 0 without a separator), `extension` the
/// position of the last "." behind the last separator, or -1.
void SplitPath(const std::string& path, int32_t& lastSeparator, int32_t& nameStart,
               int32_t& extension, int32_t& length);

/// The characters before the last separator; empty without a separator or when the only
/// separator is the first character.
std::string DirectoryPart(const std::string& path);

/// The characters after the last separator: name and extension; the whole path without one.
std::string FileNamePart(const std::string& path);

/// directory, a separator unless the directory is empty or already ends in one, name, a dot
/// unless the extension is empty or begins with one, extension. A null directory is empty.
std::string JoinPath(const char* directory, const std::string& name, const std::string& extension);

/// The path if it already ends in the separator, otherwise the path followed by it.
std::string WithTrailingBackslash(const std::string& path);

/// True when `path` names a directory that exists and can be entered.
bool DirectoryExists(const std::string& path);

/// Compares two texts; `length` 0 compares whole texts, n > 0 at most n positions (two texts
/// that end together within them agree). Without `caseSensitive`, a to z equal A to Z.
bool TextEquals(const char* a, const char* b, uint32_t length, bool caseSensitive);

/// `TextEquals` without regard to the case of the letters a to z.
bool TextEqualsIgnoreCase(const char* a, const char* b, uint32_t length = 0);
