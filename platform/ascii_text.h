#pragma once

#include <string>
#include <utility>
#include <vector>

/// Text taken apart byte by byte, the same on every platform and in every locale.

/// The C library's white space in the "C" locale: blank, tab, line feed, vertical tab, form
/// feed and carriage return. `c` is a byte or EOF (never white space).
constexpr bool IsWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// The lines of `text`, each without its LF or CR LF; a last line without a line end
/// counts, an empty text has none.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t position = 0;
    while (position < text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(position, end - position);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        position = end + 1;
    }
    return lines;
}
