// Tavk given what it must survive: empty, binary, huge, oddly ended and misplaced files, deep
// chains and cycles of files naming files, a broken installation or temporary folder, odd
// product names and variables, tools that crash or stop the run, and interruption while a
// tool runs. Each case states the messages and the status, and which files are left.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/path_separator.h"
#include "platform/process.h"
#include "support/end_to_end.h"

namespace {

const std::string kRunVia = "tmp{sep}_Tavk1ZAR.via";
const std::string kNoOption = "-novudmir";  // written before -ip; the result steps stay off
const char kDefaultFailMessage[] = "FATAL ERROR: Cannot open file: ";

/// The command line of a run without result steps: the product, the two switches that turn
/// them off, then `rest`.
std::vector<std::string> WithoutResultSteps(const std::vector<std::string>& rest) {
    std::vector<std::string> arguments = {"ZAR", kNoOption, "-nokafnel"};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return arguments;
}

/// A chain of `count` args files a0.txt ... naming each other; the last gives the inputs.
std::vector<CaseFile> ArgsChain(int count) {
    std::vector<CaseFile> files;
    for (int i = 0; i + 1 < count; ++i) {
        files.push_back({"a" + std::to_string(i) + ".txt",
                         "-args a" + std::to_string(i + 1) + ".txt\n"});
    }
    files.push_back({"a" + std::to_string(count - 1) + ".txt",
                     "-ip x\n-source main.c\n-novudmir\n-nokafnel\n"});
    return files;
}

/// A chain of `count` via files v0.via ... in the personality folder, each naming the next.
std::vector<CaseFile> ViaChain(int count) {
    std::vector<CaseFile> files;
    for (int i = 0; i < count; ++i) {
        files.push_back({"YV{sep}ZAR{sep}personality{sep}v" + std::to_string(i) + ".via",
                         i + 1 < count ? "-via v" + std::to_string(i + 1) + ".via\n" : ""});
    }
    return files;
}

/// The run via file of ViaChain(count): the nested files last found first.
std::string ViaChainLines(int count) {
    std::string lines;
    for (int i = count - 1; i >= 0; --i) lines += RunViaLine("v" + std::to_string(i) + ".via");
    return lines;
}

/// A text that may hold zero bytes, taken whole from its literal.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

std::string Pers(const std::string& name) { return "YV{sep}ZAR{sep}personality{sep}" + name; }

const std::string kMiB(1 << 20, 'x');
const std::string kProduct300(300, 'Z');

/// The platform's error number for starting `program` in `workingDirectory`.
std::string StartError(const std::string& program, const std::string& workingDirectory) {
    ProcessOutcome outcome = RunProcess("\"" + program + "\" ", workingDirectory, true);
    return std::to_string(outcome.errorNumber);
}

std::vector<EndToEndCase> Cases() {
    const std::string ini = "YV{sep}ZAR{sep}bin{sep}ZAR.ini";
    const std::string iniBadTemp =
        "[DirLocations]\nBinDirectory={bin}\nTempDir={root}{sep}plain{sep}temp\n"
        "PersonalityDir={pers}\n";
    return {
        // Empty files: nothing to read is no error.
        Case("EmptyArgsFile")
            .Arguments({"ZAR", "-args", "empty.txt", "-ip", "x"})
            .Files({{"empty.txt", ""}})
            .Error(std::string(kDefaultFailMessage) + "\n"),
        Case("EmptyListFile")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "empty.lst"}))
            .Files({{"empty.lst", ""}})
            .AbsentAfter({kRunVia}),
        Case("EmptyViaFile")
            .Arguments(
                WithoutResultSteps({"-ip", "x", "-via", "{root}{sep}empty.via", "-source", "m.c"}))
            .Files({{"empty.via", ""}})
            .Invocations(AnalyserCall("m.c", RunViaLine("{root}{sep}empty.via")))
            .AbsentAfter({kRunVia}),

        // Zero and invalid bytes are text like any other; a zero byte ends a name.
        Case("ArgsFileWithZeroAndInvalidBytes")
            .Arguments({"ZAR", "-args", "args.txt"})
            .Files({{"args.txt",
                     Bytes("\xff\xfe-ip x\n-source ma\0in.c\n-via \x80\xff.via\n-novudmir\n"
                           "\x01-nokafnel\n")}})
            .Output("Cannot open: {pers}{sep}\x80\xff.via\n")
            .Invocations(AnalyserCall("ma", RunViaLine("\x80\xff.via")))
            .AbsentAfter({kRunVia}),
        Case("ListFileWithZeroAndInvalidBytes")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "files.lst"}))
            .Files({{"files.lst", Bytes("\xe9t\xe9.c\nab\0cd.c\n\0\n")}})
            .Invocations(AnalyserCall("") + AnalyserCall("ab") + AnalyserCall("\xe9t\xe9.c"))
            .AbsentAfter({kRunVia}),

        // A line of a mebibyte is read whole and does no harm.
        Case("MebibyteLines")
            .Arguments(WithoutResultSteps({"-args", "args.txt", "-list", "files.lst"}))
            .Files({{"args.txt", "-rem " + kMiB + "\n-ip x\n"},
                    {"files.lst", "-via " + kMiB + "\n-via \"{root}{sep}p.via\"\nmain.c\n"},
                    {"p.via", "-rem " + kMiB + "\n-op out\n"}})
            .Invocations(AnalyserCall(
                "main.c", "file={root}{sep}p.via\nline=-rem " + kMiB + "\nline=-op out\n",
                "arg=-via\narg={root}{sep}p.via\n")),
        Case("MebibyteViaLineOnTheCommandLine")
            .Arguments(WithoutResultSteps({"-ip", "x", "-via", "big.via", "-source", "m.c"}))
            .Files({{Pers("big.via"), "-rem " + kMiB + " -via \"inner.via\"\n"},
                    {Pers("inner.via"), ""}})
            .Invocations(AnalyserCall("m.c", RunViaLine("inner.via") + RunViaLine("big.via"))),

        // A carriage return alone ends no line: the file is one line.
        Case("CarriageReturnOnlyArgsFile")
            .Arguments({"ZAR", "-args", "args.txt"})
            .Files({{"args.txt", "-ip x\r-source main.c\r"}})
            .Error(std::string(kDefaultFailMessage) + "\n"),
        Case("CarriageReturnOnlyListFile")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "files.lst"}))
            .Files({{"files.lst", "a.c\rb.c\r"}})
            .Invocations(AnalyserCall("a.c\\x0Db.c"))
            .AbsentAfter({kRunVia}),

        // A directory where a file is expected cannot be opened, on every platform.
        Case("ArgsFileIsADirectory")
            .Arguments({"ZAR", "-args", "adir", "-ip", "x"})
            .Files({{"adir{sep}keep", ""}})
            .Status(1)
            .Error(std::string(kDefaultFailMessage) + "adir\n"),
        Case("ListFileIsADirectory")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "ldir"}))
            .Files({{"ldir{sep}keep", ""}})
            .Status(1)
            .Error("Cannot open File: ldir\n"),
        Case("ViaFileIsADirectory")
            .Arguments(
                WithoutResultSteps({"-ip", "x", "-via", "{root}{sep}vdir", "-list", "files.lst"}))
            .Files({{"vdir{sep}keep", ""}, {"files.lst", "-via \"vdir\"\nm.c\n"}})
            .Output("Cannot open: {root}{sep}vdir\n")
            .Invocations(AnalyserCall("m.c", RunViaLine("{root}{sep}vdir") + "file.missing=vdir\n",
                                      "arg=-via\narg=vdir\n"))
            .AbsentAfter({kRunVia}),

        // A file that cannot be read, as root too: its folder is a plain file.
        Case("ArgsFileUnreadable")
            .Arguments({"ZAR", "-args", "plain{sep}args.txt", "-ip", "x"})
            .Files({{"plain", "a file\n"}})
            .Status(1)
            .Error(std::string(kDefaultFailMessage) + "plain{sep}args.txt\n"),
        Case("ListFileUnreadable")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "plain{sep}files.lst"}))
            .Files({{"plain", "a file\n"}})
            .Status(1)
            .Error("Cannot open File: plain{sep}files.lst\n"),
        Case("ViaFileUnreadable")
            .Arguments(WithoutResultSteps(
                {"-ip", "x", "-via", "{root}{sep}plain{sep}gone.via", "-source", "m.c"}))
            .Files({{"plain", "a file\n"}})
            .Output("Cannot open: {root}{sep}plain{sep}gone.via\n")
            .Invocations(AnalyserCall("m.c", RunViaLine("{root}{sep}plain{sep}gone.via")))
            .AbsentAfter({kRunVia}),

        // Deep chains end, without running out of stack or open files.
        Case("ChainOf2000ArgsFiles")
            .Arguments({"ZAR", "-args", "a0.txt"})
            .Files(ArgsChain(2000))
            .Invocations(AnalyserCall("main.c"))
            .AbsentAfter({kRunVia}),
        Case("ChainOf2000ViaFiles")
            .Arguments(WithoutResultSteps({"-ip", "x", "-via", "v0.via", "-source", "m.c"}))
            .Files(ViaChain(2000))
            .Invocations(AnalyserCall("m.c", ViaChainLines(2000)))
            .AbsentAfter({kRunVia}),
        Case("ViaGraphWithCycles")
            .Arguments(WithoutResultSteps({"-ip", "x", "-via", "a.via", "-source", "m.c"}))
            .Files({{Pers("a.via"), "-via b.via\n-via \"c.via\"\n-VIA \"A.via\"\n"},
                    {Pers("b.via"), "-via a.via\n-via c.via\n"},
                    {Pers("c.via"), "-via c.via\n-via a.via\n-via b.via\n-via d.via\n"},
                    {Pers("d.via"), "-via b.via\n-via d.via\n"}})
            .Invocations(AnalyserCall("m.c", RunViaLine("d.via") + RunViaLine("c.via") +
                                                 RunViaLine("b.via") + RunViaLine("a.via")))
            .AbsentAfter({kRunVia}),

        // A broken installation or temporary folder.
        Case("InstallationMissing")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "m.c"}))
            .Variables({{"YVCPATH", "{root}{sep}nowhere"}})
            .Error("Failed to run {sep}ZAR\nError Code: {nocwd}\n")
            .AbsentAfter({kRunVia}),
        Case("TmpIsAFile")
            .Arguments(
                {"ZAR", "-noanalyse", "-novudmir", "-nokafnel", "-ip", "x", "-source", "m.c"})
            .Files({{"afile", "keep\n"}})
            .Variables({{"TMP", "{root}{sep}afile"}, {"TMPDIR", "{root}{sep}afile"}})
            .FilesAfter({{"afile", "keep\n"}}),
        Case("TempDirBelowAFile")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "m.c"}))
            .Files({{ini, iniBadTemp}, {"plain", "a file\n"}})
            .Error("Failed to run {bin}{sep}ZAR\nError Code: {badcwd}\n")
            .FilesAfter({{"plain", "a file\n"}})
            .AbsentAfter({kRunVia}),

        // Product names that name no product, and a huge variable.
        Case("ProductOfOneCharacter")
            .Arguments({"Z", "-ip", "x", "-source", "m.c"})
            .Status(1)
            .Error("{usage}"),
        Case("ProductOf300Characters")
            .Arguments({kProduct300, "-ip", "x", "-source", "m.c"})
            .Status(1)
            .Error("{usage}"),
        Case("HugeEnvironmentVariable")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "m.c"}))
            .Variables({{"TAVK_HUGE", std::string(100 * 1024, 'v')}})
            .Invocations(AnalyserCall("m.c"))
            .AbsentAfter({kRunVia}),

        // Tools that misbehave.
        Case("AnalyserCrashes")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "files.lst"}))
            .Files({{"files.lst", "a.c\nb.c\n"}})
            .Variables({{"TAVK_STANDIN_CRASH", "ZAR:1"}})
            .Invocations(AnalyserCall("b.c") + AnalyserCall("a.c"))
            .AbsentAfter({kRunVia}),
        Case("AnalyserStopsAtTheSecondOfThree")
            .Arguments(WithoutResultSteps({"-messages", "-ip", "x", "-list", "files.lst"}))
            .Files({{"files.lst", "a.c\nb.c\nc.c\n"}})
            .Variables({{"TAVK_STANDIN_EXIT", "ZAR:0/99/0"}})
            .Status(99)
            .Output(std::string(kInitialising) + "Analysing... c.c\nAnalysing... b.c\n")
            .Invocations(AnalyserCall("c.c") + AnalyserCall("b.c"))
            .FilesAfter({{kRunVia, ""}}),
        Case("AnalyserClosesItsOutput")
            .Arguments(WithoutResultSteps({"-messages", "-ip", "x", "-source", "m.c"}))
            .Variables({{"TAVK_STANDIN_CLOSE_STDOUT", "ZAR:1"}})
            .Output(std::string(kInitialising) + "Analysing... m.c\n")
            .Invocations(AnalyserCall("m.c"))
            .AbsentAfter({kRunVia}),

        // Names with the shell's special characters reach the tool as one argument each.
        Case("ShellCharactersInNames")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "files.lst"}))
            .Files({{"files.lst", "a;b&c|d$e`f'g' h.c\n$(echo x) > y.c\n"}})
            .Invocations(AnalyserCall("$(echo x) > y.c") + AnalyserCall("a;b&c|d$e`f'g' h.c"))
            .AbsentAfter({kRunVia}),

        // Interruption while the analyser runs: the run via file goes, the status tells why.
        Case("InterruptedWhileAnalysing")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "m.c"}))
            .Variables({{"TAVK_STANDIN_SLEEP", "ZAR:4000"}})
            .Status(130)
            .Invocations(AnalyserCall("m.c"))
            .AbsentAfter({kRunVia})
            .Interrupt(Interruption::kInterrupt),
        Case("TerminatedWhileAnalysing")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "m.c"}))
            .Variables({{"TAVK_STANDIN_SLEEP", "ZAR:4000"}})
            .Status(143)
            .Invocations(AnalyserCall("m.c"))
            .AbsentAfter({kRunVia})
            .Interrupt(Interruption::kTerminate),
    };
}

class HostileInput : public testing::TestWithParam<EndToEndCase> {};

/// Besides the harness's placeholders, the cases write {usage} for the usage text, {badcwd}
/// for the platform's error number of a tool started in a working directory below a plain
/// file, and {nocwd} for that of the missing installation's analyser, which is started from
/// the empty bin folder in the empty working directory.
TEST_P(HostileInput, Runs) {
    const std::string separator(1, kPathSeparator);
    RunEndToEndCase(GetParam(),
                    {{"{usage}", TavkUsageText()},
                     {"{badcwd}", StartError("standin", "CMakeCache.txt" + separator + "x")},
                     {"{nocwd}", StartError(separator + "ZAR", "")}});
}

INSTANTIATE_TEST_SUITE_P(Tavk, HostileInput, testing::ValuesIn(Cases()), EndToEndCaseName);

}  // namespace
