/*
 * Reads a regular file whole while watching its line lengths. ReadWholeRegularFile passes each
 * 4096-byte block to LineLengthCheck::Take before appending it, so the text never takes in the
 * block where a too-long line first shows. TakeEnd then judges the last line.
 */
#include "platform/files.h"

#include <cstring>
#include <iostream>
#include <memory>

size_t LineLengthCheck::Take(const char* bytes, size_t count) {
    if (tooLong_) return 0;
    const char* const end = bytes + count;
    const char* lineStart = bytes;
    for (;;) {
        const char* feed = static_cast<const char*>(std::memchr(lineStart, '\n', end - lineStart));
        const char* pieceEnd = feed != nullptr ? feed : end;
        sinceLineEnd_ += static_cast<size_t>(pieceEnd - lineStart);
        // An empty piece keeps the flag from the previous block, so a CR ending one block still
        // counts before a feed that starts the next.
        if (pieceEnd > lineStart) lastWasCr_ = pieceEnd[-1] == '\r';
        // A CR may end the line only as its last byte, so one more byte may still come.
        const size_t length = sinceLineEnd_ - (feed != nullptr && lastWasCr_ ? 1 : 0);
        // A piece with no feed may end in a CR that a later feed discards, so one byte more is
        // allowed until the line ends. Example with limit 3: "abcd" passes here (4 ≤ 4), and
        // TakeEnd later refuses it.
        if (length > limit_ + (feed != nullptr ? 0 : 1)) {
            tooLong_ = true;
            return static_cast<size_t>(lineStart - bytes);
        }
        if (feed == nullptr) return count;
        sinceLineEnd_ = 0;
        lastWasCr_ = false;
        lineStart = feed + 1;
    }
}

void LineLengthCheck::TakeEnd() {
    if (sinceLineEnd_ - (lastWasCr_ ? 1 : 0) > limit_) tooLong_ = true;
}

WholeFileResult ReadWholeRegularFile(const std::string& path, size_t lineLimit,
                                     std::string& text) {
    text.clear();
    FileHandle file(OpenRegularFileForReading(path, false));
    if (file == nullptr) return WholeFileResult::kCannotOpen;
    LineLengthCheck check(lineLimit);
    char block[4096];
    for (;;) {
        size_t count = std::fread(block, 1, sizeof block, file.get());
        if (count == 0) break;
        check.Take(block, count);
        if (check.TooLong()) break;
        text.append(block, count);
    }
    // The last line, ended by no feed, is judged here.
    if (!check.TooLong()) check.TakeEnd();
    if (check.TooLong()) {
        text.clear();
        return WholeFileResult::kLineTooLong;
    }
    // A read error that stopped fread gives kCannotOpen, but only after the length checks.
    if (std::ferror(file.get())) {
        text.clear();
        return WholeFileResult::kCannotOpen;
    }
    return WholeFileResult::kRead;
}

void ReportLineTooLong(const std::string& name) {
    std::cerr << "Error: line too long in '" << name << "'\n" << std::flush;
}
