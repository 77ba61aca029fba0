#pragma once

#include <string>

/// Facts about files and directories, asked of the operating system without changing the
/// process's state (in particular not its current directory).

/// True when `path` names an existing directory that the process may enter. False for a
/// missing path, an empty path, a regular file, and a directory that cannot be entered.
bool PlatformDirectoryExists(const std::string& path);
