#include "platform/run_files.h"

TextFileWriter::~TextFileWriter() { Close(); }

void TextFileWriter::Write(const std::string& text) {
    if (file_ != nullptr) std::fwrite(text.data(), 1, text.size(), file_);
}

void TextFileWriter::WriteLine(const std::string& text) {
    if (file_ == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void TextFileWriter::Close() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }
