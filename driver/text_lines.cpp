#include "driver/text_lines.h"

#include <cstring>
#include <streambuf>
#include <vector>

#include "platform/files.h"

size_t g_textLineLimit = kTextLineLimit;

/// Hands the bytes of a C file to a std::istream, in blocks, so that lines are split by the
/// stream's own fast search for the line feed. It counts the bytes since the last line feed
/// and ends the stream once they pass g_textLineLimit, so that no line grows without end.
class TextFileReader::Buffer : public std::streambuf {
public:
    explicit Buffer(std::FILE* file) : file_(file), block_(kBlockSize) {}

    bool LineTooLong() const { return lineTooLong_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (lineTooLong_) return traits_type::eof();
        size_t count = std::fread(block_.data(), 1, block_.size(), file_);
        if (count == 0) return traits_type::eof();
        char* const begin = block_.data();
        char* const end = begin + count;
        // The block is handed on up to the start of a line that is too long, if it holds one.
        char* handedOn = end;
        char* lineStart = begin;
        for (;;) {
            char* feed = static_cast<char*>(std::memchr(lineStart, '\n', end - lineStart));
            sinceLineEnd_ += static_cast<size_t>((feed != nullptr ? feed : end) - lineStart);
            // One byte more is allowed for the CR that may end the line.
            if (sinceLineEnd_ > g_textLineLimit + 1) {
                lineTooLong_ = true;
                handedOn = lineStart;
                break;
            }
            if (feed == nullptr) break;
            sinceLineEnd_ = 0;
            lineStart = feed + 1;
        }
        if (handedOn == begin) return traits_type::eof();
        setg(begin, begin, handedOn);
        return traits_type::to_int_type(*gptr());
    }

private:
    static constexpr size_t kBlockSize = 4096;
    std::FILE* file_;
    std::vector<char> block_;
    size_t sinceLineEnd_ = 0;
    bool lineTooLong_ = false;
};

bool ReadTextLine(std::istream& in, std::string& line) {
    line.clear();
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

TextFileReader::TextFileReader(const std::string& path) {
    file_ = OpenRegularFileForReading(path, false);
    if (file_ == nullptr) return;
    // The block buffer below is the only one; a second one inside the C file would only copy.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    // Some systems open a directory like a file and fail only its first read: such a file
    // counts as one that cannot be opened, as it does where the opening fails.
    int first = std::fgetc(file_);
    if (std::ferror(file_)) {
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    if (first != EOF) std::ungetc(first, file_);
    buffer_ = std::make_unique<Buffer>(file_);
    stream_ = std::make_unique<std::istream>(buffer_.get());
}

TextFileReader::~TextFileReader() {
    stream_.reset();
    buffer_.reset();
    if (file_ != nullptr) std::fclose(file_);
}

bool TextFileReader::ReadLine(std::string& line) {
    if (stream_ == nullptr) {
        line.clear();
        return false;
    }
    if (!ReadTextLine(*stream_, line) || buffer_->LineTooLong()) {
        line.clear();
        return false;
    }
    return true;
}

bool TextFileReader::LineTooLong() const { return buffer_ != nullptr && buffer_->LineTooLong(); }
