// The findings file reader over arbitrary bytes: it accepts a text or refuses it whole, and
// what it accepts is written back into a text that reads as the same findings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/findings.h"

namespace {

bool SameStep(const PathStep& a, const PathStep& b) {
    return a.file == b.file && a.line == b.line && a.column == b.column && a.message == b.message;
}

bool Same(const Finding& a, const Finding& b) {
    if (a.steps.size() != b.steps.size()) return false;
    for (size_t i = 0; i < a.steps.size(); ++i) {
        if (!SameStep(a.steps[i], b.steps[i])) return false;
    }
    return a.file == b.file && a.line == b.line && a.column == b.column && a.number == b.number &&
           a.checkId == b.checkId && a.severity == b.severity && a.message == b.message &&
           a.engine == b.engine && a.alsoReportedBy.engine == b.alsoReportedBy.engine &&
           a.alsoReportedBy.number == b.alsoReportedBy.number &&
           a.alsoReportedBy.checkId == b.alsoReportedBy.checkId;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<Finding> findings;
    std::string problem;
    if (!ParseFindings(input, findings, problem)) {
        if (!findings.empty() || problem.empty()) __builtin_trap();
        return 0;
    }
    std::vector<Finding> again;
    if (!ParseFindings(FormatFindings(findings), again, problem)) __builtin_trap();
    if (again.size() != findings.size()) __builtin_trap();
    for (size_t i = 0; i < again.size(); ++i) {
        if (!Same(again[i], findings[i])) __builtin_trap();
        DiagnosticLines(again[i]);
    }
    return 0;
}
