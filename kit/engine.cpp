#include "kit/engine.h"

#include "kit/kit_files.h"
#include "kit/message_numbers.h"
#include "kit/whole_number.h"
#include "platform/ascii_text.h"
#include "platform/process.h"

namespace {

/// One finding a line: line, column, severity, check id and file, each followed by a tab,
/// then the message (the engine turns "\t" into a tab).
const char kReportForm[] = "--template={line}\\t{column}\\t{severity}\\t{id}\\t{file}\\t{message}";
constexpr int kFieldsBeforeMessage = 5;
/// After a finding, one line per note of its path: the mark, line, column and file, each
/// followed by a tab, then what the note says.
const char kStepForm[] = "--template-location=@step\\t{line}\\t{column}\\t{file}\\t{info}";
const char kStepMark[] = "@step\t";
constexpr int kStepFieldsBeforeMessage = 3;

/// Splits `line` at its first `count` tabs into `fields`; the rest, the message, starts at
/// `rest`. False when it has fewer tabs.
bool SplitAtTabs(const std::string& line, size_t start, std::string* fields, int count,
                 size_t& rest) {
    for (int f = 0; f < count; ++f) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos) return false;
        fields[f] = line.substr(start, tab - start);
        start = tab + 1;
    }
    rest = start;
    return true;
}

/// Reads a note line of the form kStepForm asks for onto the path of `finding`.
void AddStep(const std::string& line, const std::string& source, Finding& finding) {
    std::string fields[kStepFieldsBeforeMessage];
    size_t rest = 0;
    PathStep step;
    if (!SplitAtTabs(line, sizeof(kStepMark) - 1, fields, kStepFieldsBeforeMessage, rest) ||
        !ParseWholeNumber(fields[0], false, step.line) ||
        !ParseWholeNumber(fields[1], false, step.column) || step.line == 0) {
        return;
    }
    step.file = fields[2].empty() ? source : fields[2];
    step.message = line.substr(rest);
    finding.steps.push_back(step);
}

}  // namespace

std::string FindEngine() { return FindOnPath(kEngineName); }

std::vector<std::string> EngineArguments(const KitConfiguration& configuration, bool cplusplus,
                                         const std::string& source,
                                         const std::string& reportFile) {
    std::vector<std::string> arguments = {"-q",
                                          "--enable=warning",
                                          "--max-configs=1",
                                          "--suppress=toomanyconfigs",
                                          cplusplus ? "--language=c++" : "--language=c",
                                          kReportForm,
                                          kStepForm,
                                          "--output-file=" + reportFile};
    for (const std::string& define : configuration.defines) arguments.push_back("-D" + define);
    for (const std::string& folder : configuration.includeFolders) {
        arguments.push_back("-I" + folder);
    }
    if (!configuration.forceInclude.empty()) {
        arguments.push_back("--include=" + configuration.forceInclude);
    }
    arguments.push_back(source);
    return arguments;
}

EngineOutcome RunEngine(const std::string& engine, const std::vector<std::string>& arguments) {
    const ProcessOutcome outcome = RunProgramInGroup(engine, arguments, AbsolutePath("."));
    EngineOutcome result;
    result.started = outcome.started;
    result.status = outcome.exitCode;
    result.errorNumber = outcome.errorNumber;
    return result;
}

std::vector<Finding> ParseEngineReport(const std::string& report, const std::string& source) {
    std::vector<Finding> findings;
    for (const std::string& line : SplitLines(report)) {
        if (line.compare(0, sizeof(kStepMark) - 1, kStepMark) == 0) {
            if (!findings.empty()) AddStep(line, source, findings.back());
            continue;
        }
        std::string fields[kFieldsBeforeMessage];
        size_t rest = 0;
        Finding finding;
        if (!SplitAtTabs(line, 0, fields, kFieldsBeforeMessage, rest) ||
            !ParseWholeNumber(fields[0], false, finding.line) ||
            !ParseWholeNumber(fields[1], false, finding.column) || fields[3].empty()) {
            continue;
        }
        finding.severity = fields[2];
        finding.checkId = fields[3];
        finding.file = fields[4].empty() ? source : fields[4];
        finding.message = line.substr(rest);
        finding.number = MessageNumberOf(finding.checkId);
        findings.push_back(finding);
    }
    for (Finding& f : findings) {
        // The last note is the finding's own place; a lone note says nothing more.
        if (!f.steps.empty() && f.steps.back().file == f.file && f.steps.back().line == f.line &&
            f.steps.back().column == f.column) {
            f.steps.pop_back();
        }
    }
    return findings;
}
