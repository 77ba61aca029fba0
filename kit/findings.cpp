#include "kit/findings.h"

#include <algorithm>

#include "environment/paths.h"
#include "kit/kit_files.h"
#include "kit/whole_number.h"

namespace {

const char kHeader[] = "# Tavk kit findings 1";
const char kEndPrefix[] = "# end ";
constexpr int kFieldCount = 7;

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\0': out += "\\0"; break;
            default: out += c;
        }
    }
    return out;
}

bool Unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '0': out += '\0'; break;
            default: return false;
        }
    }
    return true;
}

bool ParseFindingLine(const std::string& line, Finding& finding) {
    std::string fields[kFieldCount];
    size_t start = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        const size_t tab = line.find('\t', start);
        const bool last = f == kFieldCount - 1;
        if (last != (tab == std::string::npos)) return false;
        if (!Unescape(line.substr(start, last ? std::string::npos : tab - start), fields[f])) {
            return false;
        }
        start = tab + 1;
    }
    finding.file = fields[0];
    finding.checkId = fields[4];
    finding.severity = fields[5];
    finding.message = fields[6];
    // No count, line, column or message number is negative: none takes a sign.
    return !finding.file.empty() && ParseWholeNumber(fields[1], false, finding.line) &&
           ParseWholeNumber(fields[2], false, finding.column) &&
           ParseWholeNumber(fields[3], false, finding.number);
}

}  // namespace

std::string OutputNameStem(const std::string& source) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : AbsolutePath(source)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string stem = FileNamePart(source) + "-";
    for (int shift = 60; shift >= 32; shift -= 4) stem += kHex[(hash >> shift) & 15];
    return stem;
}

std::string FindingsFileName(const std::string& outputFolder, const std::string& source) {
    return JoinFolder(outputFolder, OutputNameStem(source) + ".findings");
}

std::string AnnotatedSourceName(const std::string& outputFolder, const std::string& source) {
    return JoinFolder(outputFolder, OutputNameStem(source) + ".html");
}

std::string FormatFindings(const std::vector<Finding>& findings) {
    std::string text = std::string(kHeader) + "\n";
    for (const Finding& f : findings) {
        text += Escape(f.file) + "\t" + std::to_string(f.line) + "\t" +
                std::to_string(f.column) + "\t" + std::to_string(f.number) + "\t" +
                Escape(f.checkId) + "\t" + Escape(f.severity) + "\t" + Escape(f.message) + "\n";
    }
    return text + kEndPrefix + std::to_string(findings.size()) + "\n";
}

bool ParseFindings(const std::string& text, std::vector<Finding>& findings,
                   std::string& problem) {
    findings.clear();
    size_t position = 0;
    int lineNumber = 0;
    bool ended = false;
    while (position < text.size()) {
        const size_t end = text.find('\n', position);
        if (end == std::string::npos) break;  // a last line without its line end: cut off
        const std::string line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (ended) {
            problem = "line " + std::to_string(lineNumber) + " follows the end line";
            break;
        }
        if (lineNumber == 1) {
            if (line != kHeader) {
                problem = "it does not begin with \"" + std::string(kHeader) + "\"";
                break;
            }
            continue;
        }
        if (line.compare(0, sizeof(kEndPrefix) - 1, kEndPrefix) == 0) {
            int32_t count = -1;
            if (!ParseWholeNumber(line.substr(sizeof(kEndPrefix) - 1), false, count) ||
                count != static_cast<int32_t>(findings.size())) {
                problem = "its end line does not give its " + std::to_string(findings.size()) +
                          " findings";
                break;
            }
            ended = true;
            continue;
        }
        Finding finding;
        if (!ParseFindingLine(line, finding)) {
            problem = "line " + std::to_string(lineNumber) + " is not a finding";
            break;
        }
        findings.push_back(finding);
    }
    if (problem.empty() && !ended) problem = "it ends before its end line";
    if (!problem.empty()) {
        findings.clear();
        return false;
    }
    return true;
}

bool ReadFindingsFile(const std::string& path, std::vector<Finding>& findings,
                      std::string& problem) {
    std::string text;
    findings.clear();
    std::string why;
    if (!ReadFileText(path, true, text, why)) {
        problem = "the findings file '" + path + "' " + why;
        return false;
    }
    if (!ParseFindings(text, findings, why)) {
        problem = "the findings file '" + path + "' is damaged: " + why;
        return false;
    }
    return true;
}

std::string ShowZeroBytes(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        if (c == '\0') {
            shown += "\\0";
        } else {
            shown += c;
        }
    }
    return shown;
}

const char* DiagnosticKind(const std::string& severity) {
    if (severity == "error") return "error";
    if (severity == "information") return "note";
    return "warning";
}

std::string DiagnosticLine(const Finding& f) {
    std::string line = f.file + ":" + std::to_string(f.line) + ":";
    if (f.column > 0) line += std::to_string(f.column) + ":";
    std::string message = f.message;  // one diagnostic, one line
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::replace(message.begin(), message.end(), '\r', ' ');
    return ShowZeroBytes(line + " " + DiagnosticKind(f.severity) + ": " + message + " [" +
                         std::to_string(f.number) + " " + f.checkId + "]");
}

void SortByLine(std::vector<Finding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
}
