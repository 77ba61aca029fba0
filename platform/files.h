#pragma once

#include <cstddef>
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

/// The longest line that Tavk's readers of outside text accept, 16 MiB: a longer one (a
/// file without line ends, say) is refused rather than read without limit.
constexpr size_t kTextLineLimit = 16 * 1024 * 1024;

/// How reading a whole file ended.
enum class WholeFileResult {
    kRead,         ///< the text holds the whole file
    kCannotOpen,   ///< missing, unreadable, or not a regular file
    kLineTooLong,  ///< a line (the bytes between two line feeds) is longer than the limit
};

/// Reads the regular file `path` whole, in binary, into `text` (empty unless kRead). A file
/// with a line longer than `lineLimit` bytes (a CR before the line feed not counted) is
/// refused as soon as that line is seen.
WholeFileResult ReadWholeRegularFile(const std::string& path, size_t lineLimit,
                                     std::string& text);

/// Writes "Error: line too long in '<name>'" and a line end to standard error: what every
/// reader says when it refuses a file for a line longer than its limit.
void ReportLineTooLong(const std::string& name);
