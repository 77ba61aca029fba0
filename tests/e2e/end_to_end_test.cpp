// Tavk seen from outside: each case runs the built tavk in a fresh installation of stand-in
// tools and checks its exit status, its two output streams and the tools it started.

#include <gtest/gtest.h>

#include "support/end_to_end.h"

namespace {

// Expected error text for a command line that gives no usable product or too few arguments. Most
// of those cases end with status 1. It is built during static initialisation, before the table
// below uses it.
const std::string kUsage = TavkUsageText();
// Written to standard output once per run. The BannerOnce case passes -ver twice and expects this
// text only a single time.
const char kBanner[] = "Tavk Utility 1.3 for Windows 95/98/NT/2K/XP\n";

/// A via file line longer than any fixed line buffer, naming a nested via file at its end.
const std::string kLongViaLine = "-rem " + std::string(300, 'x') + " -via long.via\n";

// The cases here are about the run up to the analyser: they switch the result steps off with
// -novudmir and -nokafnel, written before -ip so that each is followed by an argument.
const EndToEndCase kCases[] = {
    // The command line.
    Case("NoArguments").Status(1).Error(kUsage),
    Case("ProductOnly").Arguments({"ZAR"}).Status(1).Error(kUsage),
    Case("UnknownProduct").Arguments({"NOPE", "-ip", "x"}).Status(1).Error(kUsage),
    Case("BannerOnce")
        .Arguments({"ZAR", "-ver", "-ver", "-ip", "x"})
        .Output(kBanner)
        .Error("FATAL ERROR: Cannot open file: \n"),
    Case("ThreeArgumentsExamineNoOption")
        .Arguments({"ZAR", "-ver"})
        .Error("FATAL ERROR: Cannot open file: \n"),
    Case("MissingListFile")
        .Arguments({"ZAR", "-list", "missing.lst", "-ip", "x"})
        .Status(1)
        .Error("Cannot open File: missing.lst\n"),
    Case("MissingArgsFile")
        .Arguments({"ZAR", "-args", "missing.txt", "-ip", "x"})
        .Status(1)
        .Error("FATAL ERROR: Cannot open file: missing.txt\n"),

    // The two checks for missing inputs.
    Case("NoIntegrationDefaultFailMessage")
        .Arguments({"ZAR", "-source", "main.c", "-messages", "1"})
        .Error("FATAL ERROR: Cannot open file: \n"),
    Case("NoIntegrationEmptyFailMessage")
        .Arguments({"ZAR", "-source", "main.c", "-failmessage", ""})
        .Status(2)
        .Error("Fatal: No target Integration specified.\n"),
    Case("NoSourceDefaultFailMessage")
        .Arguments({"ZAR", "-ip", "x", "-messages", "1"})
        .Error("FATAL ERROR: Cannot open file: \n"),
    // The README's example of the default failure message: -ip is written last and still
    // has its argument, and the run ends 0.
    Case("ReadmeNoSource").Arguments({"ZAR", "-ip", "vc6"}).Error("FATAL ERROR: Cannot open file: \n"),
    Case("NoSourceEmptyFailMessage")
        .Arguments({"ZAR", "-ip", "x", "-failmessage", ""})
        .Status(2)
        .Error("Fatal: No source file or file list specified.\n"),
    Case("NoSourceOwnFailMessage")
        .Arguments({"ZAR", "-ip", "x", "-failmessage", "Nothing to do"})
        .Error("Nothing to do\n"),

    // The main path: one source file, no via file; the product named in lower case.
    Case("SingleSource")
        .Arguments({"zar", "-novudmir", "-nokafnel", "-messages", "-ip", "x", "-source", "main.c"})
        .Files({{"main.c", "int main;\n"}})
        .Output(std::string(kInitialising) + "Analysing... main.c\n")
        .Invocations(AnalyserCall("main.c", ""))
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
    Case("SilentWithoutMessages")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-source", "main.c"})
        .Invocations(AnalyserCall("main.c", ""))
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
    Case("ListOverridesSource")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-source", "main.c", "-list",
                    "files.lst"})
        .Files({{"files.lst", "a.c\r\n\r\n\"b file.c\"\n"}})
        .Invocations(AnalyserCall("b file.c", "") + AnalyserCall("a.c", "")),
    Case("ListViaLinePassedToAnalyser")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-list", "files.lst"})
        .Files({{"files.lst", "-via \"{root}{sep}proj.via\"\nb.c\n"}, {"proj.via", "-op out\n"}})
        .Invocations(AnalyserCall("b.c", "", "arg=-via\narg={root}{sep}proj.via\n",
                                  "file={root}{sep}proj.via\nline=-op out\n")),
    Case("NoAnalyse")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-noanalyse", "-messages", "-ip", "x",
                    "-source", "m.c"})
        .Output(kInitialising)
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
    Case("ResetArgsDeletesArgsFile")
        .Arguments({"ZAR", "-args", "args.txt", "-resetargs", "1"})
        .Files({{"args.txt", "-ip x\n-source main.c\n-novudmir\n-nokafnel\n"}})
        .Invocations(AnalyserCall("main.c", ""))
        .AbsentAfter({"args.txt", "tmp{sep}_Tavk1ZAR.via"}),

    Case("InstallationFromRegistry")
        .Arguments(
            {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-pversion", "5.0", "-source", "main.c"})
        .Variables({{"YVCPATH", ""}})
        .Invocations(AnalyserCall("main.c", ""))
        .Registry("Windows Registry Editor Version 5.00\n\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser\\4.0]\n"
                  "\"Path\"=\"{root}{sep}old\"\n\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser\\5.0]\n"
                  "\"Path\"=\"{install}\"\n"),

    // The via scan and the run via file.
    Case("ViaFilesLastFirst")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "{root}{sep}a.via", "-via",
                    "{root}{sep}b.via", "-source", "main.c"})
        .Files({{"a.via", "-rem nothing\n"}, {"b.via", "-rem nothing\n"}})
        .Invocations(AnalyserCall("main.c",
                                  RunViaLine("{root}{sep}b.via") + RunViaLine("{root}{sep}a.via"))),
    Case("NestedViaFilesAndCycle")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "{root}{sep}top.via",
                    "-source", "main.c"})
        .Files({{"top.via", "-VIA \"B.via\"\r\n-via \"b.via\"\r\n"},
                {"YV{sep}ZAR{sep}personality{sep}b.via", "  -via   c.via\n-via \"b.via\"\n"},
                {"YV{sep}ZAR{sep}personality{sep}c.via", "-rem x -via b.via\n"}})
        .Invocations(AnalyserCall("main.c", RunViaLine("c.via") + RunViaLine("b.via") +
                                                RunViaLine("{root}{sep}top.via"))),
    Case("ViaNamesResolvedAgainstPersonalityDir")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "house.via", "-via",
                    "gone.via", "-source", "main.c"})
        .Files({{"YV{sep}ZAR{sep}personality{sep}house.via", "-via inner.via\n"},
                {"YV{sep}ZAR{sep}personality{sep}inner.via", kLongViaLine},
                {"YV{sep}ZAR{sep}personality{sep}long.via", "-rem end\n"}})
        .Output("Cannot open: {pers}{sep}gone.via\n")
        .Invocations(AnalyserCall("main.c", RunViaLine("long.via") + RunViaLine("inner.via") +
                                                RunViaLine("gone.via") + RunViaLine("house.via"))),
    Case("PersonalityViaFileNotFollowed")
        .Arguments(
            {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "setup.P_S", "-source", "main.c"})
        .Files({{"YV{sep}ZAR{sep}personality{sep}setup.P_S", "-rem nothing\n-via other.via\n"}})
        .Invocations(AnalyserCall("main.c", RunViaLine("setup.P_S"))),

    // The run via file's name: never written through something that exists.
    Case("TmpWithTrailingSeparator")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-source", "main.c"})
        .Variables({{"TMP", "{tmp}{sep}"}})
        .Invocations(AnalyserCall("main.c", "")),
    Case("TakenNamesSkipped")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-source", "main.c"})
        .Files({{"tmp{sep}_Tavk1ZAR.via", "keep me\n"}, {"tmp{sep}_Tavk2", ""}})
        .Invocations(AnalyserCall("main.c", "", "", "", "{tmp}{sep}_Tavk3ZAR.via"))
        .FilesAfter({{"tmp{sep}_Tavk1ZAR.via", "keep me\n"}, {"tmp{sep}_Tavk2", ""}})
        .AbsentAfter({"tmp{sep}_Tavk3ZAR.via"}),
    Case("LinksAtFreeNamesNotFollowed")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "{root}{sep}a.via",
                    "-source", "main.c"})
        .Files({{"precious.txt", "precious\n"}, {"a.via", ""}})
        .Invocations(AnalyserCall("main.c", RunViaLine("{root}{sep}a.via"), "", "",
                                  "{tmp}{sep}_Tavk3ZAR.via"))
        .FilesAfter({{"precious.txt", "precious\n"}})
        .AbsentAfter({"created.txt", "tmp{sep}_Tavk3ZAR.via"})
        .Links({{"tmp{sep}_Tavk1ZAR.via", "{root}{sep}precious.txt"},
                {"tmp{sep}_Tavk2ZAR.via", "{root}{sep}created.txt"}}),

    // The analyser's status.
    Case("AnalyserStopsTheRun")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-messages", "-ip", "x", "-list", "files.lst"})
        .Files({{"files.lst", "a.c\nb.c\n"}})
        .Variables({{"TAVK_STANDIN_EXIT", "ZAR:99"}})
        .Status(99)
        .Output(std::string(kInitialising) + "Analysing... b.c\n")
        .Invocations(AnalyserCall("b.c", ""))
        .FilesAfter({{"tmp{sep}_Tavk1ZAR.via", ""}}),
    Case("OtherAnalyserStatusIgnored")
        .Arguments({"ZAR", "-novudmir", "-nokafnel", "-messages", "-ip", "x", "-list", "files.lst"})
        .Files({{"files.lst", "a.c\nb.c\n"}})
        .Variables({{"TAVK_STANDIN_EXIT", "ZAR:98/1"}})
        .Output(std::string(kInitialising) + "Analysing... b.c\nAnalysing... a.c\n")
        .Invocations(AnalyserCall("b.c", "") + AnalyserCall("a.c", ""))
        .AbsentAfter({"tmp{sep}_Tavk1ZAR.via"}),
};

class EndToEnd : public testing::TestWithParam<EndToEndCase> {};

// Run via names, from the table: an existing _Tavk1ZAR.via and a plain _Tavk2 make the run use
// _Tavk3ZAR.via and leave both earlier files untouched. Links at the first two names are skipped
// in the same way, so neither precious.txt nor created.txt is written through.
TEST_P(EndToEnd, Runs) { RunEndToEndCase(GetParam()); }

// Analyser status, from the table: -list with a.c then b.c analyses b.c first. When the analyser
// exits with 99, the run stops after that first file with status 99 and leaves the run via file
// behind; the rule used in OtherAnalyserStatusIgnored lets both files run and the run via file is
// removed.
INSTANTIATE_TEST_SUITE_P(Tavk, EndToEnd, testing::ValuesIn(kCases), EndToEndCaseName);

/// Cases above run again with -jobs: the same tools with the same environments, the same
/// output lines and status, whatever order the files' units end in.
std::vector<EndToEndCase> JobsCases() {
    // Hands JobsVariants a copy of the whole table together with the names of the six cases to
    // repeat under -jobs.
    return JobsVariants(std::vector<EndToEndCase>(std::begin(kCases), std::end(kCases)),
                        {"SingleSource", "ListOverridesSource",
                         "ListViaLinePassedToAnalyser", "NoAnalyse",
                         "NestedViaFilesAndCycle", "OtherAnalyserStatusIgnored"});
}

// JobsCases() runs when this instantiation is registered during static initialisation. kCases is
// defined earlier in this file and is therefore already built. The Jobs prefix keeps these
// instance names apart from the Tavk ones.
INSTANTIATE_TEST_SUITE_P(Jobs, EndToEnd, testing::ValuesIn(JobsCases()), EndToEndCaseName);

}  // namespace
