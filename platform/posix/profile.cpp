#include "platform/profile.h"

#include <sstream>

#include "platform/ascii_case.h"
#include "platform/files.h"

namespace {

bool IsBlank(char c) {
    // What the Windows profile reader skips around names and values; 0x1A is the old
    // end-of-file mark.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\x1A';
}

std::string Trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

/// The value as the caller receives it: without enclosing quotes, cut to the buffer.
std::string Delivered(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.size() > kProfileValueCapacity - 1) value.resize(kProfileValueCapacity - 1);
    return value;
}

/// Writes "Error: line too long in '<file>'" once for each file, however many of its values
/// are asked for.
void ReportLineTooLongOnce(const std::string& fileName) {
    static std::string reported;
    if (reported == fileName) return;
    reported = fileName;
    ReportLineTooLong(fileName);
}

}  // namespace

std::string ReadProfileString(const std::string& fileName, const std::string& section,
                              const std::string& key) {
    std::string text;
    WholeFileResult result = ReadWholeRegularFile(fileName, kTextLineLimit, text);
    if (result == WholeFileResult::kLineTooLong) ReportLineTooLongOnce(fileName);
    if (result != WholeFileResult::kRead) return "";
    std::istringstream in(text);
    const std::string wantedSection = Trimmed(section);
    const std::string wantedKey = Trimmed(key);
    // Only the first section of the wanted name is searched.
    enum { kBefore, kInside, kAfter } where = kBefore;
    std::string line;
    while (where != kAfter && std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            size_t close = line.rfind(']');
            if (close != std::string::npos) {
                if (where == kInside) where = kAfter;
                else if (SameIgnoringAsciiCase(Trimmed(line.substr(1, close - 1)), wantedSection)) {
                    where = kInside;
                }
                continue;
            }
            // Without "]" the line is read as a key line, as Windows does.
        }
        if (where != kInside || line.front() == ';') continue;
        size_t equals = line.find('=');
        std::string name = Trimmed(line.substr(0, equals));
        if (!SameIgnoringAsciiCase(name, wantedKey)) continue;
        if (equals == std::string::npos) return "";
        return Delivered(Trimmed(line.substr(equals + 1)));
    }
    return "";
}
