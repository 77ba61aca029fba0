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
        std::string fields[kFieldsBeforeMessage];
        size_t start = 0;
        bool complete = true;
        for (std::string& field : fields) {
            const size_t tab = line.find('\t', start);
            if (tab == std::string::npos) {
                complete = false;
                break;
            }
            field = line.substr(start, tab - start);
            start = tab + 1;
        }
        Finding finding;
        if (!complete || !ParseWholeNumber(fields[0], false, finding.line) ||
            !ParseWholeNumber(fields[1], false, finding.column) || fields[3].empty()) {
            continue;
        }
        finding.severity = fields[2];
        finding.checkId = fields[3];
        finding.file = fields[4].empty() ? source : fields[4];
        finding.message = line.substr(start);
        finding.number = MessageNumberOf(finding.checkId);
        findings.push_back(finding);
    }
    return findings;
}
