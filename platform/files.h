#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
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

/// Closes a file when its owner ends.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

/// An open file and its owner, for OpenRegularFileForReading's result, say.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// The longest line that Tavk's readers of outside text accept, 16 MiB: a longer one (a
/// file without line ends, say) is refused rather than read without limit.
constexpr size_t kTextLineLimit = 16 * 1024 * 1024;

/// Follows the line lengths of a text that arrives in blocks, so that a reader can stop at
/// the first line longer than a limit before it holds that line. A line's length leaves out
/// its line feed and a CR right before it (or right at the end of the text).
class LineLengthCheck {
public:
    explicit LineLengthCheck(size_t limit) : limit_(limit) {}

    /// Takes the next `count` bytes of the text: how many of them lie before the start of
    /// the first line that is too long (all of them while no line is).
    size_t Take(const char* bytes, size_t count);
    /// Takes the end of the text, which ends its last line.
    void TakeEnd();
    /// True once a line longer than the limit was seen.
    bool TooLong() const { return tooLong_; }

private:
    size_t limit_;
    size_t sinceLineEnd_ = 0;  ///< bytes of the current line so far, a CR included
    bool lastWasCr_ = false;   ///< the last byte taken was a CR
    bool tooLong_ = false;
};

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
