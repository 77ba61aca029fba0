// The steps after the analysis, seen from outside: the post-analysis program of a personality
// via file, vudmir.exe per file, kafnel.exe once with the run list file, selvot.exe in
// message-browser mode, and the display of the output file.

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/path_separator.h"
#include "platform/process.h"
#include "support/end_to_end.h"
#include "support/platform/captured_run.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// Besides the harness's placeholders, the cases here use:
//   {tools}     a folder outside the installation holding the stand-in as post.exe (the
//               post-analysis program), browser.exe and editor.exe (the display programs)
//   {list}      {temp}{sep}_Tavklist.lst, the run list file
//   {nodir}     the platform's error number for a start in an empty working directory

const char kAnnotating[] = "Generating Annotated Source...\n";
const char kListing[] = "Generating Warning Listing...\n";

/// The four exported variables as a started tool reports them, the output directory being
/// `outPath` ("!" for a variable that is not set).
std::string EnvWithOutPath(const std::string& outPath) {
    return "env.YVCHELPFILES={install}{sep}help{sep}\nenv.YVCPERSONALITIES={pers}\n"
           "env.YVCBIN={bin}\nenv.YVCOUTPATH" +
           (outPath == "!" ? "!" : "=" + outPath) + "\n";
}

/// The lines of the run via file as every tool shows it after its "file=" line.
std::string RunViaFile(const std::string& lines) { return "file={runvia}\n" + lines; }

/// One line of a file that tavk wrote, as the stand-in shows it.
std::string WrittenLine(const std::string& text) { return "line=" + text + "{cr}\n"; }

/// vudmir.exe, or selvot.exe in message-browser mode, for one entry; `viaArguments` and
/// `viaFiles` are what the entry's via line adds.
std::string AnnotateCall(const std::string& program, const std::string& fileArgument,
                         const std::string& viaLines = "", const std::string& env = "{env}",
                         const std::string& viaArguments = "",
                         const std::string& viaFiles = "") {
    return Record(program, "{temp}",
                  "arg=ZAR\narg=-via{runvia}\n" + viaArguments + "arg=" + fileArgument + "\n",
                  env, RunViaFile(viaLines) + viaFiles);
}

/// kafnel.exe, or selvot.exe in message-browser mode, with the run list file's lines.
std::string ListingCall(const std::string& program, const std::string& listLines,
                        const std::string& viaLines = "", const std::string& env = "{env}") {
    return Record(program, "{temp}",
                  "arg=ZAR\narg=-via\narg={runvia}\narg=-list\narg={list}\n", env,
                  RunViaFile(viaLines) + "file={list}\n" + listLines);
}

std::string DisplayCall(const std::string& program, const std::string& outputFile) {
    return Record(program, "{temp}", "arg=" + outputFile + "\n", "{env}", "");
}

/// A personality via file with a post-analysis block naming post.exe with `parameters`,
/// and `more` lines after the block.
std::string PersonalityViaFile(const std::string& parameters, const std::string& more = "") {
    return "-rem EnablePostAnalysis=1\n-rem ShellExe=\"{tools}{sep}post.exe\"\n"
           "-rem ShellFile=rep.txt\n-rem ShellParams=" +
           parameters + "\n" + more;
}

const char kPersonality[] = "YV{sep}ZAR{sep}personality{sep}post.p_s";
const std::string kPersonalityLine = WrittenLine("-via \"{pers}{sep}post.p_s\"");

/// The installation's INI file with another TempDir.
std::string IniWithTempDir(const std::string& tempDir) {
    return "[DirLocations]\nStartDir={install}{sep}\nBinDirectory={bin}\nTempDir=" + tempDir +
           "\nPersonalityDir={pers}\n\n[EditorSetup]\nEditorPreference={tools}{sep}editor.exe\n"
           "HTMLBrowser={tools}{sep}browser.exe\n";
}
const char kIni[] = "YV{sep}ZAR{sep}bin{sep}ZAR.ini";
const CaseFile kIniFile = {kIni, IniWithTempDir("{temp}")};

/// One file through the post-analysis program with the parameter `parameterTemplate`, its
/// "-op" line naming {root}; the program receives `arguments` (each line "arg=...").
EndToEndCase ExpansionCase(const std::string& name, const std::string& file,
                           const std::string& parameterTemplate, const std::string& arguments) {
    return Case(name)
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-via", "{pers}{sep}post.p_s", "-ip", "x",
                    "-source", file})
        .Files({{kPersonality, PersonalityViaFile(parameterTemplate, "-op \"{root}\"\n")}})
        .Invocations(AnalyserCall(file, kPersonalityLine) +
                     Record("post.exe", "{root}", arguments, EnvWithOutPath("{root}"), ""));
}

/// The three tools of one file of a list whose via line names `group`.via, with its -op line
/// naming the folder {root}{sep}`group`: the analyser sees the output directory `before`, the
/// post-analysis program (template "%F") and vudmir.exe that folder.
std::string UnitWithOutputDirectory(const std::string& file, const std::string& group,
                                    const std::string& before) {
    const std::string folder = "{root}{sep}" + group;
    const std::string viaArguments = "arg=-via\narg=" + folder + ".via\n";
    const std::string viaFile = "file=" + folder + ".via\nline=-op \"" + folder + "\"\n";
    return Record("ZAR", "{temp}", "arg=-via{runvia}\narg=" + file + "\n" + viaArguments,
                  EnvWithOutPath(before), RunViaFile(kPersonalityLine) + viaFile) +
           Record("post.exe", folder, "arg=" + file + "\n", EnvWithOutPath(folder), "") +
           AnnotateCall("vudmir.exe", file, kPersonalityLine, EnvWithOutPath(folder), viaArguments,
                        viaFile);
}

/// The analyser and vudmir.exe for one file of the README's list file example, whose via
/// line names {root}{sep}core.via.
std::string ReadmeListFileCalls(const std::string& file) {
    const std::string viaArguments = "arg=-via\narg={root}{sep}core.via\n";
    const std::string viaFile = "file={root}{sep}core.via\nline=-op \"{root}{sep}out\"\n";
    return Record("ZAR", "{temp}", "arg=-via{runvia}\narg=" + file + "\n" + viaArguments, "{env}",
                  RunViaFile("") + viaFile) +
           AnnotateCall("vudmir.exe", file, "", "{env}", viaArguments, viaFile);
}

const char kNetworkFile[] = "\\\\server\\share\\a.c";

const EndToEndCase kCases[] = {
    // The README's examples of an args file and of a list file.
    Case("ReadmeArgsFile")
        .Arguments({"ZAR", "-args", "project.args"})
        .Files({{"project.args", "-ip vc6\n-source {root}{sep}src{sep}main.c\n-messages on\n"}})
        .Output(std::string(kInitialising) + "Analysing... {root}{sep}src{sep}main.c\n" +
                kAnnotating + kListing)
        .Invocations(AnalyserCall("{root}{sep}src{sep}main.c") +
                     AnnotateCall("vudmir.exe", "{root}{sep}src{sep}main.c") +
                     ListingCall("kafnel.exe", WrittenLine("") +
                                                   WrittenLine("\"{root}{sep}src{sep}main.c\"")))
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
    Case("ReadmeListFile")
        .Arguments({"ZAR", "-ip", "vc6", "-list", "files.lst"})
        .Files({{"files.lst", "-via \"{root}{sep}core.via\"\n{root}{sep}src{sep}main.c\n"
                              "\"{root}{sep}src{sep}read file.c\"\n"},
                {"core.via", "-op \"{root}{sep}out\"\n"}})
        .Invocations(ReadmeListFileCalls("{root}{sep}src{sep}read file.c") +
                     ReadmeListFileCalls("{root}{sep}src{sep}main.c") +
                     ListingCall("kafnel.exe", WrittenLine("-op \"{root}{sep}out\"") +
                                                   WrittenLine("\"{root}{sep}src{sep}read file.c\"") +
                                                   WrittenLine("-op \"{root}{sep}out\"") +
                                                   WrittenLine("\"{root}{sep}src{sep}main.c\"")))
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
    // The same with relative names, which the tools take relative to TempDir.
    Case("RelativeNamesInAnArgsFile")
        .Arguments({"ZAR", "-args", "project.args"})
        .Files({{"project.args", "-ip vc6\n-source src/main.c\n-messages on\n"}})
        .Output(std::string(kInitialising) + "Analysing... src/main.c\n" + kAnnotating + kListing)
        .Invocations(AnalyserCall("src/main.c") + AnnotateCall("vudmir.exe", "src/main.c") +
                     ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"src/main.c\"")))
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
    Case("RelativeNamesInAListFile")
        .Arguments({"ZAR", "-ip", "vc6", "-list", "files.lst"})
        .Files({{"files.lst", "-via \"core.via\"\nsrc/main.c\n\"src/read file.c\"\n"},
                {"core.via", "-op \"out\"\n"}})
        // The tools run in TempDir, where the relative name core.via names no file.
        .Invocations(Record("ZAR", "{temp}",
                            "arg=-via{runvia}\narg=src/read file.c\narg=-via\narg=core.via\n",
                            "{env}", RunViaFile("") + "file.missing=core.via\n") +
                     AnnotateCall("vudmir.exe", "src/read file.c", "", "{env}",
                                  "arg=-via\narg=core.via\n", "file.missing=core.via\n") +
                     Record("ZAR", "{temp}",
                            "arg=-via{runvia}\narg=src/main.c\narg=-via\narg=core.via\n", "{env}",
                            RunViaFile("") + "file.missing=core.via\n") +
                     AnnotateCall("vudmir.exe", "src/main.c", "", "{env}",
                                  "arg=-via\narg=core.via\n", "file.missing=core.via\n") +
                     ListingCall("kafnel.exe",
                                 WrittenLine("-op \"out\"") + WrittenLine("\"src/read file.c\"") +
                                     WrittenLine("-op \"out\"") + WrittenLine("\"src/main.c\"")))
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
    // The three result steps by their switches.
    Case("DefaultsAnnotateEachFileAndListOnce")
        .Arguments({"ZAR", "-messages", "-ip", "x", "-list", "files.lst"})
        .Files({{"files.lst", "a.c\nb.c\n"}})
        .Output(std::string(kInitialising) + "Analysing... b.c\n" + kAnnotating +
                "Analysing... a.c\n" + kAnnotating + kListing)
        .Invocations(AnalyserCall("b.c") + AnnotateCall("vudmir.exe", "b.c") + AnalyserCall("a.c") +
                     AnnotateCall("vudmir.exe", "a.c") +
                     ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"b.c\"") +
                                                   WrittenLine("") + WrittenLine("\"a.c\"")))
        .FilesAfter(
            {{"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst", "{eol}\"b.c\"{eol}{eol}\"a.c\"{eol}"}})
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
    Case("RunListFileWithAndWithoutOpLine")
        .Arguments({"ZAR", "-noanalyse", "-ip", "x", "-list", "files.lst"})
        .Files({{"files.lst", "a.c\n-via \"{root}{sep}proj.via\"\nb.c\n"},
                {"proj.via", "-w1\n-op \"{root}{sep}out dir\"\n"},
                {"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst", "an older, longer run list file\n"}})
        .Invocations(
            AnnotateCall("vudmir.exe", "b.c", "", "{env}", "arg=-via\narg={root}{sep}proj.via\n",
                         "file={root}{sep}proj.via\nline=-w1\nline=-op \"{root}{sep}out dir\"\n") +
            AnnotateCall("vudmir.exe", "a.c") +
            ListingCall("kafnel.exe", WrittenLine("-op \"{root}{sep}out dir\"") +
                                          WrittenLine("\"b.c\"") + WrittenLine("") +
                                          WrittenLine("\"a.c\"")))
        .FilesAfter({{"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst",
                      "-op \"{root}{sep}out dir\"{eol}\"b.c\"{eol}{eol}\"a.c\"{eol}"}}),
    Case("NoResultStepsButTheDisplay")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-messages", "-display", "-output", "out.html",
                    "-ip", "x", "-source", "main.c"})
        .Files({kIniFile})
        .Output(std::string(kInitialising) + "Analysing... main.c\n")
        .Invocations(AnalyserCall("main.c") + DisplayCall("browser.exe", "out.html"))
        .AbsentAfter({"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst"}),
    Case("DisplayInTheEditorWithNoHtml")
        .Arguments({"ZAR", "-nohtml", "-display", "-output", "{root}{sep}out.txt", "-ip", "x",
                    "-source", "main.c"})
        .Files({kIniFile})
        .Invocations(AnalyserCall("main.c") + AnnotateCall("vudmir.exe", "main.c") +
                     ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"main.c\"")) +
                     DisplayCall("editor.exe", "{root}{sep}out.txt")),
    Case("DisplayNeedsAnOutputFile")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-display", "-ip", "x", "-source", "main.c"})
        .Files({kIniFile})
        .Invocations(AnalyserCall("main.c")),

    // Message-browser mode.
    Case("MessageBrowserOnceWithTheList")
        .Arguments({"ZAR", "-msgbrowser", "-messages", "-display", "-output", "out.html", "-ip",
                    "x", "-source", kNetworkFile})
        .Files({kIniFile})
        .Output(std::string(kInitialising) + "Analysing... " + kNetworkFile + "\n" + kListing)
        .Invocations(AnalyserCall(kNetworkFile) +
                     ListingCall("selvot.exe", WrittenLine("") + WrittenLine(std::string("\"") +
                                                                             kNetworkFile + "\""))),
    Case("MessageBrowserPerFileWithoutKafnel")
        .Arguments(
            {"ZAR", "-msgbrowser", "-nokafnel", "-messages", "-ip", "x", "-list", "files.lst"})
        .Files({{"files.lst", "a.c\n\\\\server\\share\\b.c\n"}})
        .Output(std::string(kInitialising) + "Analysing... \\\\server\\share\\b.c\n" + kAnnotating +
                "Analysing... a.c\n" + kAnnotating)
        .Invocations(AnalyserCall("\\\\server\\share\\b.c") +
                     AnnotateCall("selvot.exe", "\\\\\\server\\share\\b.c") + AnalyserCall("a.c") +
                     AnnotateCall("selvot.exe", "a.c"))
        .AbsentAfter({"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst"}),
    Case("NetworkPathToVudmirUnchanged")
        .Arguments({"ZAR", "-nokafnel", "-ip", "x", "-source", kNetworkFile})
        .Invocations(AnalyserCall(kNetworkFile) + AnnotateCall("vudmir.exe", kNetworkFile)),

    // The run list file cannot be written: status -1, no display, the run via file stays.
    Case("RunListFileIsADirectory")
        .Arguments({"ZAR", "-messages", "-display", "-output", "out.html", "-ip", "x", "-source",
                    "main.c"})
        .Files({kIniFile, {"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst{sep}keep", ""}})
        .Status(-1)
        .Output(std::string(kInitialising) + "Analysing... main.c\n" + kAnnotating)
        .Error("Error: cannot open '{list}' for writing\n")
        .Invocations(AnalyserCall("main.c") + AnnotateCall("vudmir.exe", "main.c"))
        .FilesAfter({{"tmp{sep}_Tavk1ZAR.via", ""}}),
    Case("TempDirUnderARegularFile")
        .Arguments({"ZAR", "-noanalyse", "-novudmir", "-display", "-output", "out.html", "-ip", "x",
                    "-source", "main.c"})
        .Files({{kIni, IniWithTempDir("{root}{sep}plain{sep}temp")}, {"plain", "a file\n"}})
        .Status(3)
        .Error(UnusableTempDirMessage("TempDir in the INI file {bin}{sep}{sep}ZAR.ini names "
                                      "{root}{sep}plain{sep}temp, which is not an existing folder"))
        .FilesAfter({{"plain", "a file\n"}})
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via", "plain{sep}temp"}),
    Case("RunListFileIsASymbolicLink")
        .Arguments({"ZAR", "-noanalyse", "-novudmir", "-ip", "x", "-source", "main.c"})
        .Files({{"precious.txt", "precious\n"}})
        .Status(-1)
        .Error("Error: cannot open '{list}' for writing\n")
        .FilesAfter({{"precious.txt", "precious\n"}, {"tmp{sep}_Tavk1ZAR.via", ""}})
        .Links({{"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst", "{root}{sep}precious.txt"}}),

    // The post-analysis program of a personality via file.
    Case("PostAnalysisWithAllPlaceholders")
        .Arguments({"ZAR", "-messages", "-nokafnel", "-via", "{pers}{sep}post.p_s", "-ip", "x",
                    "-source", "main.c"})
        .Files({{kPersonality,
                 PersonalityViaFile("-f %F -s %S -q %Q -p %P", "-op \"{root}{sep}out\"\n")},
                {"out{sep}keep", ""}})
        .Output(std::string(kInitialising) + "Analysing... main.c\n" +
                "Post Analysing... -f \"main.c\" -s \"rep.txt\" -q ZAR   -p \"{runvia}\"\n" +
                kAnnotating)
        .Invocations(
            AnalyserCall("main.c", kPersonalityLine) +
            Record(
                "post.exe",
                "{root}{sep}out",
                "arg=-f\narg=main.c\narg=-s\narg=rep.txt\narg=-q\narg=ZAR\narg=-p\narg={runvia}\n",
                EnvWithOutPath("{root}{sep}out"), "") +
            AnnotateCall("vudmir.exe", "main.c", kPersonalityLine,
                         EnvWithOutPath("{root}{sep}out"))),
    // Each file's post-analysis program runs in the folder of its own -op line and exports it:
    // the tools after it, up to the next file's post-analysis program, see that folder.
    Case("PostAnalysisPerFileOutputDirectories")
        .Arguments({"ZAR", "-messages", "-via", "{pers}{sep}post.p_s", "-ip", "x", "-list",
                    "files.lst"})
        .Files({{kPersonality, PersonalityViaFile("%F")},
                {"files.lst",
                 "-via \"{root}{sep}one.via\"\na.c\nb.c\n-via \"{root}{sep}two.via\"\nc.c\n"},
                {"one.via", "-op \"{root}{sep}one\"\n"},
                {"two.via", "-op \"{root}{sep}two\"\n"},
                {"one{sep}keep", ""},
                {"two{sep}keep", ""}})
        .Output(std::string(kInitialising) + "Analysing... c.c\nPost Analysing... \"c.c\"\n" +
                kAnnotating + "Analysing... b.c\nPost Analysing... \"b.c\"\n" + kAnnotating +
                "Analysing... a.c\nPost Analysing... \"a.c\"\n" + kAnnotating + kListing)
        .Invocations(UnitWithOutputDirectory("c.c", "two", "{temp}") +
                     UnitWithOutputDirectory("b.c", "one", "{root}{sep}two") +
                     UnitWithOutputDirectory("a.c", "one", "{root}{sep}one") +
                     ListingCall("kafnel.exe",
                                 WrittenLine("-op \"{root}{sep}two\"") + WrittenLine("\"c.c\"") +
                                     WrittenLine("-op \"{root}{sep}one\"") +
                                     WrittenLine("\"b.c\"") +
                                     WrittenLine("-op \"{root}{sep}one\"") +
                                     WrittenLine("\"a.c\""),
                                 kPersonalityLine, EnvWithOutPath("{root}{sep}one"))),
    ExpansionCase("PostAnalysisExpandsTheFirstPlaceholderOnly", "main.c", "%f%f %q",
                  "arg=main.c%f\narg=ZAR\n"),
    ExpansionCase("PostAnalysisPlaceholderInsideTheFileName", "m%P.c", "%F%f",
                  "arg=m{runvia}.c%f\n"),
    Case("PostAnalysisWithoutOpLineCannotStart")
        .Arguments(
            {"ZAR", "-novudmir", "-via", "{pers}{sep}post.p_s", "-ip", "x", "-source", "main.c"})
        .Files({{kPersonality, PersonalityViaFile("%F")}})
        .Error("Failed to run {tools}{sep}post.exe\nError Code: {nodir}\n")
        .Invocations(AnalyserCall("main.c", kPersonalityLine) +
                     ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"main.c\""),
                                 kPersonalityLine, EnvWithOutPath("!"))),
};

/// The stand-in copies that the cases name through {tools}, made once for the whole
/// program (a display program left running keeps its copy busy on Windows).
struct ToolsFolder {
    ScratchDirectory folder{"result_steps_tools"};
    std::string problem;           ///< why a copy could not be made, or empty
    std::string noDirectoryError;  ///< the platform's answer to an empty working directory

    ToolsFolder() {
        const fs::path standin = fs::absolute(std::string("standin") + ProgramFileSuffix());
        for (const char* name : {"post.exe", "browser.exe", "editor.exe"}) {
            std::error_code error;
            fs::copy_file(standin, fs::path(folder.Path()) / name, error);
            if (error) problem = standin.string() + ": " + error.message();
        }
        ProcessOutcome outcome = RunProcess("\"" + (folder / "post.exe") + "\" ", "", true);
        noDirectoryError = outcome.started ? "(started)" : std::to_string(outcome.errorNumber);
    }
};

const ToolsFolder& Tools() {
    static const ToolsFolder tools;
    return tools;
}

/// Runs the case with this file's own placeholders.
void RunResultStepsCase(const EndToEndCase& testCase) {
    ASSERT_EQ(Tools().problem, "");
    RunEndToEndCase(testCase, {{"{list}", "{temp}{sep}_Tavklist.lst"},
                               {"{tools}", Tools().folder.Path()},
                               {"{nodir}", Tools().noDirectoryError}});
}

class ResultSteps : public testing::TestWithParam<EndToEndCase> {};

TEST_P(ResultSteps, Runs) { RunResultStepsCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Tavk, ResultSteps, testing::ValuesIn(kCases), EndToEndCaseName);

/// Cases above run again with -jobs: the same tools with the same environments, the same
/// run list file and status, whatever order the files' units end in.
std::vector<EndToEndCase> JobsCases() {
    return JobsVariants(std::vector<EndToEndCase>(std::begin(kCases), std::end(kCases)),
                        {"ReadmeListFile", "DefaultsAnnotateEachFileAndListOnce",
                         "RunListFileWithAndWithoutOpLine", "DisplayInTheEditorWithNoHtml",
                         "MessageBrowserPerFileWithoutKafnel", "RunListFileIsADirectory",
                         "PostAnalysisWithAllPlaceholders",
                         "PostAnalysisPerFileOutputDirectories"});
}

INSTANTIATE_TEST_SUITE_P(Jobs, ResultSteps, testing::ValuesIn(JobsCases()), EndToEndCaseName);

/// vudmir.exe and kafnel.exe are waited for to their ends; the display program is given three
/// seconds and left running. Each tool writes its record when it starts, then sleeps.
TEST(ResultStepsTiming, WaitsForTheResultToolsButNotForTheDisplay) {
    constexpr int kToolMs = 3400;
    constexpr int kDisplayMs = 8000;
    const EndToEndCase testCase =
        Case("WaitsForTheResultTools")
            .Arguments({"ZAR", "-display", "-output", "out.html", "-ip", "x", "-source", "main.c"})
            .Files({kIniFile})
            .Variables({{"TAVK_STANDIN_SLEEP", "vudmir:" + std::to_string(kToolMs) +
                                                   ";kafnel:" + std::to_string(kToolMs) +
                                                   ";browser:" + std::to_string(kDisplayMs)}})
            .Invocations(AnalyserCall("main.c") + AnnotateCall("vudmir.exe", "main.c") +
                         ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"main.c\"")) +
                         DisplayCall("browser.exe", "out.html"));
    const auto start = std::chrono::steady_clock::now();
    RunResultStepsCase(testCase);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    // Waiting three seconds for the display program, and not to its end: the bound lies
    // halfway between, which leaves the rest for starting the programs.
    EXPECT_GE(elapsed, 2 * kToolMs + 3000);
    EXPECT_LT(elapsed, 2 * kToolMs + (3000 + kDisplayMs) / 2);
}

}  // namespace
