// Tavk given what it must survive: empty, binary, huge, oddly ended and misplaced files, deep
// chains and cycles of files naming files, a broken installation or temporary folder, odd
// product names and variables, tools that crash or stop the run, and interruption while a
// tool runs. Each case states the messages and the status, and which files are left.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/captured_run.h"
#include "support/end_to_end.h"

namespace {

const std::string kRunVia = "tmp{sep}_Tavk1ZAR.via";
const std::string kNoOption = "-novudmir";  // written before -ip; the result steps stay off
const char kDefaultFailMessage[] = "FATAL ERROR: Cannot open file: ";

/// The analyser's invocation for one source file; `viaLines` are the run via file's lines as
/// the stand-in shows them, `moreArguments` what the entry's via line adds.
std::string AnalyserCall(const std::string& file, const std::string& viaLines = "",
                         const std::string& moreArguments = "") {
    return "[invocation]\nprogram=ZAR\ncwd={temp}\narg=-via{runvia}\narg=" + file + "\n" +
           moreArguments + "{env}file={runvia}\n" + viaLines + "[end]\n";
}

std::string RunViaLine(const std::string& via) { return "line=-via \"" + via + "\"{cr}\n"; }

/// The command line of a run without result steps: the product, the two switches that turn
/// them off, then `rest`.
std::vector<std::string> Arguments(const std::vector<std::string>& rest) {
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
    return "[invocation]\nprogram=kafnel.exe\ncwd={temp}\narg=ZAR\narg=-via\narg={runvia}\n"
           "arg=-list\narg={temp}{sep}_Tavklist.lst\n{env}file={runvia}\n"
           "file={temp}{sep}_Tavklist.lst\n" + listLines + "[end]\n";
}
const std::string kProduct300(300, 'Z');

std::vector<EndToEndCase> Cases() {
    const std::string ini = "YV{sep}ZAR{sep}bin{sep}ZAR.ini";
    const std::string iniBadTemp =
        "[DirLocations]\nBinDirectory={bin}\nTempDir={root}{sep}plain{sep}temp\n"
        "PersonalityDir={pers}\n";
    return {
        // Empty files: nothing to read is no error.
        {"EmptyArgsFile", {"ZAR", "-args", "empty.txt", "-ip", "x"}, {{"empty.txt", ""}}, {}, 0,
         "", std::string(kDefaultFailMessage) + "\n", ""},
        {"EmptyListFile", Arguments({"-ip", "x", "-list", "empty.lst"}), {{"empty.lst", ""}}, {},
         0, "", "", "", {}, {kRunVia}},
        {"EmptyViaFile", Arguments({"-ip", "x", "-via", "{root}{sep}empty.via", "-source", "m.c"}),
         {{"empty.via", ""}}, {}, 0, "", "", AnalyserCall("m.c", RunViaLine("{root}{sep}empty.via")),
         {}, {kRunVia}},

        // Zero and invalid bytes are text like any other; a zero byte ends a name.
        {"ArgsFileWithZeroAndInvalidBytes", {"ZAR", "-args", "args.txt"},
         {{"args.txt", Bytes("\xff\xfe-ip x\n-source ma\0in.c\n-via \x80\xff.via\n-novudmir\n"
                             "\x01-nokafnel\n")}},
         {}, 0, "Cannot open: {pers}{sep}\x80\xff.via\n", "",
         AnalyserCall("ma", RunViaLine("\x80\xff.via")), {}, {kRunVia}},
        {"ListFileWithZeroAndInvalidBytes", Arguments({"-ip", "x", "-list", "files.lst"}),
         {{"files.lst", Bytes("\xe9t\xe9.c\nab\0cd.c\n\0\n")}}, {}, 0, "", "",
         AnalyserCall("ab") + AnalyserCall("\xe9t\xe9.c"), {}, {kRunVia}},

        // A line of a mebibyte is read whole and does no harm.
        {"MebibyteLines", Arguments({"-args", "args.txt", "-list", "files.lst"}),
         {{"args.txt", "-rem " + kMiB + "\n-ip x\n"},
          {"files.lst", "-via " + kMiB + "\n-via \"{root}{sep}p.via\"\nmain.c\n"},
          {"p.via", "-rem " + kMiB + "\n-op out\n"}},
         {}, 0, "", "",
         AnalyserCall("main.c",
                      "file={root}{sep}p.via\nline=-rem " + kMiB +
                          "\nline=-op out\n",
                      "arg=-via\narg={root}{sep}p.via\n")},
        {"MebibyteViaLineOnTheCommandLine",
         Arguments({"-ip", "x", "-via", "big.via", "-source", "m.c"}),
         {{Pers("big.via"), "-rem " + kMiB + " -via \"inner.via\"\n"}, {Pers("inner.via"), ""}},
         {}, 0, "", "", AnalyserCall("m.c", RunViaLine("inner.via") + RunViaLine("big.via"))},

        // A carriage return alone ends no line: the file is one line.
        {"CarriageReturnOnlyArgsFile", {"ZAR", "-args", "args.txt"},
         {{"args.txt", "-ip x\r-source main.c\r"}}, {}, 0, "",
         std::string(kDefaultFailMessage) + "\n", ""},
        {"CarriageReturnOnlyListFile", Arguments({"-ip", "x", "-list", "files.lst"}),
         {{"files.lst", "a.c\rb.c\r"}}, {}, 0, "", "", AnalyserCall("a.c\\x0Db.c"), {}, {kRunVia}},

        // A directory where a file is expected cannot be opened, on every platform.
        {"ArgsFileIsADirectory", {"ZAR", "-args", "adir", "-ip", "x"}, {{"adir{sep}keep", ""}},
         {}, 1, "", std::string(kDefaultFailMessage) + "adir\n", ""},
        {"ListFileIsADirectory", Arguments({"-ip", "x", "-list", "ldir"}), {{"ldir{sep}keep", ""}},
         {}, 1, "", "Cannot open File: ldir\n", ""},
        {"ViaFileIsADirectory",
         Arguments({"-ip", "x", "-via", "{root}{sep}vdir", "-list", "files.lst"}),
         {{"vdir{sep}keep", ""}, {"files.lst", "-via \"vdir\"\nm.c\n"}}, {}, 0,
         "Cannot open: {root}{sep}vdir\n", "",
         AnalyserCall("m.c", RunViaLine("{root}{sep}vdir") + "file.missing=vdir\n",
                      "arg=-via\narg=vdir\n"),
         {},
         {kRunVia}},

        // A file that cannot be read, as root too: its folder is a plain file.
        {"ArgsFileUnreadable", {"ZAR", "-args", "plain{sep}args.txt", "-ip", "x"},
         {{"plain", "a file\n"}}, {}, 1, "",
         std::string(kDefaultFailMessage) + "plain{sep}args.txt\n", ""},
        {"ListFileUnreadable", Arguments({"-ip", "x", "-list", "plain{sep}files.lst"}),
         {{"plain", "a file\n"}}, {}, 1, "", "Cannot open File: plain{sep}files.lst\n", ""},
        {"ViaFileUnreadable",
         Arguments({"-ip", "x", "-via", "{root}{sep}plain{sep}gone.via", "-source", "m.c"}),
         {{"plain", "a file\n"}}, {}, 0, "Cannot open: {root}{sep}plain{sep}gone.via\n", "",
         AnalyserCall("m.c", RunViaLine("{root}{sep}plain{sep}gone.via")), {}, {kRunVia}},

        // Deep chains end, without running out of stack or open files.
        {"ChainOf2000ArgsFiles", {"ZAR", "-args", "a0.txt"}, ArgsChain(2000), {}, 0, "", "",
         AnalyserCall("main.c"), {}, {kRunVia}},
        {"ChainOf2000ViaFiles", Arguments({"-ip", "x", "-via", "v0.via", "-source", "m.c"}),
         ViaChain(2000), {}, 0, "", "", AnalyserCall("m.c", ViaChainLines(2000)), {}, {kRunVia}},
        {"ViaGraphWithCycles", Arguments({"-ip", "x", "-via", "a.via", "-source", "m.c"}),
         {{Pers("a.via"), "-via b.via\n-via \"c.via\"\n-VIA \"A.via\"\n"},
          {Pers("b.via"), "-via a.via\n-via c.via\n"},
          {Pers("c.via"), "-via c.via\n-via a.via\n-via b.via\n-via d.via\n"},
          {Pers("d.via"), "-via b.via\n-via d.via\n"}},
         {}, 0, "", "",
         AnalyserCall("m.c", RunViaLine("d.via") + RunViaLine("c.via") + RunViaLine("b.via") +
                                 RunViaLine("a.via")),
         {}, {kRunVia}},

        // A broken installation or temporary folder.
        {"InstallationMissing", Arguments({"-ip", "x", "-source", "m.c"}), {},
         {{"YVCPATH", "{root}{sep}nowhere"}}, 3, "",
         "Fatal: The installation of ZAR in {root}{sep}nowhere has no usable TempDir: the INI "
         "file {root}{sep}nowhere{sep}bin{sep}{sep}ZAR.ini cannot be read.\nIts INI file must "
         "set TempDir, BinDirectory and PersonalityDir in [DirLocations] to absolute folder "
         "paths.\n",
         "", {}, {kRunVia}},
        {"TmpIsAFile", {"ZAR", "-noanalyse", "-novudmir", "-nokafnel", "-ip", "x", "-source", "m.c"},
         {{"afile", "keep\n"}}, {{"TMP", "{root}{sep}afile"}, {"TMPDIR", "{root}{sep}afile"}}, 0,
         "", "", "", {{"afile", "keep\n"}}},
        {"TempDirBelowAFile", Arguments({"-ip", "x", "-source", "m.c"}),
         {{ini, iniBadTemp}, {"plain", "a file\n"}}, {}, 3, "",
         UnusableTempDirMessage("TempDir in the INI file {bin}{sep}{sep}ZAR.ini names "
                                "{root}{sep}plain{sep}temp, which is not an existing folder"),
         "", {{"plain", "a file\n"}}, {kRunVia}},

        // Product names that name no product, and a huge variable.
        {"ProductOfOneCharacter", {"Z", "-ip", "x", "-source", "m.c"}, {}, {}, 1, "",
         "{usage}", ""},
        {"ProductOf300Characters", {kProduct300, "-ip", "x", "-source", "m.c"}, {}, {}, 1, "",
         "{usage}", ""},
        {"HugeEnvironmentVariable", Arguments({"-ip", "x", "-source", "m.c"}), {},
         {{"TAVK_HUGE", std::string(100 * 1024, 'v')}}, 0, "", "", AnalyserCall("m.c"), {},
         {kRunVia}},

        // What is not a regular file cannot be opened: a device would be read without end.
        {"ArgsFileIsADevice", {"ZAR", "-args", "{zero}", "-ip", "x"}, {}, {}, 1, "",
         std::string(kDefaultFailMessage) + "{zero}\n", ""},
        {"ListFileIsADevice", Arguments({"-ip", "x", "-list", "{zero}"}), {}, {}, 1, "",
         "Cannot open File: {zero}\n", ""},
        {"ViaFileIsADevice", Arguments({"-ip", "x", "-via", "{zero}", "-source", "m.c"}), {}, {},
         0, "Cannot open: {zero}\n", "", AnalyserCall("m.c", RunViaLine("{zero}")), {},
         {kRunVia}},
        {"ListFileIsALinkToADevice", Arguments({"-ip", "x", "-list", "z.lst"}), {}, {}, 1, "",
         "Cannot open File: z.lst\n", "", {}, {}, {{"z.lst", "{zero}"}}},
        {"RegistryFileIsADevice", Arguments({"-ip", "x", "-source", "m.c"}), {},
         {{"YVCPATH", ""}, {"TAVK_REGISTRY", "{zero}"}}, 3, "", kNoInstallation, "", {},
         {kRunVia}},

        // A line past 16 MiB is refused with the file's name; the file then counts as one
        // that cannot be read.
        {"ListFileLineTooLong", Arguments({"-ip", "x", "-list", "files.lst"}),
         {{"files.lst", "a.c\n" + kOverLimit + "\nb.c\n"}}, {}, 1, "",
         "Error: line too long in 'files.lst'\n", "", {}, {kRunVia}},
        {"ArgsFileLineTooLong", {"ZAR", "-args", "args.txt"},
         {{"args.txt", "-ip x\n-source m.c\n-rem " + kOverLimit + "\n"}}, {}, 1, "",
         "Error: line too long in 'args.txt'\n", ""},
        {"ViaFileLineTooLong", Arguments({"-ip", "x", "-via", "big.via", "-source", "m.c"}),
         {{Pers("big.via"), "-via \"inner.via\"\n-rem " + kOverLimit + "\n-via \"lost.via\"\n"},
          {Pers("inner.via"), ""}},
         {}, 0, "", "Error: line too long in '{pers}{sep}big.via'\n",
         AnalyserCall("m.c", RunViaLine("inner.via") + RunViaLine("big.via")), {}, {kRunVia}},

        // Args files nested deeper than any stack would allow.
        {"ChainOf20000ArgsFiles", {"ZAR", "-args", "a0.txt"}, ArgsChain(20000), {}, 0, "", "",
         AnalyserCall("main.c"), {}, {kRunVia}},

        // What the run list file names is what the tools receive: a name ends at a zero byte.
        {"ZeroBytesInTheRunListFile", {"ZAR", "-noanalyse", "-novudmir", "-ip", "x", "-list",
                                       "files.lst"},
         {{"files.lst", Bytes("ab\0cd.c\n\0\n")}}, {}, 0, "", "",
         ListingCall("line={cr}\nline=\"ab\"{cr}\n"),
         {{"YV{sep}ZAR{sep}temp{sep}_Tavklist.lst", "{eol}\"ab\"{eol}"}}, {kRunVia}},

        // A line break in a file name would write lines of its own into the files tavk writes.
        {"SourceNameWithALineFeed", Arguments({"-ip", "x", "-source", "evil\n-op /etc\nx.c"}),
         {}, {}, 1, "", "Fatal: A file name holds a line break: evil\\n-op /etc\\nx.c\n", "",
         {}, {kRunVia}},
        {"ViaNameWithACarriageReturn",
         Arguments({"-ip", "x", "-via", "a\rb.via", "-source", "m.c"}), {}, {}, 1, "",
         "Fatal: A file name holds a line break: a\\rb.via\n", "", {}, {kRunVia}},
        {"ListNameWithALineFeed", Arguments({"-ip", "x", "-list", "l\n.lst"}), {}, {}, 1, "",
         "Fatal: A file name holds a line break: l\\n.lst\n", "", {}, {kRunVia}},

        // No installation: one message, no tool, nothing written, status 3.
        {"NoInstallation", Arguments({"-ip", "x", "-source", "m.c"}), {}, {{"YVCPATH", ""}}, 3,
         "", kNoInstallation, "", {}, {kRunVia}},
        {"NoTempDirInTheIniFile", Arguments({"-ip", "x", "-source", "m.c"}),
         {{ini, "[DirLocations]\nBinDirectory={bin}\nPersonalityDir={pers}\n"}}, {}, 3, "",
         UnusableTempDirMessage("the INI file {bin}{sep}{sep}ZAR.ini sets no TempDir in "
                                "[DirLocations]"),
         "", {}, {kRunVia, "YV{sep}ZAR{sep}temp{sep}_Tavklist.lst"}},

        // Tools that misbehave.
        {"AnalyserCrashes", Arguments({"-ip", "x", "-list", "files.lst"}),
         {{"files.lst", "a.c\nb.c\n"}}, {{"TAVK_STANDIN_CRASH", "ZAR:1"}}, 0, "", "",
         AnalyserCall("b.c") + AnalyserCall("a.c"), {}, {kRunVia}},
        {"AnalyserStopsAtTheSecondOfThree",
         Arguments({"-messages", "-ip", "x", "-list", "files.lst"}),
         {{"files.lst", "a.c\nb.c\nc.c\n"}}, {{"TAVK_STANDIN_EXIT", "ZAR:0/99/0"}}, 99,
         "\nInitialising Tavk...\n\nAnalysing... c.c\nAnalysing... b.c\n", "",
         AnalyserCall("c.c") + AnalyserCall("b.c"), {{kRunVia, ""}}},
        {"AnalyserClosesItsOutput", Arguments({"-messages", "-ip", "x", "-source", "m.c"}), {},
         {{"TAVK_STANDIN_CLOSE_STDOUT", "ZAR:1"}}, 0,
         "\nInitialising Tavk...\n\nAnalysing... m.c\n", "", AnalyserCall("m.c"), {}, {kRunVia}},

        // Names with the shell's special characters reach the tool as one argument each.
        {"ShellCharactersInNames", Arguments({"-ip", "x", "-list", "files.lst"}),
         {{"files.lst", "a;b&c|d$e`f'g' h.c\n$(echo x) > y.c\n"}}, {}, 0, "", "",
         AnalyserCall("$(echo x) > y.c") + AnalyserCall("a;b&c|d$e`f'g' h.c"), {}, {kRunVia}},

        // Interruption while the analyser runs: the run via file goes, the status tells why.
        {"InterruptedWhileAnalysing", Arguments({"-ip", "x", "-source", "m.c"}), {},
         {{"TAVK_STANDIN_SLEEP", "ZAR:4000"}}, 130, "", "", AnalyserCall("m.c"), {}, {kRunVia},
         {}, "", Interruption::kInterrupt},
        {"TerminatedWhileAnalysing", Arguments({"-ip", "x", "-source", "m.c"}), {},
         {{"TAVK_STANDIN_SLEEP", "ZAR:4000"}}, 143, "", "", AnalyserCall("m.c"), {}, {kRunVia},
         {}, "", Interruption::kTerminate},
    };
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

class HostileInput : public testing::TestWithParam<EndToEndCase> {};

/// Besides the harness's placeholders, the cases write {usage} for the usage text and {zero}
/// for kZero.
TEST_P(HostileInput, Runs) {
    EndToEndCase testCase = GetParam();
    Replace(testCase.error, "{usage}", TavkUsageText());
    for (std::string* text : {&testCase.output, &testCase.error, &testCase.invocations}) {
        Replace(*text, "{zero}", kZero);
    }
    for (std::string& argument : testCase.arguments) Replace(argument, "{zero}", kZero);
    for (CaseVariable& variable : testCase.variables) Replace(variable.value, "{zero}", kZero);
    for (CaseLink& link : testCase.links) Replace(link.target, "{zero}", kZero);
    RunEndToEndCase(testCase);
}

INSTANTIATE_TEST_SUITE_P(Tavk, HostileInput, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<EndToEndCase>& tested) {
                             return EndToEndCaseName(tested.param);
                         });

}  // namespace
