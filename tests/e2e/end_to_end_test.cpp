// Tavk seen from outside: each case runs the built tavk in a fresh installation of stand-in
// tools and checks its exit status, its two output streams and the tools it started.

#include <gtest/gtest.h>

#include "support/end_to_end.h"

namespace {

const std::string kUsage = TavkUsageText();
const char kBanner[] = "Tavk Utility 1.3 for Windows 95/98/NT/2K/XP\n";
const char kInitialising[] = "\nInitialising Tavk...\n\n";

/// The analyser's invocation for one source file: the run via file `runVia`, with its
/// lines as the analyser saw them, then `more` (the arguments of the entry's via line and
/// the files they name, in log form).
std::string AnalyserCall(const std::string& file, const std::string& viaLines,
                         const std::string& runVia = "{runvia}", const std::string& moreArguments = "",
                         const std::string& moreFiles = "") {
    return "[invocation]\nprogram=ZAR\ncwd={temp}\narg=-via" + runVia + "\narg=" + file + "\n" +
           moreArguments + "{env}file=" + runVia + "\n" + viaLines + moreFiles + "[end]\n";
}

/// One line of the run via file as the stand-in shows it.
std::string RunViaLine(const std::string& via) { return "line=-via \"" + via + "\"{cr}\n"; }

/// A via file line longer than any fixed line buffer, naming a nested via file at its end.
const std::string kLongViaLine = "-rem " + std::string(300, 'x') + " -via long.via\n";

// Until the result steps exist, the pipeline cases switch them off with -novudmir and
// -nokafnel, written before -ip so that each is followed by an argument.
const EndToEndCase kCases[] = {
    // The command line.
    {"NoArguments", {}, {}, {}, 1, "", kUsage, ""},
    {"ProductOnly", {"ZAR"}, {}, {}, 1, "", kUsage, ""},
    {"UnknownProduct", {"NOPE", "-ip", "x"}, {}, {}, 1, "", kUsage, ""},
    {"BannerOnce", {"ZAR", "-ver", "-ver", "-ip", "x"}, {}, {}, 0, kBanner,
     "FATAL ERROR: Cannot open file: \n", ""},
    {"ThreeArgumentsExamineNoOption", {"ZAR", "-ver"}, {}, {}, 0, "",
     "FATAL ERROR: Cannot open file: \n", ""},
    {"MissingListFile", {"ZAR", "-list", "missing.lst", "-ip", "x"}, {}, {}, 1, "",
     "Cannot open File: missing.lst\n", ""},
    {"MissingArgsFile", {"ZAR", "-args", "missing.txt", "-ip", "x"}, {}, {}, 1, "",
     "FATAL ERROR: Cannot open file: missing.txt\n", ""},

    // The two checks for missing inputs.
    {"NoIntegrationDefaultFailMessage", {"ZAR", "-source", "main.c", "-messages", "1"}, {}, {},
     0, "", "FATAL ERROR: Cannot open file: \n", ""},
    {"NoIntegrationEmptyFailMessage", {"ZAR", "-source", "main.c", "-failmessage", ""}, {}, {},
     2, "", "Fatal: No target Integration specified.\n", ""},
    {"NoSourceDefaultFailMessage", {"ZAR", "-ip", "x", "-messages", "1"}, {}, {}, 0, "",
     "FATAL ERROR: Cannot open file: \n", ""},
    {"NoSourceEmptyFailMessage", {"ZAR", "-ip", "x", "-failmessage", ""}, {}, {}, 2, "",
     "Fatal: No source file or file list specified.\n", ""},
    {"NoSourceOwnFailMessage", {"ZAR", "-ip", "x", "-failmessage", "Nothing to do"}, {}, {}, 0,
     "", "Nothing to do\n", ""},

    // The main path: one source file, no via file; the product named in lower case.
    {"SingleSource",
     {"zar", "-novudmir", "-nokafnel", "-messages", "-ip", "x", "-source", "main.c"},
     {{"main.c", "int main;\n"}},
     {},
     0,
     std::string(kInitialising) + "Analysing... main.c\n",
     "",
     AnalyserCall("main.c", ""),
     {},
     {"tmp{sep}_Tavk1ZAR.via"}},
    {"SilentWithoutMessages",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-source", "main.c"},
     {},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c", ""),
     {},
     {"tmp{sep}_Tavk1ZAR.via"}},
    {"ListOverridesSource",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-source", "main.c", "-list", "files.lst"},
     {{"files.lst", "a.c\r\n\r\n\"b file.c\"\n"}},
     {},
     0,
     "",
     "",
     AnalyserCall("b file.c", "") + AnalyserCall("a.c", "")},
    {"ListViaLinePassedToAnalyser",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-list", "files.lst"},
     {{"files.lst", "-via \"{root}{sep}proj.via\"\nb.c\n"}, {"proj.via", "-op out\n"}},
     {},
     0,
     "",
     "",
     AnalyserCall("b.c", "", "{runvia}", "arg=-via\narg={root}{sep}proj.via\n",
                  "file={root}{sep}proj.via\nline=-op out\n")},
    {"NoAnalyse",
     {"ZAR", "-novudmir", "-nokafnel", "-noanalyse", "-messages", "-ip", "x", "-source", "m.c"},
     {},
     {},
     0,
     kInitialising,
     "",
     "",
     {},
     {"tmp{sep}_Tavk1ZAR.via"}},
    {"ResetArgsDeletesArgsFile",
     {"ZAR", "-args", "args.txt", "-resetargs", "1"},
     {{"args.txt", "-ip x\n-source main.c\n-novudmir\n-nokafnel\n"}},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c", ""),
     {},
     {"args.txt", "tmp{sep}_Tavk1ZAR.via"}},

    {"InstallationFromRegistry",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-pversion", "5.0", "-source", "main.c"},
     {},
     {{"YVCPATH", ""}},
     0,
     "",
     "",
     AnalyserCall("main.c", ""),
     {},
     {},
     {},
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser\\4.0]\n"
     "\"Path\"=\"{root}{sep}old\"\n\n"
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser\\5.0]\n"
     "\"Path\"=\"{install}\"\n"},

    // The via scan and the run via file.
    {"ViaFilesLastFirst",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "{root}{sep}a.via", "-via",
      "{root}{sep}b.via", "-source", "main.c"},
     {{"a.via", "-rem nothing\n"}, {"b.via", "-rem nothing\n"}},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c", RunViaLine("{root}{sep}b.via") + RunViaLine("{root}{sep}a.via"))},
    {"NestedViaFilesAndCycle",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "{root}{sep}top.via", "-source",
      "main.c"},
     {{"top.via", "-VIA \"B.via\"\r\n-via \"b.via\"\r\n"},
      {"YV{sep}ZAR{sep}personality{sep}b.via", "  -via   c.via\n-via \"b.via\"\n"},
      {"YV{sep}ZAR{sep}personality{sep}c.via", "-rem x -via b.via\n"}},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c", RunViaLine("c.via") + RunViaLine("b.via") +
                                RunViaLine("{root}{sep}top.via"))},
    {"ViaNamesResolvedAgainstPersonalityDir",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "house.via", "-via", "gone.via",
      "-source", "main.c"},
     {{"YV{sep}ZAR{sep}personality{sep}house.via", "-via inner.via\n"},
      {"YV{sep}ZAR{sep}personality{sep}inner.via", kLongViaLine},
      {"YV{sep}ZAR{sep}personality{sep}long.via", "-rem end\n"}},
     {},
     0,
     "Cannot open: {pers}{sep}gone.via\n",
     "",
     AnalyserCall("main.c", RunViaLine("long.via") + RunViaLine("inner.via") +
                                RunViaLine("gone.via") + RunViaLine("house.via"))},
    {"PersonalityViaFileNotFollowed",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "setup.P_S", "-source", "main.c"},
     {{"YV{sep}ZAR{sep}personality{sep}setup.P_S", "-rem nothing\n-via other.via\n"}},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c", RunViaLine("setup.P_S"))},

    // The run via file's name: never written through something that exists.
    {"TmpWithTrailingSeparator",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-source", "main.c"},
     {},
     {{"TMP", "{tmp}{sep}"}},
     0,
     "",
     "",
     AnalyserCall("main.c", "")},
    {"TakenNamesSkipped",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-source", "main.c"},
     {{"tmp{sep}_Tavk1ZAR.via", "keep me\n"}, {"tmp{sep}_Tavk2", ""}},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c", "", "{tmp}{sep}_Tavk3ZAR.via"),
     {{"tmp{sep}_Tavk1ZAR.via", "keep me\n"}, {"tmp{sep}_Tavk2", ""}},
     {"tmp{sep}_Tavk3ZAR.via"}},
    {"LinksAtFreeNamesNotFollowed",
     {"ZAR", "-novudmir", "-nokafnel", "-ip", "x", "-via", "{root}{sep}a.via", "-source",
      "main.c"},
     {{"precious.txt", "precious\n"}, {"a.via", ""}},
     {},
     0,
     "",
     "",
     AnalyserCall("main.c", RunViaLine("{root}{sep}a.via"), "{tmp}{sep}_Tavk3ZAR.via"),
     {{"precious.txt", "precious\n"}},
     {"created.txt", "tmp{sep}_Tavk3ZAR.via"},
     {{"tmp{sep}_Tavk1ZAR.via", "{root}{sep}precious.txt"},
      {"tmp{sep}_Tavk2ZAR.via", "{root}{sep}created.txt"}}},

    // The analyser's status.
    {"AnalyserStopsTheRun",
     {"ZAR", "-novudmir", "-nokafnel", "-messages", "-ip", "x", "-list", "files.lst"},
     {{"files.lst", "a.c\nb.c\n"}},
     {{"TAVK_STANDIN_EXIT", "ZAR:99"}},
     99,
     std::string(kInitialising) + "Analysing... b.c\n",
     "",
     AnalyserCall("b.c", ""),
     {{"tmp{sep}_Tavk1ZAR.via", ""}}},
    {"OtherAnalyserStatusIgnored",
     {"ZAR", "-novudmir", "-nokafnel", "-messages", "-ip", "x", "-list", "files.lst"},
     {{"files.lst", "a.c\nb.c\n"}},
     {{"TAVK_STANDIN_EXIT", "ZAR:98/1"}},
     0,
     std::string(kInitialising) + "Analysing... b.c\nAnalysing... a.c\n",
     "",
     AnalyserCall("b.c", "") + AnalyserCall("a.c", ""),
     {},
     {"tmp{sep}_Tavk1ZAR.via"}},
};

class EndToEnd : public testing::TestWithParam<EndToEndCase> {};

TEST_P(EndToEnd, Runs) { RunEndToEndCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Tavk, EndToEnd, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EndToEndCase>& tested) {
                             return EndToEndCaseName(tested.param);
                         });

/// Cases above run again with -jobs: the same tools with the same environments, the same
/// output lines and status, whatever order the files' units end in.
std::vector<EndToEndCase> JobsCases() {
    return JobsVariants(std::vector<EndToEndCase>(std::begin(kCases), std::end(kCases)),
                        {"SingleSource", "ListOverridesSource",
                         "ListViaLinePassedToAnalyser", "NoAnalyse",
                         "NestedViaFilesAndCycle", "OtherAnalyserStatusIgnored"});
}

INSTANTIATE_TEST_SUITE_P(Jobs, EndToEnd, testing::ValuesIn(JobsCases()),
                         [](const testing::TestParamInfo<EndToEndCase>& tested) {
                             return EndToEndCaseName(tested.param);
                         });

}  // namespace
