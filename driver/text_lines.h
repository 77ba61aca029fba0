#pragma once

#include <cstdio>
#include <istream>
#include <ostream>
#include <memory>
#include <string>

#include "platform/files.h"

/// How Tavk reads the lines of its text files (args files, list files, via files), the same
/// way on every platform:
/// - a line ends at a line feed, which is not part of it; a carriage return right before
///   the line feed is not part of it either, so files written on Windows read the same
///   everywhere; a carriage return at the very end of the text counts as such a line end too;
/// - a last line without a line feed is a line like the others;
/// - a line of up to g_textLineLimit characters is read whole; a longer one (a file without
///   line ends, say) is refused: the reader stops there, as at the end of the file, and says
///   so through LineTooLong.

/// The longest line a TextFileReader accepts: kTextLineLimit, unless a test lowers it.
extern size_t g_textLineLimit;

/// Writes one message line: `text`, a line feed, and a flush, as every message line of Tavk
/// is written.
void WriteMessageLine(std::ostream& stream, const std::string& text);

/// Reads the next line of `in` into `line`. False, with `line` empty, when nothing was left
/// to read; a stream that ends right after a line feed has no further (empty) line.
bool ReadTextLine(std::istream& in, std::string& line);

/// A text file opened for reading its lines. The file is opened in binary mode, so that no
/// platform translates its line ends, and is closed when the object ends.
class TextFileReader {
public:
    explicit TextFileReader(const std::string& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    /// False when the file could not be opened: it is missing, unreadable, or not a regular
    /// file (a directory, a device, a pipe); then every read finds nothing.
    bool IsOpen() const { return file_ != nullptr; }
    /// Reads the next line, as ReadTextLine does. False, with `line` empty, at the end of the
    /// file and at a line longer than g_textLineLimit.
    bool ReadLine(std::string& line);
    /// True once a line longer than g_textLineLimit was met; nothing after it is read.
    bool LineTooLong() const;
    /// The open file, for telling whether two readers read one and the same file; null when
    /// it could not be opened.
    std::FILE* File() const { return file_; }
    /// The stream the lines are read from; it finds nothing when the file is not open, and
    /// ends within a line longer than g_textLineLimit.
    std::istream& Stream() { return stream_ ? *stream_ : closed_; }

private:
    class Buffer;
    std::FILE* file_ = nullptr;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::istream> stream_;
    std::istream closed_{nullptr};
};
