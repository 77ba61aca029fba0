#pragma once

#include <ostream>
#include <sstream>
#include <string>

/// Collects what the code under test writes on a standard stream (std::cout or std::cerr)
/// while the object lives; the stream writes where it did before afterwards.
class CapturedStream {
public:
    explicit CapturedStream(std::ostream& stream)
        : stream_(stream), earlier_(stream.rdbuf(text_.rdbuf())) {}
    ~CapturedStream() { stream_.rdbuf(earlier_); }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::ostream& stream_;
    std::streambuf* earlier_;
};
