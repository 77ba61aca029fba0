#pragma once

#include <cstdio>

/// Whether two open files are one and the same file of the file system, whatever names
/// they were opened under.

/// True when `a` and `b` are both open and refer to the same file (same device and file
/// number on POSIX, same volume and file index on Windows). False when either is null or
/// the system cannot tell.
bool SameOpenFile(std::FILE* a, std::FILE* b);
