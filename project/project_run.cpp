/*
 * Drives tavkproject from its command line to the finished listing. RunProject parses the words,
 * reads the compilation database, plans the via groups and composes every file in memory. It then
 * checks that tavk lies beside the program and that each product with sources has a kit
 * installation, all before writing anything, so any of these failures leaves the folder untouched.
 * Next it writes the files, reports the plan, runs tavk once per product with sources, and finally
 * runs kafnel.exe once over the run list. Each failure maps to one of project_run.h's exit
 * statuses.
 */
#include "project/project_run.h"

#include <filesystem>
#include <iostream>

#include "environment/paths.h"
#include "kit/clang_engine.h"
#include "kit/engine_selection.h"
#include "kit/kit_files.h"
#include "kit/problems.h"
#include "platform/environment_variables.h"
#include "platform/program_start.h"
#include "project/compilation_database.h"
#include "project/kit_location.h"
#include "project/project_files.h"
#include "project/via_groups.h"

namespace {

const char kProgram[] = "tavkproject";
const char kUsage[] =
    "usage: tavkproject [-o <folder>] [-jobs <n>] [-engines <list>] [-nocache] "
    "<compile_commands.json>";

// The parsed command line with its defaults; jobs stays text because it is passed on to tavk as
// given.
struct ProjectCommandLine {
    std::string folder = "tavk-report";
    std::string jobs = "1";
    std::string engines;  ///< as given; empty leaves the choice to the installation
    bool noCache = false;  ///< -nocache: the engine keeps no cache, whatever the installation says
    std::string database;
};

// One to four digits: 0 and 9999 pass, while 10000, -1 and the empty text do not.
bool IsCount(const std::string& text) {
    return !text.empty() && text.size() <= 4 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

/// Reports `problem` and the usage; false.
bool CommandLineProblem(const std::string& problem) {
    ReportProblem(kProgram, problem);
    std::cerr << kUsage << "\n" << std::flush;
    return false;
}

bool ParseProjectCommandLine(const std::vector<std::string>& words, ProjectCommandLine& line) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A value option takes the next word whatever it looks like, so -o -jobs makes the folder
        // -jobs.
        if (word == "-o" || word == "-jobs" || word == "-engines") {
            if (i + 1 == words.size()) return CommandLineProblem(word + " needs a value");
            const std::string& value = words[++i];
            // -jobs is checked first, so an empty -jobs value gets the whole-number message rather
            // than the missing-value one.
            if (word == "-jobs" && !IsCount(value)) {
                return CommandLineProblem("-jobs needs a whole number, not '" + value + "'");
            }
            if (value.empty()) return CommandLineProblem(word + " needs a value");
            EngineSelection selection;
            std::string problem;
            // The list is parsed only to check it; the selection is discarded, and the text as
            // given is what reaches the kit.
            if (word == "-engines" && !ParseEngineList(value, selection, problem)) {
                return CommandLineProblem("-engines: " + problem);
            }
            (word == "-o" ? line.folder : word == "-jobs" ? line.jobs : line.engines) = value;
        } else if (word == "-nocache") {
            line.noCache = true;
        } else if (!word.empty() && word[0] == '-') {
            return CommandLineProblem("unknown option '" + word + "'");
        } else if (!line.database.empty() || word.empty()) {
            return CommandLineProblem("unexpected '" + word + "': name one compilation database");
        } else {
            line.database = word;
        }
    }
    // A line that named no database fails here, after all its words were accepted.
    return !line.database.empty() || CommandLineProblem("no compilation database was named");
}

/// The kit's installation of each product that has sources, in `installations` (ZAR,
/// ZODED; empty for a product without sources). False, with a message, when one is missing.
bool FindInstallations(const ProjectPlan& plan, std::string installations[2]) {
    const char* const products[] = {"ZAR", "ZODED"};
    for (int i = 0; i < 2; ++i) {
        // A product without sources is skipped and keeps an empty installation, which RunProject
        // reads as "do not run".
        if (CountSources(plan, products[i]) == 0) continue;
        std::string problem;
        installations[i] = KitInstallation(products[i], TAVK_KIT_FROM_BIN, problem);
        // Stops at the first missing installation.
        if (installations[i].empty()) {
            ReportProblem(kProgram, problem + "; nothing was written");
            return false;
        }
    }
    return true;
}

void ReportPlan(const ProjectPlan& plan, const std::string& folder) {
    std::cout << "tavkproject: " << CountSources(plan, "ZAR") << " C and "
              << CountSources(plan, "ZODED") << " C++ source(s) in " << plan.groups.size()
              << " via group(s), written to " << folder << "\n";
    if (plan.skipped > 0) {
        std::cout << "tavkproject: " << plan.skipped
                  << " entry(ies) skipped: no C or C++ source\n";
    }
    if (plan.repeated > 0) {
        std::cout << "tavkproject: " << plan.repeated
                  << " repeated entry(ies) analysed once\n";
    }
    // Standard output is flushed before the note on standard error, so the two appear in this
    // order when they share a terminal.
    std::cout << std::flush;
    if (!plan.ignoredFlags.empty()) {
        std::string flags;
        for (const std::string& flag : plan.ignoredFlags) flags += " " + flag;
        std::cerr << "tavkproject: note: not passed to the engine:" << flags << "\n" << std::flush;
    }
}

/// What reaches the kit through the environment besides its installation: the engines
/// -engines names, -nocache, and the standard of each language for the clang static
/// analyzer.
std::vector<std::string> KitVariables(const ProjectCommandLine& line, const ProjectPlan& plan) {
    std::vector<std::string> variables;
    // The engines and cache variables are set only when given on the command line; otherwise the
    // installation's own settings hold.
    if (!line.engines.empty()) {
        variables.push_back(std::string(kEnginesVariable) + "=" + line.engines);
    }
    if (line.noCache) variables.push_back(std::string(kCacheVariable) + "=no");
    const std::pair<const char*, const char*> languages[] = {{"ZAR", kCStandardVariable},
                                                            {"ZODED", kCxxStandardVariable}};
    for (const auto& language : languages) {
        const auto standard = plan.standards.find(language.first);
        // A language whose sources name no -std adds no variable.
        if (standard == plan.standards.end()) continue;
        variables.push_back(std::string(language.second) + "=" + standard->second);
        // The note is printed only when that language's sources disagree; the single standard held
        // in plan.standards is used all the same.
        if (plan.mixedStandards.count(language.first) == 0) continue;
        std::cerr << "tavkproject: note: the " << language.first
                  << " sources name more than one -std; clang analyses them all with -std="
                  << standard->second << "\n"
                  << std::flush;
    }
    return variables;
}

/// Runs `arguments` in `folder` with `product`'s installation variable naming
/// `installation`, and `variables`. False, with a message, unless it ends with status 0.
bool RunWithKit(const std::vector<std::string>& arguments, const std::string& folder,
                const std::string& product, const std::string& installation,
                std::vector<std::string> variables = {}) {
    // variables is taken by value, so appending the installation variable leaves the caller's list
    // unchanged for the next product.
    variables.push_back(InstallationVariable(product) + "=" + installation);
    const std::vector<std::string> environment = EnvironmentWith(variables);
    const ProcessOutcome outcome = RunProgram(arguments, folder, &environment);
    // A program that could not start is reported with the system's error number; one that ran and
    // failed is reported with its exit status.
    if (!outcome.started) {
        ReportProblem(kProgram, "cannot start " + arguments[0] + " (error " +
                                    std::to_string(outcome.errorNumber) + ")");
        return false;
    }
    if (outcome.exitCode != 0) {
        ReportProblem(kProgram, FileNamePart(arguments[0]) + " " + product +
                                    " ended with status " + std::to_string(outcome.exitCode));
        return false;
    }
    return true;
}

}  // namespace

int RunProject(const std::vector<std::string>& words) {
    ProjectCommandLine line;
    if (!ParseProjectCommandLine(words, line)) return kProjectBadCommandLine;
    std::vector<CompileEntry> entries;
    std::string problem;
    if (!ReadCompilationDatabase(line.database, entries, problem)) {
        ReportProblem(kProgram, "cannot use the compilation database '" + line.database +
                                    "': " + problem + "; nothing was written");
        return kProjectBadDatabase;
    }
    const ProjectPlan plan = PlanProject(entries);
    if (plan.groups.empty()) {
        ReportProblem(kProgram, "cannot use the compilation database '" + line.database +
                                    "': it names no C or C++ source; nothing was written");
        return kProjectBadDatabase;
    }
    // Made absolute before composing, so the paths written into the files do not depend on the
    // current folder.
    const std::string folder = AbsolutePath(line.folder);
    std::vector<ProjectFile> files;
    if (!ComposeProjectFiles(plan, folder, files, problem)) {
        ReportProblem(kProgram, problem + "; nothing was written");
        return kProjectBadDatabase;
    }
    const std::string tavk = JoinFolder(OwnFolder(), "tavk");
    std::error_code error;
    // The error_code form makes an unreadable path count as missing instead of throwing.
    if (!std::filesystem::is_regular_file(tavk, error)) {
        ReportProblem(kProgram, "tavk is not beside tavkproject (" + tavk +
                                    "); nothing was written");
        return kProjectRunFailed;
    }
    std::string installations[2];
    if (!FindInstallations(plan, installations)) return kProjectRunFailed;
    // Only now is anything written, after every check that can stop the run without writing.
    if (!WriteProjectFiles(folder, files, problem)) {
        ReportProblem(kProgram, problem);
        return kProjectRunFailed;
    }
    ReportPlan(plan, folder);

    // Computed once for both products; this is where KitVariables prints its notes on mixed
    // standards.
    const std::vector<std::string> variables = KitVariables(line, plan);
    bool complete = true;
    const std::string runVia = JoinFolder(folder, kRunViaFile);
    const char* const products[] = {"ZAR", "ZODED"};
    for (int i = 0; i < 2; ++i) {
        if (installations[i].empty()) continue;
        // The run comes before && complete, so a failed C run does not skip the C++ run; each
        // product with an installation runs.
        complete = RunWithKit({tavk, products[i], "-ip", "project", "-nokafnel", "-jobs",
                               line.jobs, "-via", runVia, "-list",
                               JoinFolder(folder, ListFileName(products[i]))},
                              folder, products[i], installations[i], variables) &&
                   complete;
    }
    // One listing of both products' sources, by the kit of either.
    const int listing = installations[0].empty() ? 1 : 0;
    // installations[0] is empty only when the plan has no C source, so the C++ kit then makes the
    // listing. This run gets the installation variable but none of the -engines, -nocache or
    // standard variables.
    complete = RunWithKit({JoinFolder(installations[listing], "bin/kafnel.exe"),
                           products[listing], "-via", runVia, "-list",
                           JoinFolder(folder, kListingRunList)},
                          folder, products[listing], installations[listing]) &&
               complete;
    // One failed run gives kProjectRunFailed, even when the other runs completed.
    return complete ? kProjectDone : kProjectRunFailed;
}
