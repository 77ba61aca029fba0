/*
 * Writes each line and flushes it at once; Close sets file_ to null, so later calls do nothing.
 */
#include "platform/list_file.h"

ListFileWriter::~ListFileWriter() { Close(); }

void ListFileWriter::WriteLine(const std::string& text) {
    if (file_ == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void ListFileWriter::Close() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
}
