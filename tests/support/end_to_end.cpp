/*
 * Runs one tavk end-to-end case in a scratch folder. It builds an installation folder with an INI
 * file and copies of the standin program under the tool names, sets the variables of the run, runs
 * tavk with its output captured, and compares the status, output, error and log of tool
 * invocations with what the case expects. Placeholders such as {install} or {sep} in the texts of
 * a case are expanded against the scratch folder before use. When a case processes units at once,
 * the comparison stops relying on order: output lines are sorted and invocations are grouped by
 * source file. The helpers after the anonymous namespace build cases and expected log records.
 */
#include "support/end_to_end.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/path_separator.h"
#include "support/platform/captured_run.h"
#include "support/platform/registry_fixture.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"
#include "support/standin_log.h"

namespace fs = std::filesystem;

namespace {

/// The names under which the stand-in tool is copied into the installation's bin folder.
const char* const kToolNames[] = {"ZAR.exe", "vudmir.exe", "kafnel.exe", "selvot.exe"};

/// The installation's four exported variables, in the order the stand-in reports them.
const char* const kInstallationVariables[] = {"YVCHELPFILES", "YVCPERSONALITIES", "YVCBIN",
                                              "YVCOUTPATH"};

/// Settings of the stand-in that a case may give; removed unless the case gives them.
const char* const kStandinSettings[] = {"TAVK_STANDIN_EXIT", "TAVK_STANDIN_SLEEP",
                                        "TAVK_STANDIN_CRASH", "TAVK_STANDIN_CLOSE_STDOUT",
                                        "TAVK_STANDIN_RECORDED"};

/// The file the stand-ins make once a record is in the log: the trigger of an interruption.
const char kRecordedMark[] = "{root}{sep}standin.recorded";

// Expanded by BuildFixture into bin/ZAR.ini; TempDir is the installation's temp folder and
// StartDir ends with a separator.
const char kIniTemplate[] =
    "[DirLocations]\n"
    "StartDir={install}{sep}\n"
    "BinDirectory={bin}\n"
    "TempDir={temp}\n"
    "PersonalityDir={pers}\n"
    "\n"
    "[EditorSetup]\n"
    "EditorPreference={bin}{sep}editor.exe\n"
    "HTMLBrowser={bin}{sep}browser.exe\n";

// The env. lines expected in each record, in the order RunVariables lists the four variables in
// TAVK_STANDIN_ENV; the help path ends with a separator.
const char kEnvTemplate[] =
    "env.YVCHELPFILES={install}{sep}help{sep}\n"
    "env.YVCPERSONALITIES={pers}\n"
    "env.YVCBIN={bin}\n"
    "env.YVCOUTPATH={temp}\n";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a value that holds its own name is not
    // replaced again: replacing "a" by "aa" in "a" gives "aa" rather than an endless loop.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

/// The placeholder values of one scratch folder.
class Placeholders {
public:
    Placeholders(const std::string& root, const std::vector<ExtraPlaceholder>& extra) {
        const std::string sep(1, kPathSeparator);
        // The case's own placeholders go first, so they win over built-in ones, and their values
        // may in turn use built-in ones.
        for (const ExtraPlaceholder& placeholder : extra) {
            values_.emplace_back(placeholder.name, placeholder.value);
        }
        const std::string install = root + sep + "YV" + sep + "ZAR";
        const std::string tmp = root + sep + "tmp";
        // On CR LF platforms a text line read byte by byte ends with CR, which the log escapes as
        // \x0D; {cr} expands to that escape there and to nothing elsewhere.
        const bool crLf = std::string(TextFileLineEnd()) == "\r\n";
        // Longer names first where one could hold another; {env} holds placeholders itself.
        values_.insert(values_.end(), {{"{env}", kEnvTemplate},
                                       {"{root}", root},
                                       {"{sep}", sep},
                                       {"{install}", install},
                                       {"{bin}", install + sep + "bin"},
                                       {"{temp}", install + sep + "temp"},
                                       {"{pers}", install + sep + "personality"},
                                       {"{runvia}", tmp + sep + "_Tavk1ZAR.via"},
                                       {"{tmp}", tmp},
                                       {"{cr}", crLf ? "\\x0D" : ""},
                                       {"{eol}", TextFileLineEnd()}});
    }

    std::string Expand(std::string text) const {
        // Replacements run in list order, so a value may hold later placeholders: {env} inserts
        // the template, whose {install} and {sep} are then expanded.
        for (const auto& [name, value] : values_) ReplaceAll(text, name, value);
        return text;
    }

    /// For registry export texts, whose values write a backslash as two.
    std::string ExpandEscaped(std::string text) const {
        // Only the values are escaped; backslashes already in the text stay single.
        for (const auto& [name, value] : values_) {
            std::string escaped = value;
            ReplaceAll(escaped, "\\", "\\\\");
            ReplaceAll(text, name, escaped);
        }
        return text;
    }

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

/// Standard output and error as text: CR LF read as LF where the platform writes text so.
std::string ReadCapturedText(const std::string& path) {
    std::string text = ReadWholeFile(path);
    // On CR LF platforms each CR LF becomes LF, so expected texts can be written with LF alone.
    if (std::string(TextFileLineEnd()) == "\r\n") ReplaceAll(text, "\r\n", "\n");
    return text;
}

void CopyStandin(const std::string& binFolder) {
    // The standin program must lie in the current folder of the test process. A failed assertion
    // ends only this function; the caller's ASSERT_NO_FATAL_FAILURE then stops the case.
    const fs::path standin = fs::absolute(std::string("standin") + ProgramFileSuffix());
    ASSERT_TRUE(fs::exists(standin)) << standin.string();
    for (const char* name : kToolNames) {
        fs::path copy = fs::path(binFolder) / name;
        fs::copy_file(standin, copy, fs::copy_options::overwrite_existing);
        // Owner read, write and execute are added so that each copy can be started.
        fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add);
    }
}

/// The installation, the TMP folder and the case's own files and links.
void BuildFixture(const ScratchDirectory& scratch, const Placeholders& placeholders,
                  const EndToEndCase& testCase, bool& linksMade) {
    const std::string install = placeholders.Expand("{install}");
    for (const char* folder : {"bin", "help", "temp", "personality"}) {
        fs::create_directories(fs::path(install) / folder);
    }
    fs::create_directories(placeholders.Expand("{tmp}"));
    scratch.WriteFile(placeholders.Expand("YV{sep}ZAR{sep}bin{sep}ZAR.ini"),
                      placeholders.Expand(kIniTemplate));
    CopyStandin(placeholders.Expand("{bin}"));
    // Case files are written after the INI file and the tool copies, so a case file at the same
    // path replaces them.
    for (const CaseFile& file : testCase.files) {
        scratch.WriteFile(placeholders.Expand(file.path), placeholders.Expand(file.content));
    }
    linksMade = true;
    // linksMade turns false if any link fails, but the remaining links are still tried; the caller
    // then skips the case.
    for (const CaseLink& link : testCase.links) {
        std::error_code error;
        fs::path path = fs::path(scratch.Path()) / placeholders.Expand(link.path);
        fs::create_directories(path.parent_path());
        fs::create_symlink(placeholders.Expand(link.target), path, error);
        if (error) linksMade = false;
    }
}

/// The variables of tavk's run: the defaults, with the case's settings over them.
std::map<std::string, std::string> RunVariables(const Placeholders& placeholders,
                                                const EndToEndCase& testCase) {
    std::map<std::string, std::string> variables;
    variables["YVCPATH"] = placeholders.Expand("{install}");
    variables["TMP"] = placeholders.Expand("{tmp}");
    variables["TAVK_STANDIN_LOG"] = placeholders.Expand("{root}{sep}standin.log");
    std::string names;
    for (const char* name : kInstallationVariables) {
        // The installation variables start empty, so any value in a record came from tavk's run.
        variables[name] = "";
        names += std::string(names.empty() ? "" : ",") + name;
    }
    variables["TAVK_STANDIN_ENV"] = names;
    // Every standin setting is emptied, so none left in the test process's environment reaches the
    // run unless the case gives it.
    for (const char* name : kStandinSettings) variables[name] = "";
    // Only a case to be interrupted gets the recorded mark, which is also passed to RunCaptured as
    // its trigger.
    if (testCase.interruption != Interruption::kNone) {
        variables["TAVK_STANDIN_RECORDED"] = placeholders.Expand(kRecordedMark);
    }
    // Case variables come last and override every default, the mark included.
    for (const CaseVariable& variable : testCase.variables) {
        variables[variable.name] = placeholders.Expand(variable.value);
    }
    return variables;
}

/// The source file of an expected invocation: the analyser's (the product program) second
/// argument, and the last one of vudmir.exe or selvot.exe for one file; empty for others.
std::string UnitFile(const StandinInvocation& invocation) {
    const std::vector<std::string>& arguments = invocation.arguments;
    // In an analyser record the first argument is -via with the run's via file glued on, so index
    // 1 is the source file, as AnalyserCall builds it.
    if (invocation.program == "ZAR" && arguments.size() > 1) return arguments[1];
    const bool annotates = invocation.program == "vudmir.exe" || invocation.program == "selvot.exe";
    // A -list call names many files, so it belongs to none.
    if (annotates && std::find(arguments.begin(), arguments.end(), "-list") == arguments.end() &&
        !arguments.empty()) {
        return arguments.back();
    }
    return "";
}

/// The invocations as text, grouped: for each of `files` those that have it as an argument,
/// in order, then the rest in order.
std::string GroupedInvocations(const std::vector<StandinInvocation>& invocations,
                               const std::vector<std::string>& files) {
    std::map<std::string, std::vector<StandinInvocation>> groups;
    // Each invocation joins the group of the first file in `files` found among its arguments, or
    // else the unnamed group.
    for (const StandinInvocation& invocation : invocations) {
        std::string group;
        for (const std::string& file : files) {
            const auto& arguments = invocation.arguments;
            if (std::find(arguments.begin(), arguments.end(), file) != arguments.end()) {
                group = "file " + file;
                break;
            }
        }
        groups[group].push_back(invocation);
    }
    std::string text;
    // std::map orders the groups by key, so the unnamed group, printed as "no source file", comes
    // first and the "file ..." groups follow sorted by name; inside a group the log order is kept.
    for (const auto& [group, members] : groups) {
        text += "== " + (group.empty() ? std::string("no source file") : group) + "\n" +
                FormatInvocations(members);
    }
    return text;
}

/// The lines of `text`, sorted.
std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each line's newline, so a missing final newline makes no difference.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// Compares the tools that ran with the expected invocations `expectedText`.
void CheckInvocations(const std::vector<StandinInvocation>& invocations,
                      const std::string& expectedText, bool unitsAtOnce) {
    // With one unit at a time the tools run in a fixed order, so the whole log is compared as
    // text.
    if (!unitsAtOnce) {
        EXPECT_EQ(FormatInvocations(invocations), expectedText) << "tool invocations";
        return;
    }
    std::string problem;
    const std::vector<StandinInvocation> expected = ParseStandinLog(expectedText, problem);
    ASSERT_EQ(problem, "") << "the expected invocations";
    std::vector<std::string> files;
    // Files are collected from the expected records only, once each, in the order first met.
    for (const StandinInvocation& invocation : expected) {
        const std::string file = UnitFile(invocation);
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(file);
        }
    }
    EXPECT_EQ(GroupedInvocations(invocations, files), GroupedInvocations(expected, files))
        << "tool invocations per source file";
}

void CheckStream(const std::string& actual, const std::string& expected, bool unitsAtOnce,
                 const char* stream) {
    if (unitsAtOnce) {
        // Sorting keeps every line and its count but not the order, which units run at once do not
        // fix: "a\nb\n" equals "b\na\n".
        EXPECT_EQ(SortedLines(actual), SortedLines(expected)) << stream << ", as lines";
    } else {
        EXPECT_EQ(actual, expected) << stream;
    }
}

}  // namespace

EndToEndCase WithJobs(const EndToEndCase& testCase, const std::string& jobs) {
    EndToEndCase variant = testCase;
    variant.name += "_jobs" + jobs;
    // -jobs goes after the first argument, the product: {"ZAR", "-ip", "x"} with "3" becomes
    // {"ZAR", "-jobs", "3", "-ip", "x"}; with no arguments it is all there is.
    const size_t at = variant.arguments.empty() ? 0 : 1;
    variant.arguments.insert(variant.arguments.begin() + static_cast<long>(at), {"-jobs", jobs});
    // Only one job keeps the strict, ordered comparisons.
    variant.unitsAtOnce = jobs != "1";
    return variant;
}

std::vector<EndToEndCase> JobsVariants(const std::vector<EndToEndCase>& cases,
                                       const std::vector<std::string>& names) {
    std::vector<EndToEndCase> variants;
    // Ordered by job count first, then by `names`; a name with no case adds nothing, and a name
    // given to several cases adds each of them.
    for (const char* jobs : {"1", "3", "0"}) {
        for (const std::string& name : names) {
            for (const EndToEndCase& testCase : cases) {
                if (testCase.name == name) variants.push_back(WithJobs(testCase, jobs));
            }
        }
    }
    return variants;
}

EndToEndCase Case(std::string name) {
    EndToEndCase testCase;
    testCase.name = std::move(name);
    return testCase;
}

const char kInitialising[] = "\nInitialising Tavk...\n\n";

std::string Record(const std::string& program, const std::string& cwd,
                   const std::string& arguments, const std::string& env,
                   const std::string& files) {
    // Each of arguments, env and files must already end in a newline; the record has no
    // commandline or running line.
    return "[invocation]\nprogram=" + program + "\ncwd=" + cwd + "\n" + arguments + env + files +
           "[end]\n";
}

// {cr} adds the escaped CR that the log shows where line ends are CR LF.
std::string RunViaLine(const std::string& via) { return "line=-via \"" + via + "\"{cr}\n"; }

std::string AnalyserCall(const std::string& file, const std::string& viaLines,
                         const std::string& moreArguments, const std::string& moreFiles,
                         const std::string& runVia) {
    // The analyser runs in {temp} and gets -via glued to the via file's path, so its record shows
    // that file's lines, then viaLines and moreFiles.
    return Record("ZAR", "{temp}", "arg=-via" + runVia + "\narg=" + file + "\n" + moreArguments,
                  "{env}", "file=" + runVia + "\n" + viaLines + moreFiles);
}

std::string UnusableTempDirMessage(const std::string& reason) {
    return "Fatal: The installation of ZAR in {install} has no usable TempDir: " + reason +
           ".\nIts INI file must set TempDir, BinDirectory and PersonalityDir in [DirLocations] "
           "to absolute folder paths.\n";
}

/// The usage text, written independently of the option table it lists.
std::string TavkUsageText() {
    // Each option prints as "-name", two spaces, a tab and "-- " followed by its help text, in
    // this table's order.
    static const char* const kOptions[][2] = {
        {"source", "Source file to process."},
        {"output", "Output file for annotated results."},
        {"args", "Command line arguments file for Tavk."},
        {"via", "Process arguments file as per the tool. Gets passed to the tools."},
        {"debug", "Outputs debugging information."},
        {"list", "List of files to process."},
        {"noanalyse", "Don't perform the analysis."},
        {"novudmir", "Don't execute vudmir."},
        {"nokafnel", "Don't execute kafnel."},
        {"msgbrowser", "Show results in the Message Browser."},
        {"nohtml",
         "If we are going to display something, do we want it in HTML?\n\t\t   "
         "We only display something if -output has been specified."},
        {"ip", "Specify the target integration."},
        {"ver", "Print out the version."},
        {"messages", "Turns on information messages."},
        {"display", "Displays the annotated results."},
        {"pversion", "Specifies which major version of the YV product to use."},
        {"resetargs", "Tells it to delete the args file when finished."},
        {"failmessage",
         "Specifies the message to be displayed once there is a failure of opening the "
         "arguments file."},
        {"jobs", "Number of files to process at once (0: one per processor)."},
    };
    std::string text =
        "usage: Tavk <product> -ip <ti> [<options>] {[-source <filename>]|[-list <filelist>]}\n"
        "\nwhere <product> is one of: ZODED ZAR RIZ VID \n"
        "Valid options are: \n";
    for (const auto& option : kOptions) {
        text += std::string("-") + option[0] + "  \t-- " + option[1] + "\n";
    }
    return text;
}

// The case name becomes the name of the parameterised test.
std::string EndToEndCaseName(const testing::TestParamInfo<EndToEndCase>& tested) {
    return tested.param.name;
}

// Lets googletest print a case by its name in failure messages.
void PrintTo(const EndToEndCase& testCase, std::ostream* out) { *out << testCase.name; }

void RunEndToEndCase(const EndToEndCase& testCase, const std::vector<ExtraPlaceholder>& extra,
                     std::vector<StandinInvocation>* ranInvocations) {
    ScratchDirectory scratch("e2e_" + testCase.name);
    const Placeholders placeholders(scratch.Path(), extra);
    bool linksMade = false;
    // A fatal failure while building, such as a missing standin program, stops the case here.
    ASSERT_NO_FATAL_FAILURE(BuildFixture(scratch, placeholders, testCase, linksMade));
    // Without symbolic links the case cannot be built as given, so it is skipped rather than
    // failed.
    if (!linksMade) GTEST_SKIP() << "symbolic links cannot be made here";
    if (testCase.interruption != Interruption::kNone && !CanInterruptCapturedRun()) {
        GTEST_SKIP() << "a captured run cannot be interrupted here";
    }

    std::vector<std::string> arguments;
    for (const std::string& argument : testCase.arguments) {
        arguments.push_back(placeholders.Expand(argument));
    }
    // Captured output goes to files named after the case in the scratch folder under the current
    // folder, e.g. scratch/e2e_<name>_stdout.txt.
    const std::string capture = fs::absolute("scratch").string() + kPathSeparator + "e2e_" +
                                testCase.name + "_";
    if (!testCase.registry.empty()) {
        ASSERT_TRUE(InstallRegistryFixture(placeholders.ExpandEscaped(testCase.registry), scratch.Path()));
    }
    CapturedRun run;
    {
        // A deque keeps each ScopedVariable in place as more are added; the block's end restores
        // the environment before any check.
        std::deque<ScopedVariable> environment;
        for (const auto& [name, value] : RunVariables(placeholders, testCase)) {
            environment.emplace_back(name, value);
        }
        const std::string tavk = fs::absolute(std::string("tavk") + ProgramFileSuffix()).string();
        // The expanded kRecordedMark tells RunCaptured which file to wait for before it interrupts
        // a case that asks for an interruption.
        run = RunCaptured(tavk, arguments, scratch.Path(), capture + "stdout.txt",
                          capture + "stderr.txt", 60000, testCase.interruption,
                          placeholders.Expand(kRecordedMark));
    }
    // The registry is removed before the assertions below, so a failed start or a time-out does
    // not leave it installed.
    if (!testCase.registry.empty()) RemoveRegistryFixture();
    ASSERT_TRUE(run.started) << "tavk did not start, error " << run.errorNumber;
    ASSERT_FALSE(run.timedOut) << "tavk ran too long";
    if (testCase.interruption != Interruption::kNone) {
        EXPECT_TRUE(run.interrupted) << "tavk ended before it could be interrupted";
    }

    // StatusOfMainResult turns the case's main result into the status the captured run reports.
    EXPECT_EQ(run.status, StatusOfMainResult(testCase.status));
    CheckStream(ReadCapturedText(capture + "stdout.txt"), placeholders.Expand(testCase.output),
                testCase.unitsAtOnce, "standard output");
    CheckStream(ReadCapturedText(capture + "stderr.txt"), placeholders.Expand(testCase.error),
                testCase.unitsAtOnce, "standard error");
    // The capture files are removed only when the checks get this far.
    std::remove((capture + "stdout.txt").c_str());
    std::remove((capture + "stderr.txt").c_str());

    std::string problem;
    std::vector<StandinInvocation> invocations =
        ParseStandinLog(ReadWholeFile(scratch / "standin.log"), problem);
    EXPECT_EQ(problem, "");
    // "*" skips the invocation check, for callers that look at the invocations themselves through
    // ranInvocations.
    if (testCase.invocations != "*") {
        CheckInvocations(invocations, placeholders.Expand(testCase.invocations),
                         testCase.unitsAtOnce);
    }
    if (ranInvocations != nullptr) *ranInvocations = invocations;

    for (const CaseFile& file : testCase.filesAfter) {
        const std::string path = scratch / placeholders.Expand(file.path);
        // symlink_status makes a link count as existing even when its target is missing.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
        EXPECT_EQ(ReadWholeFile(path), placeholders.Expand(file.content)) << path;
    }
    for (const std::string& relative : testCase.absentAfter) {
        const std::string path = scratch / placeholders.Expand(relative);
        // Checked through symlink_status, so a link left behind is reported even when it dangles.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path << " is left behind";
    }
}
