// The steps after the analysis, seen from outside: the post-analysis program of a personality
// via file, vudmir.exe per file, kafnel.exe once with the run list file, selvot.exe in
// message-browser mode, and the display of the output file.

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/captured_run.h"
#include "platform/path_separator.h"
#include "platform/process.h"
#include "support/end_to_end.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// Besides the harness's placeholders, the cases here use:
//   {tools}     a folder outside the installation holding the stand-in as post.exe (the
//               post-analysis program), browser.exe and editor.exe (the display programs)
//   {list}      {temp}{sep}_Tavklist.lst, the run list file
//   {nodir}     the platform's error number for a start in an empty working directory

const char kInitialising[] = "\nInitialising Tavk...\n\n";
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

/// A record of the stand-in's log: `program` started in `cwd` with the `arguments` (each
/// line "arg=..."), then the variables and the files it was shown.
std::string Record(const std::string& program, const std::string& cwd,
                   const std::string& arguments, const std::string& env,
                   const std::string& files) {
    return "[invocation]\nprogram=" + program + "\ncwd=" + cwd + "\n" + arguments + env + files +
           "[end]\n";
}

std::string AnalyserCall(const std::string& file, const std::string& viaLines = "",
                         const std::string& env = "{env}") {
    return Record("ZAR", "{temp}", "arg=-via{runvia}\narg=" + file + "\n", env,
                  RunViaFile(viaLines));
}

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
    return {name,
            {"ZAR", "-novudmir", "-nokafnel", "-via", "{pers}{sep}post.p_s", "-ip", "x",
             "-source", file},
            {{kPersonality, PersonalityViaFile(parameterTemplate, "-op \"{root}\"\n")}},
            {},
            0,
            "",
            "",
            AnalyserCall(file, kPersonalityLine) +
                Record("post.exe", "{root}", arguments, EnvWithOutPath("{root}"), "")};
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

const char kNetworkFile[] = "\\\\server\\share\\a.c";

const EndToEndCase kCases[] = {
    // The README's examples of an args file and of a list file.
    {"ReadmeArgsFile",
     {"ZAR", "-args", "project.args"},
     {{"project.args", "-ip vc6\n-source src/main.c\n-messages on\n"}},
     {},
     0,
     std::string(kInitialising) + "Analysing... src/main.c\n" + kAnnotating + kListing,
     "",
     AnalyserCall("src/main.c") + AnnotateCall("vudmir.exe", "src/main.c") +
         ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"src/main.c\"")),
     {},
     {"tmp{sep}_Tavk1ZAR.via"}},
    {"ReadmeListFile",
     {"ZAR", "-ip", "vc6", "-list", "files.lst"},
     {{"files.lst", "-via \"core.via\"\nsrc/main.c\n\"src/read file.c\"\n"},
      {"core.via", "-op \"out\"\n"}},
     {},
     0,
     "",
     "",
     // The tools run in TempDir, where the relative name core.via names no file.
     Record("ZAR", "{temp}", "arg=-via{runvia}\narg=src/read file.c\narg=-via\narg=core.via\n",
            "{env}", RunViaFile("") + "file.missing=core.via\n") +
         AnnotateCall("vudmir.exe", "src/read file.c", "", "{env}", "arg=-via\narg=core.via\n",
                      "file.missing=core.via\n") +
         Record("ZAR", "{temp}", "arg=-via{runvia}\narg=src/main.c\narg=-via\narg=core.via\n",
                "{env}", RunViaFile("") + "file.missing=core.via\n") +
         AnnotateCall("vudmir.exe", "src/main.c", "", "{env}", "arg=-via\narg=core.via\n",
                      "file.missing=core.via\n") +
         ListingCall("kafnel.exe", WrittenLine("-op \"out\"") +
                                       WrittenLine("\"src/read file.c\"") +
                                       WrittenLine("-op \"out\"") + WrittenLine("\"src/main.c\"")),
     {},
     {"tmp{sep}_Tavk1ZAR.via"}},
    // The three result steps by their switches.
    {"DefaultsAnnotateEachFileAndListOnce",
     {"ZAR", "-messages", "-ip", "x", "-list", "files.lst"},
     {{"files.lst", "a.c\nb.c\n"}},
     {},
     0,
     std::string(kInitialising) + "Analysing... b.c\n" + kAnnotating + "Analysing... a.c\n" +
         kAnnotating + kListing,
     "",
     AnalyserCall("b.c") + AnnotateCall("vudmir.exe", "b.c") + AnalyserCall("a.c") +
         AnnotateCall("vudmir.exe", "a.c") +
         ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"b.c\"") + WrittenLine("") +
                                       WrittenLine("\"a.c\"")),
     {{"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst", "{eol}\"b.c\"{eol}{eol}\"a.c\"{eol}"}},
     {"tmp{sep}_Tavk1ZAR.via"}},
    {"RunListFileWithAndWithoutOpLine",
     {"ZAR", "-noanalyse", "-ip", "x", "-list", "files.lst"},
     {{"files.lst", "a.c\n-via \"{root}{sep}proj.via\"\nb.c\n"},
      {"proj.via", "-w1\n-op \"{root}{sep}out dir\"\n"},
      {"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst", "an older, longer run list file\n"}},
     {},
     0,
     "",
     "",
     AnnotateCall("vudmir.exe", "b.c", "", "{env}",
                  "arg=-via\narg={root}{sep}proj.via\n",
                  "file={root}{sep}proj.via\nline=-w1\nline=-op \"{root}{sep}out dir\"\n") +
         AnnotateCall("vudmir.exe", "a.c") +
         ListingCall("kafnel.exe", WrittenLine("-op \"{root}{sep}out dir\"") +
                                       WrittenLine("\"b.c\"") + WrittenLine("") +
                                       WrittenLine("\"a.c\"")),
     {{"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst",
       "-op \"{root}{sep}out dir\"{eol}\"b.c\"{eol}{eol}\"a.c\"{eol}"}}},
    {"NoResultStepsButTheDisplay",
     {"ZAR", "-novudmir", "-nokafnel", "-messages", "-display", "-output", "out.html", "-ip", "x",
      "-source", "main.c"},
     {kIniFile},
     {},
     0,
     std::string(kInitialising) + "Analysing... main.c\n",
     "",
     AnalyserCall("main.c") + DisplayCall("browser.exe", "out.html"),
     {},
     {"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst"}},
    {"DisplayInTheEditorWithNoHtml",
     {"ZAR", "-nohtml", "-display", "-output", "{root}{sep}out.txt", "-ip", "x", "-source",
      "main.c"},
     {kIniFile},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c") + AnnotateCall("vudmir.exe", "main.c") +
         ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"main.c\"")) +
         DisplayCall("editor.exe", "{root}{sep}out.txt")},
    {"DisplayNeedsAnOutputFile",
     {"ZAR", "-novudmir", "-nokafnel", "-display", "-ip", "x", "-source", "main.c"},
     {kIniFile},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c")},

    // Message-browser mode.
    {"MessageBrowserOnceWithTheList",
     {"ZAR", "-msgbrowser", "-messages", "-display", "-output", "out.html", "-ip", "x",
      "-source", kNetworkFile},
     {kIniFile},
     {},
     0,
     std::string(kInitialising) + "Analysing... " + kNetworkFile + "\n" + kListing,
     "",
     AnalyserCall(kNetworkFile) +
         ListingCall("selvot.exe", WrittenLine("") + WrittenLine(std::string("\"") + kNetworkFile +
                                                                 "\""))},
    {"MessageBrowserPerFileWithoutKafnel",
     {"ZAR", "-msgbrowser", "-nokafnel", "-messages", "-ip", "x", "-list", "files.lst"},
     {{"files.lst", "a.c\n\\\\server\\share\\b.c\n"}},
     {},
     0,
     std::string(kInitialising) + "Analysing... \\\\server\\share\\b.c\n" + kAnnotating +
         "Analysing... a.c\n" + kAnnotating,
     "",
     AnalyserCall("\\\\server\\share\\b.c") +
         AnnotateCall("selvot.exe", "\\\\\\server\\share\\b.c") + AnalyserCall("a.c") +
         AnnotateCall("selvot.exe", "a.c"),
     {},
     {"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst"}},
    {"NetworkPathToVudmirUnchanged",
     {"ZAR", "-nokafnel", "-ip", "x", "-source", kNetworkFile},
     {},
     {},
     0,
     "",
     "",
     AnalyserCall(kNetworkFile) + AnnotateCall("vudmir.exe", kNetworkFile)},

    // The run list file cannot be written: status -1, no display, the run via file stays.
    {"RunListFileIsADirectory",
     {"ZAR", "-messages", "-display", "-output", "out.html", "-ip", "x", "-source", "main.c"},
     {kIniFile, {"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst{sep}keep", ""}},
     {},
     -1,
     std::string(kInitialising) + "Analysing... main.c\n" + kAnnotating,
     "Error: cannot open '{list}' for writing\n",
     AnalyserCall("main.c") + AnnotateCall("vudmir.exe", "main.c"),
     {{"tmp{sep}_Tavk1ZAR.via", ""}}},
    {"TempDirUnderARegularFile",
     {"ZAR", "-noanalyse", "-novudmir", "-display", "-output", "out.html", "-ip", "x", "-source",
      "main.c"},
     {{kIni, IniWithTempDir("{root}{sep}plain{sep}temp")}, {"plain", "a file\n"}},
     {},
     -1,
     "",
     "Error: cannot open '{root}{sep}plain{sep}temp{sep}_Tavklist.lst' for writing\n",
     "",
     {{"tmp{sep}_Tavk1ZAR.via", ""}, {"plain", "a file\n"}}},
    {"RunListFileIsASymbolicLink",
     {"ZAR", "-noanalyse", "-novudmir", "-ip", "x", "-source", "main.c"},
     {{"precious.txt", "precious\n"}},
     {},
     -1,
     "",
     "Error: cannot open '{list}' for writing\n",
     "",
     {{"precious.txt", "precious\n"}, {"tmp{sep}_Tavk1ZAR.via", ""}},
     {},
     {{"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst", "{root}{sep}precious.txt"}}},

    // The post-analysis program of a personality via file.
    {"PostAnalysisWithAllPlaceholders",
     {"ZAR", "-messages", "-nokafnel", "-via", "{pers}{sep}post.p_s", "-ip", "x", "-source",
      "main.c"},
     {{kPersonality,
       PersonalityViaFile("-f %F -s %S -q %Q -p %P", "-op \"{root}{sep}out\"\n")},
      {"out{sep}keep", ""}},
     {},
     0,
     std::string(kInitialising) + "Analysing... main.c\n" +
         "Post Analysing... -f \"main.c\" -s \"rep.txt\" -q ZAR   -p \"{runvia}\"\n" +
         kAnnotating,
     "",
     AnalyserCall("main.c", kPersonalityLine) +
         Record("post.exe", "{root}{sep}out",
                "arg=-f\narg=main.c\narg=-s\narg=rep.txt\narg=-q\narg=ZAR\narg=-p\narg={runvia}\n",
                EnvWithOutPath("{root}{sep}out"), "") +
         AnnotateCall("vudmir.exe", "main.c", kPersonalityLine,
                      EnvWithOutPath("{root}{sep}out"))},
    // Each file's post-analysis program runs in the folder of its own -op line and exports it:
    // the tools after it, up to the next file's post-analysis program, see that folder.
    {"PostAnalysisPerFileOutputDirectories",
     {"ZAR", "-messages", "-via", "{pers}{sep}post.p_s", "-ip", "x", "-list", "files.lst"},
     {{kPersonality, PersonalityViaFile("%F")},
      {"files.lst", "-via \"{root}{sep}one.via\"\na.c\nb.c\n-via \"{root}{sep}two.via\"\nc.c\n"},
      {"one.via", "-op \"{root}{sep}one\"\n"},
      {"two.via", "-op \"{root}{sep}two\"\n"},
      {"one{sep}keep", ""},
      {"two{sep}keep", ""}},
     {},
     0,
     std::string(kInitialising) + "Analysing... c.c\nPost Analysing... \"c.c\"\n" + kAnnotating +
         "Analysing... b.c\nPost Analysing... \"b.c\"\n" + kAnnotating +
         "Analysing... a.c\nPost Analysing... \"a.c\"\n" + kAnnotating + kListing,
     "",
     UnitWithOutputDirectory("c.c", "two", "{temp}") + UnitWithOutputDirectory("b.c", "one", "{root}{sep}two") +
         UnitWithOutputDirectory("a.c", "one", "{root}{sep}one") +
         ListingCall("kafnel.exe",
                     WrittenLine("-op \"{root}{sep}two\"") + WrittenLine("\"c.c\"") +
                         WrittenLine("-op \"{root}{sep}one\"") + WrittenLine("\"b.c\"") +
                         WrittenLine("-op \"{root}{sep}one\"") + WrittenLine("\"a.c\""),
                     kPersonalityLine, EnvWithOutPath("{root}{sep}one"))},
    ExpansionCase("PostAnalysisExpandsTheFirstPlaceholderOnly", "main.c", "%f%f %q",
                  "arg=main.c%f\narg=ZAR\n"),
    ExpansionCase("PostAnalysisPlaceholderInsideTheFileName", "m%P.c", "%F%f",
                  "arg=m{runvia}.c%f\n"),
    {"PostAnalysisWithoutOpLineCannotStart",
     {"ZAR", "-novudmir", "-via", "{pers}{sep}post.p_s", "-ip", "x", "-source", "main.c"},
     {{kPersonality, PersonalityViaFile("%F")}},
     {},
     0,
     "",
     "Failed to run {tools}{sep}post.exe\nError Code: {nodir}\n",
     AnalyserCall("main.c", kPersonalityLine) +
         ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"main.c\""), kPersonalityLine,
                     EnvWithOutPath("!"))},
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

void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

/// Runs the case with this file's own placeholders replaced.
void RunResultStepsCase(EndToEndCase testCase) {
    ASSERT_EQ(Tools().problem, "");
    auto expand = [](std::string& text) {
        Replace(text, "{list}", "{temp}{sep}_Tavklist.lst");
        Replace(text, "{tools}", Tools().folder.Path());
        Replace(text, "{nodir}", Tools().noDirectoryError);
    };
    for (std::string& argument : testCase.arguments) expand(argument);
    for (CaseFile& file : testCase.files) expand(file.content);
    for (CaseFile& file : testCase.filesAfter) expand(file.content);
    expand(testCase.output);
    expand(testCase.error);
    expand(testCase.invocations);
    RunEndToEndCase(testCase);
}

class ResultSteps : public testing::TestWithParam<EndToEndCase> {};

TEST_P(ResultSteps, Runs) { RunResultStepsCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Tavk, ResultSteps, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EndToEndCase>& tested) {
                             return EndToEndCaseName(tested.param);
                         });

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

INSTANTIATE_TEST_SUITE_P(Jobs, ResultSteps, testing::ValuesIn(JobsCases()),
                         [](const testing::TestParamInfo<EndToEndCase>& tested) {
                             return EndToEndCaseName(tested.param);
                         });

/// vudmir.exe and kafnel.exe are waited for to their ends; the display program is given three
/// seconds and left running. Each tool writes its record when it starts, then sleeps.
TEST(ResultStepsTiming, WaitsForTheResultToolsButNotForTheDisplay) {
    constexpr int kToolMs = 3400;
    constexpr int kDisplayMs = 8000;
    const EndToEndCase testCase = {
        "WaitsForTheResultTools",
        {"ZAR", "-display", "-output", "out.html", "-ip", "x", "-source", "main.c"},
        {kIniFile},
        {{"TAVK_STANDIN_SLEEP", "vudmir:" + std::to_string(kToolMs) + ";kafnel:" +
                                    std::to_string(kToolMs) + ";browser:" +
                                    std::to_string(kDisplayMs)}},
        0,
        "",
        "",
        AnalyserCall("main.c") + AnnotateCall("vudmir.exe", "main.c") +
            ListingCall("kafnel.exe", WrittenLine("") + WrittenLine("\"main.c\"")) +
            DisplayCall("browser.exe", "out.html")};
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
