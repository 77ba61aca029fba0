/*
 * Writes through the stdio stream that the opening methods leave in file_. failed_ stays set from
 * the first short write until Close, so Close still reports lost text after later writes succeed.
 */
#include "platform/run_files.h"

TextFileWriter::~TextFileWriter() { Close(); }

bool TextFileWriter::Write(const std::string& text) {
    if (file_ == nullptr) return true;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    return !failed_;
}

// Flushed at each line so that a tool reading the open file sees whole lines.
bool TextFileWriter::WriteLine(const std::string& text) {
    if (file_ == nullptr) return true;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
        std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
        failed_ = true;
    }
    return !failed_;
}

bool TextFileWriter::Close() {
    if (file_ == nullptr) return true;
    bool written = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    if (std::fclose(file_) != 0) written = false;
    file_ = nullptr;
    // Cleared so that a later opening starts without the old failure.
    failed_ = false;
    return written;
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }
