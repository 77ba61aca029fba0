/*
 * Runs the clang static analyzer and turns its SARIF report into findings. ClangArguments builds
 * the command line, and RunClang starts clang in a process group, with errors going to a file.
 * ParseClangReport then walks the log's runs and results through small accessors. Those accessors
 * never throw: a missing or mistyped member reads as null, as empty text or as 0. ClangFirstError
 * picks the line to quote when clang fails.
 */
#include "kit/clang_engine.h"

#include <nlohmann/json.hpp>

#include "kit/kit_files.h"
#include "kit/message_numbers.h"
#include "platform/ascii_text.h"
#include "platform/environment_variables.h"
#include "platform/process.h"

namespace {

using Json = nlohmann::json;

// Returns the value of one hexadecimal digit, or -1 for any other character; PathOfUri uses the -1
// to leave malformed escapes undecoded.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The path a "file:" URI names; any other text is taken as a path as it is.
std::string PathOfUri(const std::string& uri) {
    std::string path = uri;
    if (path.compare(0, 7, "file://") == 0) {
        path.erase(0, 7);
    } else if (path.compare(0, 5, "file:") == 0) {
        path.erase(0, 5);
    }
    std::string decoded;
    for (size_t i = 0; i < path.size(); ++i) {
        // An escape needs two more characters: "a%20b" decodes to "a b", while a trailing "%2" or
        // "%zz" is copied unchanged.
        if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 &&
            HexValue(path[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return decoded;
}

const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    // find returns end() when the member is absent; the returned address points into object, so it
    // is valid only while object lives.
    return it == object.end() ? nullptr : &*it;
}

std::string TextMember(const Json& object, const char* name) {
    const Json* member = Member(object, name);
    return member != nullptr && member->is_string() ? member->get<std::string>() : std::string();
}

int32_t NumberMember(const Json& object, const char* name) {
    const Json* member = Member(object, name);
    if (member == nullptr || !member->is_number_integer()) return 0;
    const int64_t value = member->get<int64_t>();
    // Zero, negative and too-large values all read as 0, the same as a missing member, so callers
    // take 0 to mean no number.
    return value > 0 && value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
}

/// The file, line and column of a SARIF location; false when it names no line.
bool ReadPlace(const Json& location, const std::string& source, PathStep& place) {
    const Json* physical = Member(location, "physicalLocation");
    if (physical == nullptr) return false;
    const Json* region = Member(*physical, "region");
    if (region == nullptr) return false;
    place.line = NumberMember(*region, "startLine");
    place.column = NumberMember(*region, "startColumn");
    const Json* artifact = Member(*physical, "artifactLocation");
    const std::string uri = artifact != nullptr ? TextMember(*artifact, "uri") : std::string();
    // Without an artifact URI, the place is taken to be in the analysed source itself.
    place.file = uri.empty() ? source : PathOfUri(uri);
    // The column may be 0; only the line decides whether the place counts.
    return place.line > 0;
}

std::string MessageText(const Json& object) {
    const Json* message = Member(object, "message");
    return message != nullptr ? TextMember(*message, "text") : std::string();
}

/// The steps of the first thread flow of the first code flow of `result`.
std::vector<PathStep> ReadSteps(const Json& result, const std::string& source) {
    std::vector<PathStep> steps;
    const Json* flows = Member(result, "codeFlows");
    // Only the first thread flow of the first code flow is read; any further flows are ignored.
    if (flows == nullptr || !flows->is_array() || flows->empty()) return steps;
    const Json* threads = Member((*flows)[0], "threadFlows");
    if (threads == nullptr || !threads->is_array() || threads->empty()) return steps;
    const Json* locations = Member((*threads)[0], "locations");
    if (locations == nullptr || !locations->is_array()) return steps;
    for (const Json& step : *locations) {
        const Json* location = Member(step, "location");
        PathStep place;
        // A step without a usable location is skipped, and the walk goes on to the next one.
        if (location == nullptr || !ReadPlace(*location, source, place)) continue;
        place.message = MessageText(*location);
        steps.push_back(place);
    }
    return steps;
}

}  // namespace

std::string FindClang() { return FindOnPath(kClangName); }

std::string ClangStandard(bool cplusplus) {
    const std::string standard =
        ReadEnvironmentVariable(cplusplus ? kCxxStandardVariable : kCStandardVariable);
    // Only lower-case letters, digits, '+' and '_' are accepted, so "c++17" passes, while a value
    // with spaces or a leading '-' yields no -std option.
    const bool named = !standard.empty() &&
                       standard.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+_") ==
                           std::string::npos;
    return named ? standard : std::string();
}

std::vector<std::string> ClangArguments(const KitConfiguration& configuration, bool cplusplus,
                                        const std::string& standard, const std::string& source,
                                        const std::string& reportFile) {
    std::vector<std::string> arguments = {"--analyze", "--analyzer-output", "sarif", "-x",
                                          cplusplus ? "c++" : "c"};
    if (!standard.empty()) arguments.push_back("-std=" + standard);
    for (const std::string& define : configuration.defines) arguments.push_back("-D" + define);
    for (const std::string& folder : configuration.includeFolders) {
        arguments.push_back("-I" + folder);
    }
    if (!configuration.forceInclude.empty()) {
        arguments.push_back("-include");
        arguments.push_back(configuration.forceInclude);
    }
    // -o names the report file, and the source comes last, after every option.
    arguments.push_back("-o");
    arguments.push_back(reportFile);
    arguments.push_back(source);
    return arguments;
}

bool RunClang(const std::string& clang, const std::vector<std::string>& arguments,
              const std::string& errorFile, uint32_t& status, uint32_t& errorNumber) {
    const ProcessOutcome outcome =
        RunProgramInGroup(clang, arguments, AbsolutePath("."), errorFile);
    status = outcome.exitCode;
    errorNumber = outcome.errorNumber;
    return outcome.started;
}

bool ParseClangReport(const std::string& report, const std::string& source,
                      std::vector<Finding>& findings, std::string& problem) {
    findings.clear();
    // With false as the third argument, parse returns a discarded value instead of throwing on
    // malformed text; Member then sees a non-object and returns null.
    const Json log = Json::parse(report, nullptr, false);
    const Json* runs = Member(log, "runs");
    if (log.is_discarded() || runs == nullptr || !runs->is_array()) {
        problem = "it is no SARIF log (no list of runs)";
        return false;
    }
    for (const Json& run : *runs) {
        const Json* results = Member(run, "results");
        if (results == nullptr || !results->is_array()) continue;
        for (const Json& result : *results) {
            Finding finding;
            finding.checkId = TextMember(result, "ruleId");
            const Json* locations = Member(result, "locations");
            PathStep place;
            // A result with no rule id, or whose first location has no line, is dropped without
            // notice.
            if (finding.checkId.empty() || locations == nullptr || !locations->is_array() ||
                locations->empty() || !ReadPlace((*locations)[0], source, place)) {
                continue;
            }
            finding.file = place.file;
            finding.line = place.line;
            finding.column = place.column;
            finding.message = MessageText(result);
            const std::string level = TextMember(result, "level");
            // A result without a level counts as a warning.
            finding.severity = level.empty() ? "warning" : level;
            finding.number = MessageNumberOf(finding.checkId);
            finding.steps = ReadSteps(result, source);
            // The path's last step is usually the finding itself, said again.
            if (!finding.steps.empty() && finding.steps.back().line == finding.line &&
                finding.steps.back().column == finding.column &&
                finding.steps.back().file == finding.file &&
                finding.steps.back().message == finding.message) {
                // The last step is removed only when its file, line, column and message all equal
                // the finding's; a step that differs in any of them stays.
                finding.steps.pop_back();
            }
            findings.push_back(finding);
        }
    }
    // Returns true even when no result survived, so an empty list means a clean report, not a
    // parse failure.
    return true;
}

std::string ClangFirstError(const std::string& errorText) {
    std::string first;
    // The first line that holds an error or a fatal error wins; failing that, the first non-blank
    // line is returned, and empty text gives empty text.
    for (const std::string& line : SplitLines(errorText)) {
        if (line.find(": fatal error: ") != std::string::npos ||
            line.find(": error: ") != std::string::npos) {
            return line;
        }
        if (first.empty() && line.find_first_not_of(" \t\r") != std::string::npos) first = line;
    }
    return first;
}
