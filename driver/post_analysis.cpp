#include "driver/post_analysis.h"

#include <algorithm>
#include <cstring>

#include "driver/text_lines.h"

std::string g_shellExe;
std::string g_shellFile;
std::string g_shellParams;

namespace {

constexpr const char* kOpeningLine = "-rem EnablePostAnalysis=1";
constexpr const char* kShellFileMark = "-rem ShellFile=";
// The lengths of "-rem ShellExe=", "-rem ShellFile=" and "-rem ShellParams=".
constexpr size_t kShellExePrefix = 14;
constexpr size_t kShellFilePrefix = 15;
constexpr size_t kShellParamsPrefix = 17;

/// Reads the next line without its double quotes; the empty text when the stream has ended.
std::string ReadUnquotedLine(std::istream& in) {
    std::string line;
    ReadTextLine(in, line);
    RemoveChar(line, '"');
    return line;
}

/// `line` without its first `prefix` characters; empty when it is not longer than that.
std::string ValueAfter(const std::string& line, size_t prefix) {
    return line.size() > prefix ? line.substr(prefix) : std::string();
}

/// Replaces the first "%<upper>" or, without one, the first "%<lower>" of `text` by
/// `value` enclosed in double quotes.
void ReplaceQuoted(std::string& text, char upper, char lower, const std::string& value) {
    size_t position = text.find(std::string{'%', upper});
    if (position == std::string::npos) position = text.find(std::string{'%', lower});
    if (position == std::string::npos) return;
    text.replace(position, 2, "\"" + value + "\"");
}

}  // namespace

bool ReadPostAnalysisSettings(std::istream& in) {
    std::string line;
    while (ReadTextLine(in, line)) {
        RemoveChar(line, '"');
        if (line != kOpeningLine) continue;
        g_shellExe = ValueAfter(ReadUnquotedLine(in), kShellExePrefix);
        line = ReadUnquotedLine(in);
        if (line.find(kShellFileMark) != std::string::npos) {
            g_shellFile = ValueAfter(line, kShellFilePrefix);
            line = ReadUnquotedLine(in);
        }
        g_shellParams = ValueAfter(line, kShellParamsPrefix);
    }
    return true;
}

void RemoveChar(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

void RemoveChar(char* text, char c) {
    if (text == nullptr || std::strchr(text, c) == nullptr) return;
    char* end = std::remove(text, text + std::strlen(text), c);
    *end = '\0';
}

std::string ExpandShellParams(const std::string& parameterTemplate, const std::string& file,
                              const std::string& shellFile, const std::string& productId,
                              const std::string& runViaFileName) {
    std::string text = parameterTemplate;
    ReplaceQuoted(text, 'F', 'f', file);
    ReplaceQuoted(text, 'S', 's', shellFile);
    size_t position = text.find("%Q");
    if (position == std::string::npos) position = text.find("%q");
    if (position != std::string::npos) text.replace(position, 2, productId + "  ");
    ReplaceQuoted(text, 'P', 'p', runViaFileName);
    return text;
}

void ResetPostAnalysisSettings() {
    g_shellExe.clear();
    g_shellFile.clear();
    g_shellParams.clear();
}
