// The stand-in tool: one small program that the tests and the demo copy under the names of
// the programs Tavk starts (the analyser, e.g. "ZAR" or "ZAR.exe", vudmir.exe, kafnel.exe,
// selvot.exe, a post-analysis program). It records how it was started and then behaves as
// told by environment variables.
//
// The log. TAVK_STANDIN_LOG names a log file; without it (or with an empty one, which Windows
// cannot tell from none) nothing is logged. Each invocation appends one record in one write
// (binary: LF line ends on every platform), whole even while other stand-ins append to the
// same log at once. A record is a series of "key=value" lines in this order:
//     [invocation]
//     program=<file-name part of argv[0] as received, e.g. ZAR or vudmir.exe>
//     commandline=<the raw command line; Windows only, the line is absent on POSIX>
//     running=<n>             only with TAVK_STANDIN_RUNNING (below): how many stand-ins
//                             were running when this one started, itself included
//     cwd=<current directory>
//     arg=<argument>          one line per argument after argv[0], in order
//     env.NAME=<value>        for each NAME listed in TAVK_STANDIN_ENV (comma-separated)
//     env.NAME!               ... when that variable is not set
//     file=<path>             for each argument that names a file to show, followed by
//     line=<text>             one line per line of that file, read in binary (a CR before
//                             the LF stays and appears escaped); when the file cannot be
//                             opened, the single line file.missing=<path> replaces both
//     [end]
// An argument names a file to show when it is "-via" or "-list" and another argument follows
// (that one is the path, and is not looked at again), or when it begins with "-via" and has
// more characters (the rest is the path). In values every byte below 0x20 is written as
// \xHH with two upper-case hex digits; nothing else is escaped.
//
// The behaviour. Each of these variables holds rules "NAME:V1/V2/...;NAME2:..." where NAME is
// compared without regard to case with the program name less a trailing ".exe", and "*"
// matches every program; NAME@ARG matches an invocation of NAME that has an argument equal
// to ARG (say a source file, which programs started at once cannot count on their order to
// tell). A NAME@ARG rule wins over a rule that names the program, which wins over "*";
// otherwise the first matching rule counts. The n-th invocation of a program (0-based, n
// being the number of records of the same program already in the log) takes Vn; the last
// value repeats.
//     TAVK_STANDIN_EXIT          the exit status (default 0)
//     TAVK_STANDIN_SLEEP         milliseconds to sleep before ending (default 0)
//     TAVK_STANDIN_CRASH         1: end by a crash (POSIX: SIGSEGV raised with its default
//                                action; Windows: an unhandled access violation raised by
//                                RaiseException, exit code 0xC0000005)
//     TAVK_STANDIN_CLOSE_STDOUT  1: close standard output first
//     TAVK_STANDIN_RUNNING       a folder (made when missing) where the stand-in keeps a file
//                                of its own while it runs, so that the files present tell
//                                how many run at once;
//                                one ended by a signal leaves its file behind
//     TAVK_STANDIN_RECORDED      a file the stand-in makes (empty) once its record is in the
//                                log, so that a test may act on a complete record
// The order: standard output is closed, the running file is made, the record is written,
// the recorded file is made, then the tool sleeps, removes its running file and ends by a
// crash or with its exit status.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "environment/paths.h"
#include "support/platform/current_process.h"
#include "support/platform/shared_append.h"
#include "support/standin_log_format.h"

namespace {

std::optional<std::string> Variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string content;
    char block[4096];
    size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, count);
    std::fclose(file);
    return content;
}

/// The program name as rules and the invocation count compare it: less a trailing ".exe",
/// in lower case.
std::string ComparableName(const std::string& program) {
    std::string name = program;
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".exe") == 0) {
        name.resize(name.size() - 4);
    }
    return name;
}

/// The number of records of the program `name` (a ComparableName) in the log.
int CountEarlierInvocations(const std::string& log, const std::string& name) {
    static const std::string kKey = "program=";
    int count = 0;
    for (const std::string& line : SplitText(log, '\n')) {
        if (line.compare(0, kKey.size(), kKey) == 0 &&
            ComparableName(line.substr(kKey.size())) == name) {
            ++count;
        }
    }
    return count;
}

/// One invocation as the rules look at it.
struct Invocation {
    std::string name;  ///< the ComparableName of the program
    int count;         ///< earlier records of the same program in the log
    std::vector<std::string> arguments;
};

/// The value the rules of `variable` give `invocation`.
std::optional<std::string> RuleValue(const char* variable, const Invocation& invocation) {
    std::optional<std::string> rules = Variable(variable);
    if (!rules) return std::nullopt;
    // The best match so far: 0 for "*", 1 for the program, 2 for the program and an argument.
    std::optional<std::string> chosen;
    int chosenRank = -1;
    for (const std::string& rule : SplitText(*rules, ';')) {
        size_t colon = rule.find(':');
        if (colon == std::string::npos) continue;
        std::string ruleName = rule.substr(0, colon);
        size_t at = ruleName.find('@');
        int rank = ruleName == "*" ? 0 : at == std::string::npos ? 1 : 2;
        if (rank > 0 && ComparableName(ruleName.substr(0, at)) != invocation.name) continue;
        if (rank == 2 && std::find(invocation.arguments.begin(), invocation.arguments.end(),
                                   ruleName.substr(at + 1)) == invocation.arguments.end()) {
            continue;
        }
        if (rank <= chosenRank) continue;
        std::vector<std::string> values = SplitText(rule.substr(colon + 1), '/');
        chosen = values[std::min(static_cast<size_t>(invocation.count), values.size() - 1)];
        chosenRank = rank;
    }
    return chosen;
}

/// A file of this stand-in in the folder TAVK_STANDIN_RUNNING while it runs.
class RunningMark {
public:
    explicit RunningMark(const std::string& folder) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::random_device random;
        path_ = std::filesystem::path(folder) /
                ("standin-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::FILE* file = std::fopen(path_.string().c_str(), "wb");
        if (file != nullptr) std::fclose(file);
        for (std::filesystem::directory_iterator entry(folder, ignored), end; entry != end;
             entry.increment(ignored)) {
            ++running_;
        }
    }
    ~RunningMark() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    int Running() const { return running_; }

private:
    std::filesystem::path path_;
    int running_ = 0;
};

long NumberOr(const std::optional<std::string>& text, long fallback) {
    if (!text || text->empty()) return fallback;
    char* end = nullptr;
    long number = std::strtol(text->c_str(), &end, 10);
    return *end == '\0' ? number : fallback;
}

void AppendFileLines(std::string& record, const std::string& path) {
    std::optional<std::string> content = ReadFile(path);
    if (!content) {
        record += "file.missing=" + EscapeLogValue(path) + "\n";
        return;
    }
    record += "file=" + EscapeLogValue(path) + "\n";
    std::vector<std::string> lines = SplitText(*content, '\n');
    if (lines.back().empty()) lines.pop_back();
    for (const std::string& line : lines) record += "line=" + EscapeLogValue(line) + "\n";
}

std::string ComposeRecord(const std::string& program, int argc, char** argv,
                          const RunningMark* mark) {
    std::string record = "[invocation]\nprogram=" + EscapeLogValue(program) + "\n";
    if (std::optional<std::string> commandLine = RawCommandLine()) {
        record += "commandline=" + EscapeLogValue(*commandLine) + "\n";
    }
    if (mark != nullptr) record += "running=" + std::to_string(mark->Running()) + "\n";
    std::error_code ignored;
    record += "cwd=" + EscapeLogValue(std::filesystem::current_path(ignored).string()) + "\n";
    for (int i = 1; i < argc; ++i) record += "arg=" + EscapeLogValue(argv[i]) + "\n";

    if (std::optional<std::string> names = Variable("TAVK_STANDIN_ENV")) {
        for (const std::string& name : SplitText(*names, ',')) {
            if (name.empty()) continue;
            std::optional<std::string> value = Variable(name);
            record += "env." + EscapeLogValue(name) + (value ? "=" + EscapeLogValue(*value) : "!") + "\n";
        }
    }

    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool takesNext = argument == "-via" || argument == "-list";
        if (takesNext && i + 1 < argc) {
            AppendFileLines(record, argv[++i]);
        } else if (argument.size() > 4 && argument.compare(0, 4, "-via") == 0) {
            AppendFileLines(record, argument.substr(4));
        }
    }
    return record + "[end]\n";
}

void AppendToLog(const std::string& logPath, const std::string& record) {
    if (AppendWhole(logPath, record)) return;
    std::fprintf(stderr, "standin: cannot write to the log %s\n", logPath.c_str());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = FileNamePart(argc > 0 ? argv[0] : "");
    Invocation invocation{ComparableName(program), 0, std::vector<std::string>(argv + 1, argv + argc)};
    std::optional<std::string> logPath = Variable("TAVK_STANDIN_LOG");
    if (logPath && logPath->empty()) logPath.reset();
    if (logPath) {
        if (std::optional<std::string> log = ReadFile(*logPath)) {
            invocation.count = CountEarlierInvocations(*log, invocation.name);
        }
    }

    if (NumberOr(RuleValue("TAVK_STANDIN_CLOSE_STDOUT", invocation), 0) == 1) {
        std::fclose(stdout);
    }
    std::optional<RunningMark> mark;
    std::optional<std::string> runningFolder = Variable("TAVK_STANDIN_RUNNING");
    if (runningFolder && !runningFolder->empty()) mark.emplace(*runningFolder);
    if (logPath) AppendToLog(*logPath, ComposeRecord(program, argc, argv, mark ? &*mark : nullptr));
    std::optional<std::string> recorded = Variable("TAVK_STANDIN_RECORDED");
    if (recorded && !recorded->empty()) {
        if (std::FILE* file = std::fopen(recorded->c_str(), "ab")) std::fclose(file);
    }

    long sleepMs = NumberOr(RuleValue("TAVK_STANDIN_SLEEP", invocation), 0);
    if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    mark.reset();
    if (NumberOr(RuleValue("TAVK_STANDIN_CRASH", invocation), 0) == 1) CrashProcess();
    return static_cast<int>(NumberOr(RuleValue("TAVK_STANDIN_EXIT", invocation), 0));
}
