#pragma once

#include <cstdio>
#include <string>

/// Facts about files and directories, asked of the operating system without changing the
/// process's state (in particular not its current directory).

/// True when `path` names an existing directory that the process may enter. False for a
/// missing path, an empty path, a regular file, and a directory that cannot be entered.
bool PlatformDirectoryExists(const std::string& path);

/// Opens `path` for reading, in binary mode or, with `textMode`, in the platform's text mode
/// (CR LF read as LF on Windows). Only a regular file opens: a directory, a device, a pipe
/// or a socket counts as a file that cannot be opened, and opening one never waits for a
/// writer. Symbolic links are followed. Null when the file cannot be opened; the caller
/// closes the result with fclose.
std::FILE* OpenRegularFileForReading(const std::string& path, bool textMode);
