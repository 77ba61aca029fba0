// Tavk given what it must survive: empty, binary, huge, oddly ended and misplaced files, deep
// chains and cycles of files naming files, a broken installation or temporary folder, odd
// product names and variables, tools that crash or stop the run, and interruption while a
// tool runs. Each case states the messages and the status, and which files are left.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/end_to_end.h"
#include "support/platform/captured_run.h"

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

/// A line just past the longest that tavk reads.
const std::string kOverLimit((16 << 20) + 2, 'y');

/// A device that reads without end: given where a file is expected, it counts as a file
/// that cannot be opened. (Windows, where program files end in ".exe", names its null
/// device so.)
const std::string kZero = std::string(ProgramFileSuffix()).empty() ? "/dev/zero" : "\\\\.\\NUL";

const char kNoInstallation[] =
    "Fatal: No installation of ZAR found: neither the variable YVCPATH nor the registry key "
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser (the value \"Path\" of a "
    "version subkey) names one.\nSet YVCPATH to the installation folder; its INI file "
    "bin{sep}ZAR.ini must set TempDir in [DirLocations] to an existing folder.\n";

/// kafnel.exe's invocation with the run list file's `listLines`, the run via file being empty.
std::string ListingCall(const std::string& listLines) {
    return Record("kafnel.exe", "{temp}",
                  "arg=ZAR\narg=-via\narg={runvia}\narg=-list\narg={temp}{sep}_Tavklist.lst\n",
                  "{env}", "file={runvia}\nfile={temp}{sep}_Tavklist.lst\n" + listLines);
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
            .Invocations(AnalyserCall("ab") + AnalyserCall("\xe9t\xe9.c"))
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
            .Status(3)
            .Error("Fatal: The installation of ZAR in {root}{sep}nowhere has no usable TempDir: "
                   "the INI file {root}{sep}nowhere{sep}bin{sep}{sep}ZAR.ini cannot be read.\n"
                   "Its INI file must set TempDir, BinDirectory and PersonalityDir in "
                   "[DirLocations] to absolute folder paths.\n")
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
            .Status(3)
            .Error(UnusableTempDirMessage("TempDir in the INI file {bin}{sep}{sep}ZAR.ini names "
                                          "{root}{sep}plain{sep}temp, which is not an existing "
                                          "folder"))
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

        // What is not a regular file cannot be opened: a device would be read without end.
        Case("ArgsFileIsADevice")
            .Arguments({"ZAR", "-args", "{zero}", "-ip", "x"})
            .Status(1)
            .Error(std::string(kDefaultFailMessage) + "{zero}\n"),
        Case("ListFileIsADevice")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "{zero}"}))
            .Status(1)
            .Error("Cannot open File: {zero}\n"),
        Case("ViaFileIsADevice")
            .Arguments(WithoutResultSteps({"-ip", "x", "-via", "{zero}", "-source", "m.c"}))
            .Output("Cannot open: {zero}\n")
            .Invocations(AnalyserCall("m.c", RunViaLine("{zero}")))
            .AbsentAfter({kRunVia}),
        Case("ListFileIsALinkToADevice")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "z.lst"}))
            .Status(1)
            .Error("Cannot open File: z.lst\n")
            .Links({{"z.lst", "{zero}"}}),
        Case("RegistryFileIsADevice")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "m.c"}))
            .Variables({{"YVCPATH", ""}, {"TAVK_REGISTRY", "{zero}"}})
            .Status(3)
            .Error(kNoInstallation)
            .AbsentAfter({kRunVia}),

        // A line past 16 MiB is refused with the file's name; the file then counts as one
        // that cannot be read.
        Case("ListFileLineTooLong")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "files.lst"}))
            .Files({{"files.lst", "a.c\n" + kOverLimit + "\nb.c\n"}})
            .Status(1)
            .Error("Error: line too long in 'files.lst'\n")
            .AbsentAfter({kRunVia}),
        Case("ArgsFileLineTooLong")
            .Arguments({"ZAR", "-args", "args.txt"})
            .Files({{"args.txt", "-ip x\n-source m.c\n-rem " + kOverLimit + "\n"}})
            .Status(1)
            .Error("Error: line too long in 'args.txt'\n"),
        Case("ViaFileLineTooLong")
            .Arguments(WithoutResultSteps({"-ip", "x", "-via", "big.via", "-source", "m.c"}))
            .Files({{Pers("big.via"),
                     "-via \"inner.via\"\n-rem " + kOverLimit + "\n-via \"lost.via\"\n"},
                    {Pers("inner.via"), ""}})
            .Error("Error: line too long in '{pers}{sep}big.via'\n")
            .Invocations(AnalyserCall("m.c", RunViaLine("inner.via") + RunViaLine("big.via")))
            .AbsentAfter({kRunVia}),

        // Args files nested deeper than any stack would allow.
        Case("ChainOf20000ArgsFiles")
            .Arguments({"ZAR", "-args", "a0.txt"})
            .Files(ArgsChain(20000))
            .Invocations(AnalyserCall("main.c"))
            .AbsentAfter({kRunVia}),

        // What the run list file names is what the tools receive: a name ends at a zero byte.
        Case("ZeroBytesInTheRunListFile")
            .Arguments({"ZAR", "-noanalyse", "-novudmir", "-ip", "x", "-list", "files.lst"})
            .Files({{"files.lst", Bytes("ab\0cd.c\n\0\n")}})
            .Invocations(ListingCall("line={cr}\nline=\"ab\"{cr}\n"))
            .FilesAfter({{"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst", "{eol}\"ab\"{eol}"}})
            .AbsentAfter({kRunVia}),

        // A line break in a file name would write lines of its own into the files tavk writes.
        Case("SourceNameWithALineFeed")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "evil\n-op /etc\nx.c"}))
            .Status(1)
            .Error("Fatal: A file name holds a line break: evil\\n-op /etc\\nx.c\n")
            .AbsentAfter({kRunVia}),
        Case("ViaNameWithACarriageReturn")
            .Arguments(WithoutResultSteps({"-ip", "x", "-via", "a\rb.via", "-source", "m.c"}))
            .Status(1)
            .Error("Fatal: A file name holds a line break: a\\rb.via\n")
            .AbsentAfter({kRunVia}),
        Case("ListNameWithALineFeed")
            .Arguments(WithoutResultSteps({"-ip", "x", "-list", "l\n.lst"}))
            .Status(1)
            .Error("Fatal: A file name holds a line break: l\\n.lst\n")
            .AbsentAfter({kRunVia}),

        // No installation: one message, no tool, nothing written, status 3.
        Case("NoInstallation")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "m.c"}))
            .Variables({{"YVCPATH", ""}})
            .Status(3)
            .Error(kNoInstallation)
            .AbsentAfter({kRunVia}),
        Case("NoTempDirInTheIniFile")
            .Arguments(WithoutResultSteps({"-ip", "x", "-source", "m.c"}))
            .Files({{ini, "[DirLocations]\nBinDirectory={bin}\nPersonalityDir={pers}\n"}})
            .Status(3)
            .Error(UnusableTempDirMessage("the INI file {bin}{sep}{sep}ZAR.ini sets no TempDir "
                                          "in [DirLocations]"))
            .AbsentAfter({kRunVia, "YV{sep}ZAR{sep}temp{sep}_Tavklist.lst"}),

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

/// Besides the harness's placeholders, the cases write {usage} for the usage text and {zero}
/// for kZero.
TEST_P(HostileInput, Runs) {
    RunEndToEndCase(GetParam(), {{"{usage}", TavkUsageText()}, {"{zero}", kZero}});
}

INSTANTIATE_TEST_SUITE_P(Tavk, HostileInput, testing::ValuesIn(Cases()), EndToEndCaseName);

}  // namespace
