#include "platform/files.h"

#include <cstring>
#include <iostream>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

WholeFileResult ReadWholeRegularFile(const std::string& path, size_t lineLimit,
                                     std::string& text) {
    text.clear();
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFileForReading(path, false));
    if (file == nullptr) return WholeFileResult::kCannotOpen;
    char block[4096];
    size_t sinceLineEnd = 0;
    for (;;) {
        size_t count = std::fread(block, 1, sizeof block, file.get());
        if (count == 0) break;
        for (const char* start = block; start < block + count;) {
            const char* feed =
                static_cast<const char*>(std::memchr(start, '\n', block + count - start));
            sinceLineEnd += static_cast<size_t>((feed != nullptr ? feed : block + count) - start);
            if (sinceLineEnd > lineLimit + 1) {
                text.clear();
                return WholeFileResult::kLineTooLong;
            }
            if (feed == nullptr) break;
            sinceLineEnd = 0;
            start = feed + 1;
        }
        text.append(block, count);
    }
    if (std::ferror(file.get())) {
        text.clear();
        return WholeFileResult::kCannotOpen;
    }
    return WholeFileResult::kRead;
}

void ReportLineTooLong(const std::string& name) {
    std::cerr << "Error: line too long in '" << name << "'\n" << std::flush;
}
