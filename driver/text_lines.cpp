#include "driver/text_lines.h"

#include <streambuf>
#include <vector>

#include "platform/files.h"

size_t g_textLineLimit = kTextLineLimit;

/// Hands the bytes of a C file to a std::istream, in blocks, so that lines are split by the
/// stream's own fast search for the line feed. It hands on nothing from the start of a line
/// longer than g_textLineLimit, so that no line grows without end.
class TextFileReader::Buffer : public std::streambuf {
public:
    explicit Buffer(std::FILE* file) : file_(file), block_(kBlockSize), check_(g_textLineLimit) {}

    bool LineTooLong() const { return check_.TooLong(); }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (check_.TooLong()) return traits_type::eof();
        const size_t count = std::fread(block_.data(), 1, block_.size(), file_);
        if (count == 0) {
            check_.TakeEnd();
            return traits_type::eof();
        }
        const size_t handedOn = check_.Take(block_.data(), count);
        if (handedOn == 0) return traits_type::eof();
        setg(block_.data(), block_.data(), block_.data() + handedOn);
        return traits_type::to_int_type(*gptr());
    }

private:
    static constexpr size_t kBlockSize = 4096;
    std::FILE* file_;
    std::vector<char> block_;
    LineLengthCheck check_;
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
    // A line cut short by the end of what was handed on is the start of a line too long.
    if (!ReadTextLine(*stream_, line) || (stream_->eof() && buffer_->LineTooLong())) {
        line.clear();
        return false;
    }
    return true;
}

bool TextFileReader::LineTooLong() const { return buffer_ != nullptr && buffer_->LineTooLong(); }

void WriteMessageLine(std::ostream& stream, const std::string& text) {
    stream << text << "\n" << std::flush;
}
