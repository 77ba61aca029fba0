/*
 * Writes and reads the kit's findings files and prints findings as one-line diagnostics.
 * FormatFindings writes a header, one tab-separated line per finding, a line per path step that
 * begins with a tab, and an end line giving the count. ParseFindings reads that form back and
 * refuses a file that is damaged or cut off. The longer form, with engine fields and steps, is
 * written only when some finding needs it.
 */
#include "kit/findings.h"

#include <algorithm>

#include "environment/paths.h"
#include "kit/kit_files.h"
#include "kit/whole_number.h"

namespace {

const char kHeader[] = "# Tavk kit findings 1";
const char kHeaderWithPaths[] = "# Tavk kit findings 2";
const char kEndPrefix[] = "# end ";
constexpr int kFieldCount = 7;
constexpr int kFieldCountWithEngines = 11;
constexpr int kStepFieldCount = 5;

// A tab becomes a backslash and t, so "a<tab>b" is written as the four characters a, \, t, b.
// Escaped text holds no bare tab or line end, and Unescape restores it exactly.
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

// Fails on a backslash at the end of the text or before any other letter, which Escape never
// writes; such a field marks the file as damaged.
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

/// Splits `line` into exactly `count` tab-separated fields, unescaped.
bool SplitFields(const std::string& line, int count, std::vector<std::string>& fields) {
    // Needs exactly count fields: a tab must follow every field but the last, and the last must
    // hold none, so one tab too many or too few fails.
    fields.assign(static_cast<size_t>(count), std::string());
    size_t start = 0;
    for (int f = 0; f < count; ++f) {
        const size_t tab = line.find('\t', start);
        const bool last = f == count - 1;
        if (last != (tab == std::string::npos)) return false;
        if (!Unescape(line.substr(start, last ? std::string::npos : tab - start), fields[f])) {
            return false;
        }
        start = tab + 1;
    }
    return true;
}

bool ParseFindingLine(const std::string& line, bool withEngines, Finding& finding) {
    std::vector<std::string> fields;
    // The first form has seven fields (file, line, column, number, check id, severity, message);
    // the second adds engine, other engine, its number and its check id.
    if (!SplitFields(line, withEngines ? kFieldCountWithEngines : kFieldCount, fields)) {
        return false;
    }
    finding.file = fields[0];
    finding.checkId = fields[4];
    finding.severity = fields[5];
    finding.message = fields[6];
    if (withEngines) {
        finding.engine = fields[7];
        finding.alsoReportedBy.engine = fields[8];
        finding.alsoReportedBy.checkId = fields[10];
        if (!ParseWholeNumber(fields[9], false, finding.alsoReportedBy.number)) return false;
    }
    // No count, line, column or message number is negative: none takes a sign.
    return !finding.file.empty() && ParseWholeNumber(fields[1], false, finding.line) &&
           ParseWholeNumber(fields[2], false, finding.column) &&
           ParseWholeNumber(fields[3], false, finding.number);
}

bool ParseStepLine(const std::string& line, PathStep& step) {
    std::vector<std::string> fields;
    // A step line begins with a tab, so its first field is empty.
    if (!SplitFields(line, kStepFieldCount, fields) || !fields[0].empty()) return false;
    step.file = fields[1];
    step.message = fields[4];
    return !step.file.empty() && ParseWholeNumber(fields[2], false, step.line) &&
           ParseWholeNumber(fields[3], false, step.column);
}

bool NeedsEngines(const std::vector<Finding>& findings) {
    for (const Finding& f : findings) {
        const EngineCheck& also = f.alsoReportedBy;
        // A finding needs the longer form when it names an engine or a second engine, or has
        // steps; a zero number and empty texts count as absent.
        if (!f.engine.empty() || !also.engine.empty() || also.number != 0 ||
            !also.checkId.empty() || !f.steps.empty()) {
            return true;
        }
    }
    return false;
}

std::string Place(const std::string& file, int32_t line, int32_t column) {
    std::string place = file + ":" + std::to_string(line) + ":";
    // A column of 0 or less is left out, giving main.c:12: rather than main.c:12:0:.
    if (column > 0) place += std::to_string(column) + ":";
    return place;
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

}  // namespace

std::string OutputNameStem(const std::string& source) {
    // Hashes the absolute path byte by byte, xor then multiply, so two sources with the same file
    // name in different folders get different stems.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : AbsolutePath(source)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string stem = FileNamePart(source) + "-";
    // Shifts 60 down to 32 in steps of 4 give eight hex digits, the upper 32 bits of the hash, as
    // in "main.c-" followed by eight digits.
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
    const bool withEngines = NeedsEngines(findings);
    std::string text = std::string(withEngines ? kHeaderWithPaths : kHeader) + "\n";
    for (const Finding& f : findings) {
        text += Escape(f.file) + "\t" + std::to_string(f.line) + "\t" +
                std::to_string(f.column) + "\t" + std::to_string(f.number) + "\t" +
                Escape(f.checkId) + "\t" + Escape(f.severity) + "\t" + Escape(f.message);
        if (withEngines) {
            text += "\t" + Escape(f.engine) + "\t" + Escape(f.alsoReportedBy.engine) + "\t" +
                    std::to_string(f.alsoReportedBy.number) + "\t" +
                    Escape(f.alsoReportedBy.checkId);
        }
        text += "\n";
        for (const PathStep& step : f.steps) {
            text += "\t" + Escape(step.file) + "\t" + std::to_string(step.line) + "\t" +
                    std::to_string(step.column) + "\t" + Escape(step.message) + "\n";
        }
    }
    // The count in the end line lets a reader tell a whole file from one cut off after a complete
    // finding line.
    return text + kEndPrefix + std::to_string(findings.size()) + "\n";
}

bool ParseFindings(const std::string& text, std::vector<Finding>& findings,
                   std::string& problem) {
    findings.clear();
    size_t position = 0;
    int lineNumber = 0;
    bool ended = false;
    bool withEngines = false;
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
            // The first line must be one of the two headers; it alone decides whether engine
            // fields and step lines are allowed.
            withEngines = line == kHeaderWithPaths;
            if (line != kHeader && !withEngines) {
                problem = "it does not begin with \"" + std::string(kHeader) + "\" or \"" +
                          kHeaderWithPaths + "\"";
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
        // In the first form, a line beginning with a tab is not taken as a step; it fails as a
        // finding because its file field is empty.
        if (withEngines && !line.empty() && line[0] == '\t') {
            PathStep step;
            // A step before any finding has nothing to belong to and marks the file as damaged.
            if (findings.empty() || !ParseStepLine(line, step)) {
                problem = "line " + std::to_string(lineNumber) + " is not a step of a path";
                break;
            }
            findings.back().steps.push_back(step);
            continue;
        }
        Finding finding;
        if (!ParseFindingLine(line, withEngines, finding)) {
            problem = "line " + std::to_string(lineNumber) + " is not a finding";
            break;
        }
        findings.push_back(finding);
    }
    if (problem.empty() && !ended) problem = "it ends before its end line";
    if (!problem.empty()) {
        // On any problem, the findings read so far are dropped, so a caller never gets part of a
        // damaged file.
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

// error stays error and information becomes note; any other severity becomes warning.
const char* DiagnosticKind(const std::string& severity) {
    if (severity == "error") return "error";
    if (severity == "information") return "note";
    return "warning";
}

std::string DiagnosticLine(const Finding& f) {
    std::string checks = std::to_string(f.number) + " " + f.checkId;
    if (!f.engine.empty()) checks += " " + f.engine;
    if (!f.alsoReportedBy.engine.empty()) {
        checks += ", " + std::to_string(f.alsoReportedBy.number) + " " +
                  f.alsoReportedBy.checkId + " " + f.alsoReportedBy.engine;
    }
    // One diagnostic, one line.
    return ShowZeroBytes(Place(f.file, f.line, f.column) + " " + DiagnosticKind(f.severity) +
                         ": " + OneLine(f.message) + " [" + OneLine(checks) + "]");
}

std::string DiagnosticLines(const Finding& f) {
    std::string lines = DiagnosticLine(f) + "\n";
    int n = 0;
    for (const PathStep& step : f.steps) {
        // Steps are numbered from 1 in path order, each a note at its own place.
        lines += ShowZeroBytes(Place(step.file, step.line, step.column) + " note: (" +
                               std::to_string(++n) + ") " + OneLine(step.message)) +
                 "\n";
    }
    return lines;
}

void SortByLine(std::vector<Finding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
}
