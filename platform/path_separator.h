#pragma once

/// The separator that Tavk inserts when it composes a path: a backslash on Windows, a
/// slash elsewhere. Splitting a path accepts both on every platform.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
constexpr const char* kPathSeparatorText = "\\";
#else
constexpr char kPathSeparator = '/';
constexpr const char* kPathSeparatorText = "/";
#endif

/// True for both characters that end a directory part: a backslash and a slash.
constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }
