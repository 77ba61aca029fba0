// Tavk over a kit installation with the real cppcheck: the sample project's planted bugs,
// the options that change what is found, and bad input.

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "environment/paths.h"
#include "gtest/gtest.h"
#include "kit/findings.h"
#include "kit_fixture.h"
#include "support/scoped_variable.h"

namespace fs = std::filesystem;

namespace {

const char kProjectVia[] = "-op \"@ROOT@/out\"\n-maxerrors 50\n";
const char kCoreVia[] = "-op \"@ROOT@/out/core\"\n-i \"@ROOT@/project/include\"\n";
const char kIoVia[] = "-op \"@ROOT@/out/io\"\n-i \"@ROOT@/project/include\"\n-d TRACE_LOADS\n";

const char kNullDereference[] = "project/src/core/main.c:14: [152 nullPointer]";
// Needs the include folder: the case whose core.via drops `-i` loses this finding, so the array
// bound comes from a header.
const char kOutOfBounds[] = "project/src/core/inventory.c:24: [33 arrayIndexOutOfBounds]";
const char kLeak[] = "project/src/core/inventory.c:34: [147 memleak]";
// The source name holds a blank, so every key, link and findings file name built from it must keep
// or encode that blank.
const char kUninitialised[] = "project/src/io/load items.c:12: [306 uninitvar]";
// Found only while TRACE_LOADS is defined: the case whose io.via lacks `-d TRACE_LOADS` lists
// every finding but this one.
const char kGuardedLeak[] = "project/src/io/load items.c:23: [147 memleak]";
// With both engines: the findings of the two merged, and those of one alone naming it.
const char kNullDereferenceBoth[] =
    "project/src/core/main.c:14: [152 nullPointer cppcheck, 2004 core.NullDereference clang]";
const char kOutOfBoundsCppcheck[] =
    "project/src/core/inventory.c:24: [33 arrayIndexOutOfBounds cppcheck]";
const char kLeakBoth[] =
    "project/src/core/inventory.c:34: [147 memleak cppcheck, 2080 unix.Malloc clang]";
// clang alone reports this leak. Its key still names the engine because both engines ran.
const char kHelperLeakClang[] = "project/src/core/inventory.c:51: [2080 unix.Malloc clang]";
// The string is split in two only to fit the line. The key is one string with clang's check id
// after number 2012.
const char kUninitialisedBoth[] =
    "project/src/io/load items.c:12: [306 uninitvar cppcheck, 2012 "
    "core.uninitialized.UndefReturn clang]";
const char kGuardedLeakBoth[] =
    "project/src/io/load items.c:23: [147 memleak cppcheck, 2080 unix.Malloc clang]";

// A file the case writes over the sample project before the run. path is relative to the kit root.
struct FixtureFile {
    std::string path;
    std::string content;
};

// One parameter of KitAnalysis. The expected findings are in the order warnings.txt lists them, so
// the run's order is checked too.
struct AnalysisCase {
    std::string name;
    std::vector<FixtureFile> files;  ///< written over the sample project (@ROOT@ filled in)
    // Environment variables set for the run, as name and value. The first "@ROOT@" in a value is
    // replaced by the kit root before it is set.
    std::vector<std::pair<std::string, std::string>> variables;
    std::vector<std::string> findings;  ///< warnings.txt as FindingKeys gives it
};

const AnalysisCase kAnalysisCases[] = {
    {"planted_bugs", {}, {},
     {kNullDereference, kOutOfBounds, kLeak, kUninitialised, kGuardedLeak}},
    {"nomsg_removes_a_number", {{"project/project.via", "-op \"@ROOT@/out\"\n-nomsg 147\n"}}, {},
     {kNullDereference, kOutOfBounds, kUninitialised}},
    {"only_keeps_a_number", {{"project/project.via", "-op \"@ROOT@/out\"\n-only 150-152\n"}}, {},
     {kNullDereference}},
    {"without_the_define_the_guarded_bug_is_not_found",
     {{"project/io.via", "-op \"@ROOT@/out/io\"\n-i \"@ROOT@/project/include\"\n"}}, {},
     {kNullDereference, kOutOfBounds, kLeak, kUninitialised}},
    {"maxerrors_caps_each_source", {{"project/project.via", "-op \"@ROOT@/out\"\n-maxerr 1\n"}},
     {}, {kNullDereference, kOutOfBounds, kUninitialised}},
    {"without_the_include_folder_the_bound_is_unknown",
     {{"project/core.via", "-op \"@ROOT@/out/core\"\n"}}, {},
     {kNullDereference, kLeak, kUninitialised, kGuardedLeak}},
    {"rc_file_through_its_path_variable", {{"rc/.zarrc", "* the user's defaults\n-nomsg 306\n"}},
     {{"ZARRCPATH", "@ROOT@/rc"}}, {kNullDereference, kOutOfBounds, kLeak, kGuardedLeak}},
    {"both_engines_list_each_defect_once", {}, {{"TAVK_KIT_ENGINES", "cppcheck,clang"}},
     {kNullDereferenceBoth, kOutOfBoundsCppcheck, kLeakBoth, kHelperLeakClang,
      kUninitialisedBoth, kGuardedLeakBoth}},
    {"clang_alone_names_no_engine", {}, {{"TAVK_KIT_ENGINES", "clang"}},
     {"project/src/core/main.c:14: [2004 core.NullDereference]",
      "project/src/core/inventory.c:34: [2080 unix.Malloc]",
      "project/src/core/inventory.c:51: [2080 unix.Malloc]",
      "project/src/io/load items.c:12: [2012 core.uninitialized.UndefReturn]",
      "project/src/io/load items.c:23: [2080 unix.Malloc]"}},
    {"nomsg_takes_one_engines_part_of_a_defect",
     {{"project/project.via", "-op \"@ROOT@/out\"\n-nomsg 2004,147\n"}},
     {{"TAVK_KIT_ENGINES", "cppcheck,clang"}},
     {"project/src/core/main.c:14: [152 nullPointer cppcheck]", kOutOfBoundsCppcheck,
      "project/src/core/inventory.c:34: [2080 unix.Malloc clang]", kHelperLeakClang,
      kUninitialisedBoth, "project/src/io/load items.c:23: [2080 unix.Malloc clang]"}},
};

// Runs one instance of ListsTheFindingsOfTheRun for each entry of kAnalysisCases.
class KitAnalysis : public testing::TestWithParam<AnalysisCase> {};

// Writes the case's files, sets its variables, runs Tavk on project.via and sources.lst, then
// compares warnings.txt with the expected keys in order.
TEST_P(KitAnalysis, ListsTheFindingsOfTheRun) {
    const AnalysisCase& c = GetParam();
    KitFixture kit("kit_analysis_" + c.name);
    // The files are written before the run so that overridden via and rc files replace the sample
    // project's own.
    for (const FixtureFile& file : c.files) kit.WriteFile(file.path, file.content);
    // The vector owns every ScopedVariable, so each one stays alive until the end of the test
    // rather than until the end of the loop pass.
    std::vector<std::unique_ptr<ScopedVariable>> variables;
    for (const auto& variable : c.variables) {
        std::string value = variable.second;
        const size_t root = value.find("@ROOT@");
        // 6 is the length of "@ROOT@". Only the first occurrence is replaced, which is enough for
        // the values used here.
        if (root != std::string::npos) value.replace(root, 6, kit.Root());
        variables.push_back(std::make_unique<ScopedVariable>(variable.first, value));
    }
    const KitFixture::Result result = kit.RunTavk(
        {"ZAR", "-ip", "test", "-via", kit.Path("project/project.via"), "-list", "sources.lst"});
    EXPECT_EQ(result.run.status, 0u) << result.error;
    EXPECT_EQ(kit.FindingKeys(ReadWholeFile(kit.Path("out/warnings.txt"))), c.findings)
        << result.output << result.error;
    // The analyser printed the same findings for the IDE, one diagnostic line each.
    std::vector<std::string> printed = kit.FindingKeys(result.output);
    // Only the count is compared, because the printed diagnostic lines differ in form from
    // warnings.txt even though FindingKeys extracts one key from each.
    EXPECT_EQ(printed.size(), c.findings.size()) << result.output;
}

// The name generator uses the case name as the test name. googletest requires these names to be
// unique and made only of letters, digits and underscores, which the case names keep.
INSTANTIATE_TEST_SUITE_P(Cases, KitAnalysis, testing::ValuesIn(kAnalysisCases),
                         [](const testing::TestParamInfo<AnalysisCase>& param) {
                             return param.param.name;
                         });

// The plain run must print where the listing is and write both the annotated pages and
// warnings.html that links to them.
TEST(KitRun, WritesTheAnnotatedSourcesAndTheListingPage) {
    KitFixture kit("kit_pages");
    const KitFixture::Result result = kit.RunTavk(
        {"ZAR", "-ip", "test", "-via", kit.Path("project/project.via"), "-list", "sources.lst"});
    ASSERT_EQ(result.run.status, 0u) << result.error;
    EXPECT_NE(result.output.find("Warning listing: " + kit.Path("out/warnings.txt")),
              std::string::npos);
    // Five findings across main.c, inventory.c and load items.c, matching the planted_bugs case.
    EXPECT_NE(result.output.find("5 finding(s) in 3 source file(s)"), std::string::npos);
    const std::string inventory = kit.Path("project/src/core/inventory.c");
    const std::string page = ReadWholeFile(AnnotatedSourceName(kit.Path("out/core"), inventory));
    // The annotated page holds the source text itself, here a line of inventory.c.
    EXPECT_NE(page.find("return total - shelves[SHELF_COUNT];"), std::string::npos);
    // The annotated page sits in out/core, so its link back to the listing goes up one folder.
    EXPECT_NE(page.find("href=\"../warnings.html\""), std::string::npos);
    const std::string listing = ReadWholeFile(kit.Path("out/warnings.html"));
    // The page name is the encoded source name (a blank becomes %20), a dash, the last 8
    // characters of OutputNameStem, and ".html". The fragment #L23 jumps to the guarded leak's
    // line.
    const std::string load = OutputNameStem(kit.Path("project/src/io/load items.c"));
    EXPECT_NE(listing.find("href=\"io/load%20items.c-" + load.substr(load.size() - 8) +
                           ".html#L23\""),
              std::string::npos);
}

/// The installation chooses both engines; a source whose header is missing stops clang but
/// not cppcheck: clang's first error is reported once, cppcheck's finding is listed, and the
/// run says an engine failed. The variable then chooses cppcheck alone for a run.
TEST(KitRun, TheInstallationsEnginesAndASourceOnlyOneEngineCanRead) {
    // The engines come from the [Kit] section appended to ZAR.ini in the kit's bin folder, not
    // from the environment.
    KitFixture kit("kit_engines");
    std::ofstream(kit.Bin() + "/ZAR.ini", std::ios::app) << "[Kit]\nEngines=cppcheck,clang\n";
    kit.WriteFile("project/broken.c",
                  "#include \"not_there.h\"\nint ratio(int n) { return n / 0; }\n");
    kit.WriteFile("project/broken.lst", "\"@ROOT@/project/broken.c\"\n");
    const std::vector<std::string> arguments = {
        "ZAR", "-ip", "test", "-via", kit.Path("project/project.via"), "-list", "broken.lst"};
    KitFixture::Result result = kit.RunTavk(arguments);
    const std::string error = "ZAR: clang cannot analyse '" + kit.Path("project/broken.c") +
                              "' (status 1): " + kit.Path("project/broken.c") +
                              ":1:10: fatal error: 'not_there.h' file not found";
    // Searching again from one past the first match must fail, so clang's error appears exactly
    // once in the error output.
    const size_t first = result.error.find(error);
    EXPECT_NE(first, std::string::npos) << result.error;
    EXPECT_EQ(result.error.find(error, first + 1), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("the findings of cppcheck alone were written"), std::string::npos)
        << result.error;
    EXPECT_EQ(kit.FindingKeys(ReadWholeFile(kit.Path("out/warnings.txt"))),
              std::vector<std::string>{"project/broken.c:2: [157 zerodiv cppcheck]"});
    // Run directly on the broken source, the analyser ends with status 3 when one of the chosen
    // engines could not analyse it.
    EXPECT_EQ(kit.RunKitProgram("ZAR", {"-op", kit.Path("out"), kit.Path("project/broken.c")})
                  .run.status,
              3u);

    // The variable overrides the ini file's choice for this second run. With one engine, no
    // "clang" text appears and the key names no engine.
    ScopedVariable alone("TAVK_KIT_ENGINES", "cppcheck");
    result = kit.RunTavk(arguments);
    EXPECT_EQ(result.run.status, 0u) << result.error;
    EXPECT_EQ(result.error.find("clang"), std::string::npos) << result.error;
    EXPECT_EQ(kit.FindingKeys(ReadWholeFile(kit.Path("out/warnings.txt"))),
              std::vector<std::string>{"project/broken.c:2: [157 zerodiv]"});
}

/// clang's path reaches the diagnostic lines as notes and the annotated source as numbered
/// steps under their lines.
TEST(KitRun, ThePathOfAClangFindingInTheOutputAndTheAnnotatedSource) {
    // Both engines run, so clang's path for the null dereference in main.c reaches the output and
    // the page.
    KitFixture kit("kit_path");
    ScopedVariable both("TAVK_KIT_ENGINES", "cppcheck,clang");
    const std::string main = kit.Path("project/src/core/main.c");
    const KitFixture::Result result = kit.RunTavk(
        {"ZAR", "-ip", "test", "-via", kit.Path("project/project.via"), "-list", "sources.lst"});
    ASSERT_EQ(result.run.status, 0u) << result.error;
    EXPECT_NE(result.output.find(main + ":8:5: note: (1) 'wanted' initialized to a null pointer "
                                        "value\n"),
              std::string::npos)
        << result.output;
    const std::string page = ReadWholeFile(AnnotatedSourceName(kit.Path("out/core"), main));
    const size_t line8 = page.find("id=\"L8\"");
    const size_t step = page.find("<b>(1)</b> &#39;wanted&#39; initialized to a null pointer");
    EXPECT_LT(line8, step);
    EXPECT_LT(step, page.find("id=\"L9\""));
}

// Two sources share the name main.c, so their findings files and pages must not overwrite one
// another, whatever the number of jobs.
TEST(KitRun, SameNamedSourcesKeepTheirOwnFindingsForEveryJobs) {
    KitFixture kit("kit_same_names");
    kit.WriteFile("project/src/main.c", "int main(void) { int *p = 0; return *p; }\n");
    kit.WriteFile("project/tools/main.c",
                  "#include <stdlib.h>\nint main(void) { char *t = malloc(9); return 0; }\n");
    kit.WriteFile("project/same.lst",
                  "\"@ROOT@/project/src/main.c\"\n\"@ROOT@/project/tools/main.c\"\n");
    // In run order, which is the list's order backwards.
    const std::vector<std::string> findings = {"project/tools/main.c:2: [147 memleak]",
                                               "project/src/main.c:1: [152 nullPointer]"};
    // Holds the first run's warnings.txt. Each later run must write exactly the same bytes, not
    // just the same keys.
    std::string first;
    // The runs use 1 and 2 jobs and "0".
    for (const char* jobs : {"1", "2", "0"}) {
        const KitFixture::Result result =
            kit.RunTavk({"ZAR", "-ip", "test", "-jobs", jobs, "-via",
                         kit.Path("project/project.via"), "-list", "same.lst"});
        ASSERT_EQ(result.run.status, 0u) << "-jobs " << jobs << ": " << result.error;
        const std::string listing = ReadWholeFile(kit.Path("out/warnings.txt"));
        EXPECT_EQ(kit.FindingKeys(listing), findings) << "-jobs " << jobs;
        if (first.empty()) first = listing;
        EXPECT_EQ(listing, first) << "-jobs " << jobs;
    }
    for (const char* source : {"project/src/main.c", "project/tools/main.c"}) {
        // Each page shows its source's full name in the heading, while the title shows only the
        // file name, which both sources share.
        const std::string page =
            ReadWholeFile(AnnotatedSourceName(kit.Path("out"), kit.Path(source)));
        EXPECT_NE(page.find("<h1>" + kit.Path(source) + "</h1>"), std::string::npos) << source;
        EXPECT_NE(page.find("<title>main.c (annotated source)</title>"), std::string::npos);
    }
}

// Both the analyser and kafnel.exe must work when the output folder's name is very long.
TEST(KitRun, OutputFolderOfAnyLength) {
    KitFixture kit("kit_long_output_folder");
    std::string deep = kit.Path("out");
    while (deep.size() < 1218) deep += "/" + std::string(60, 'd');
    const std::string main = kit.Path("project/src/core/main.c");
    ASSERT_EQ(kit.RunKitProgram("ZAR", {"-op", deep, main}).run.status, 0u);
    // The list file gives the output folder with its own `-op` line, followed by the quoted
    // source, so kafnel.exe finds the findings under the deep folder.
    const std::string list = kit.WriteFile("list.lst", "-op \"" + deep + "\"\n\"" + main + "\"\n");
    const KitFixture::Result result = kit.RunKitProgram("kafnel.exe", {"ZAR", "-list", list});
    EXPECT_EQ(result.run.status, 0u) << result.error;
    // main.c alone has the one null dereference.
    EXPECT_NE(result.output.find("1 finding(s) in 1 source file(s)"), std::string::npos)
        << result.output;
}

// ---- interruption

/// True when the process `pid` still runs (a zombie has ended).
bool StillRuns(const std::string& pid) {
    // The stat line is "pid (name) state ...". A missing file means the process has gone, so the
    // function returns false.
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    // The name in parentheses may itself hold ')' or blanks, so the last ')' is taken. The state
    // letter is two characters after it.
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

/// The names below `folder` that start with `prefix`, at any depth.
std::vector<std::string> NamesBelow(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    // recursive_directory_iterator throws if folder does not exist. Both callers pass folders a
    // run creates.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(entry.path().string());
    }
    return found;
}

// For each kind of interruption, the run must end with that kind's status, the engine and its own
// child must be gone, and no scratch files may stay in out.
TEST(KitInterruption, ReachesTheEngineAndEverythingItStarted) {
    const struct {
        Interruption interruption;
        uint32_t status;
    } cases[] = {{Interruption::kInterrupt, 130}, {Interruption::kTerminate, 143}};
    for (const auto& c : cases) {
        KitFixture kit("kit_interruption_" + std::to_string(c.status));
        // A stand-in engine that starts a child of its own (which ignores SIGINT, as
        // children started in the background by a shell do) and sleeps.
        const std::string engine = kit.WriteFile(
            "fakebin/cppcheck",
            "#!/bin/sh\nsleep 60 &\necho \"$$ $!\" >> \"@ROOT@/engines\"\n"
            "touch \"@ROOT@/running\"\nwait\n");
        // Replaces the permissions with owner read, write and execute, so the script can be run.
        fs::permissions(engine, fs::perms::owner_all);
        ScopedVariable path("PATH", kit.Path("fakebin") + ":/usr/bin:/bin");
        const KitFixture::Result result = kit.RunTavkInterrupted(
            {"ZAR", "-ip", "test", "-jobs", "2", "-via", kit.Path("project/project.via"), "-list",
             "sources.lst"},
            c.interruption, kit.Path("running"));
        EXPECT_TRUE(result.run.interrupted);
        EXPECT_EQ(result.run.status, c.status) << result.error;
        // Gives the signals time to reach every process before the pids are checked.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        std::istringstream engines(ReadWholeFile(kit.Path("engines")));
        int count = 0;
        // Reads the whitespace-separated pids; count grows once per pid.
        for (std::string pid; engines >> pid; ++count) {
            EXPECT_FALSE(StillRuns(pid)) << "process " << pid << " of an engine runs on";
        }
        // Each engine started writes at least two pids, so fewer than two means no engine ran
        // before the interruption.
        EXPECT_GE(count, 2) << "an engine and its child were recorded";
        // Names starting with ".tavk-" are the run's scratch files. An interrupted run must leave
        // none of them.
        EXPECT_EQ(NamesBelow(kit.Path("out"), ".tavk-"), std::vector<std::string>());
    }
}

// ---- bad input

TEST(KitBadInput, RelativeSourceThatDoesNotResolveFromTempDir) {
    // A relative source name is resolved from kit.Temp(). When that fails, the run still ends with
    // status 0 but says why and how to name the source, and writes no findings file.
    KitFixture kit("kit_relative_source");
    const KitFixture::Result result =
        kit.RunTavk({"ZAR", "-ip", "test", "-source", "src/core/main.c"});
    EXPECT_EQ(result.run.status, 0u);
    EXPECT_NE(result.error.find("cannot analyse 'src/core/main.c': no such file in " + kit.Temp()),
              std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find("give the source's full name"), std::string::npos);
    EXPECT_FALSE(fs::exists(FindingsFileName(kit.Temp(), kit.Temp() + "/src/core/main.c")));
}

TEST(KitBadInput, SourceThatIsAFolder) {
    KitFixture kit("kit_folder_source");
    // A folder given as the source is refused with status 1.
    const KitFixture::Result result = kit.RunKitProgram("ZAR", {kit.Path("project/src")});
    EXPECT_EQ(result.run.status, 1u);
    EXPECT_NE(result.error.find("it is a folder, not a source file"), std::string::npos)
        << result.error;
}

TEST(KitBadInput, SourceThatCannotBeRead) {
    KitFixture kit("kit_unreadable_source");
    const std::string source = kit.Path("project/src/core/main.c");
    // If the file can still be opened (the root user reads every file), the test is skipped
    // because the refusal cannot be shown.
    fs::permissions(source, fs::perms::none);
    if (std::ifstream(source).is_open()) GTEST_SKIP() << "this user reads every file";
    const KitFixture::Result result = kit.RunKitProgram("ZAR", {source});
    // These are EXPECT checks, not ASSERT checks, so the permissions are always restored at the
    // end even when a check fails.
    EXPECT_EQ(result.run.status, 1u);
    EXPECT_EQ(result.error, "ZAR: cannot analyse '" + source +
                                "': it cannot be read (check its permissions)\n");
    fs::permissions(source, fs::perms::owner_all);
}

TEST(KitBadInput, ViaFileThatCannotBeOpened) {
    KitFixture kit("kit_missing_via");
    const KitFixture::Result result = kit.RunKitProgram(
        "ZAR", {"-via" + kit.Path("nosuch.via"), kit.Path("project/src/core/main.c")});
    EXPECT_EQ(result.run.status, 2u);
    EXPECT_NE(result.error.find("Unable to open " + kit.Path("nosuch.via")), std::string::npos);
    EXPECT_NE(result.error.find("the options could not be read; nothing was analysed"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(FindingsFileName(kit.Temp(), kit.Path("project/src/core/main.c"))));
}

TEST(KitBadInput, OptionsWithBadValues) {
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"-maxerrors", "ten"}, "bad value 'ten' for -maxerrors"},
        {{"-maxerrors", "-3"}, "bad value '-3' for -maxerrors"},
        {{"-nomsg", "leak"}, "bad value 'leak' for -nomsg"},
        {{"-only"}, "Argument expected after only"},
        {{"-classpath", "x"}, "unknown option for ZAR: -classpath"},
        {{"-d", ""}, "-d needs a name (-d NAME or -d NAME=VALUE); '' has none"},
        {{"-d", "=1"}, "-d needs a name (-d NAME or -d NAME=VALUE); '=1' has none"},
    };
    KitFixture kit("kit_bad_values");
    for (const auto& c : cases) {
        // The source comes first and the option words last, so `-only` has no word after it and
        // must report the missing argument.
        std::vector<std::string> words = {kit.Path("project/src/core/main.c")};
        words.insert(words.end(), c.words.begin(), c.words.end());
        // Every bad value ends the run with status 2 and writes no findings file.
        const KitFixture::Result result = kit.RunKitProgram("ZAR", words);
        EXPECT_EQ(result.run.status, 2u) << c.message;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        EXPECT_FALSE(fs::exists(FindingsFileName(kit.Temp(), words[0]))) << c.message;
    }
}

TEST(KitBadInput, OutputFolderThatCannotBeWritten) {
    KitFixture kit("kit_read_only_output");
    std::string folder = kit.Path("read-only");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // The root user can write even into the read-only folder. /proc is used then, as a folder that
    // even root cannot write into.
    if (std::ofstream(folder + "/probe").is_open()) folder = "/proc";  // root writes anywhere
    const KitFixture::Result result =
        kit.RunKitProgram("ZAR", {"-op", folder, kit.Path("project/src/core/main.c")});
    EXPECT_EQ(result.run.status, 2u);
    EXPECT_NE(result.error.find("ZAR: cannot write into the folder '" + folder + "': "),
              std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find("; nothing was analysed\n"), std::string::npos);
    // No mention of an engine shows that the folder was refused before any engine was started.
    EXPECT_EQ(result.error.find("engine"), std::string::npos) << result.error;
    fs::permissions(kit.Path("read-only"), fs::perms::owner_all);
}

TEST(KitBadInput, OptionTheKitDoesNotActOnIsNamedOnce) {
    KitFixture kit("kit_unused_option");
    const KitFixture::Result result = kit.RunKitProgram(
        "ZAR", {"-align", "4", kit.Path("project/src/core/main.c"), "-metrics", "-align", "8"});
    EXPECT_EQ(result.run.status, 0u);
    EXPECT_EQ(result.error, "ZAR: note: the kit accepts but does not act on -align, -metrics\n");
}

TEST(KitBadInput, MissingAndDamagedFindingsFilesWhenTheListingIsWritten) {
    KitFixture kit("kit_damaged_findings");
    const std::string good = kit.Path("project/src/core/main.c");
    ASSERT_EQ(kit.RunKitProgram("ZAR", {good}).run.status, 0u);
    // The findings file for /x/cut.c has its header and one finding but no end line. It is written
    // where the later checks against kit.Temp() look for findings files.
    kit.WriteFile("YV/ZAR/temp/" + FileNamePart(FindingsFileName("", "/x/cut.c")),
                  "# Tavk kit findings 1\n/x/cut.c\t3\t1\t147\tmemleak\terror\tMemory leak: p\n");
    const std::string list = kit.WriteFile(
        "list.lst", "\n\"" + good + "\"\n\n\"/x/never analysed.c\"\n\n\"/x/cut.c\"\n");
    const KitFixture::Result result =
        kit.RunKitProgram("kafnel.exe", {"ZAR", "-via", kit.Path("none.via"), "-list", list});
    // A via file that does not open ends this first run with status 2.
    EXPECT_EQ(result.run.status, 2u) << "the run via file does not open";
    const KitFixture::Result listed = kit.RunKitProgram("kafnel.exe", {"ZAR", "-list", list});
    // Without a via file, the listing is still written but the run ends with status 1. The good
    // source's finding is listed, and the missing file is also reported in warnings.html.
    EXPECT_EQ(listed.run.status, 1u);
    EXPECT_NE(listed.error.find(FindingsFileName(kit.Temp(), "/x/never analysed.c") +
                                "' is missing or unreadable"),
              std::string::npos)
        << listed.error;
    EXPECT_NE(listed.error.find(FindingsFileName(kit.Temp(), "/x/cut.c") +
                                "' is damaged: it ends before its end line"),
              std::string::npos);
    EXPECT_EQ(kit.FindingKeys(ReadWholeFile(kit.Temp() + "/warnings.txt")),
              std::vector<std::string>{kNullDereference});
    EXPECT_NE(ReadWholeFile(kit.Temp() + "/warnings.html").find("is missing or unreadable"),
              std::string::npos);
}

/// How a test makes an input of the kit endless, blocking or too large.
enum class BadInputKind { kLinkToDevZero, kFifo, kFolder, kSparse };

// Makes an input that is endless (a link to /dev/zero), that blocks on opening (a FIFO with no
// writer), that is a folder, or that is sparse and oversized. The sparse file starts with a valid
// findings header, so only its size can reject it.
void MakeBadInput(BadInputKind kind, const std::string& path) {
    switch (kind) {
        case BadInputKind::kLinkToDevZero: fs::create_symlink("/dev/zero", path); break;
        // A failing ASSERT inside a void helper returns only from MakeBadInput, so the caller goes
        // on and its later checks fail instead.
        case BadInputKind::kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path; break;
        case BadInputKind::kFolder: fs::create_directories(path); break;
        case BadInputKind::kSparse:
            std::ofstream(path) << "# Tavk kit findings 1\n";
            // The size is 300 × 1024 × 1024 = 314572800 bytes, above the 256 MiB limit.
            // resize_file extends the file without writing the data.
            fs::resize_file(path, 300ull * 1024 * 1024);
            break;
    }
}

// Each bad input must be refused by name, with the expected status, before the run times out.
TEST(KitBadInput, EndlessBlockingAndHugeInputsAreRefusedByName) {
    enum Input { kSource, kForcedInclude, kFindingsFile, kRunListFile };
    const char kForced[] =
        "ZAR: the forced include '@' is not a regular file; nothing was analysed";
    const std::string kFindings = "kafnel.exe: the findings file '@' ";
    const std::string kRunList = "kafnel.exe: cannot read the run list file '@': it ";
    const struct {
        Input input;
        BadInputKind kind;
        std::string message;  ///< "@" stands for the file's name
        uint32_t status;
    } cases[] = {
        {kSource, BadInputKind::kFifo, "ZAR: cannot analyse '@': it is not a regular file", 1},
        {kForcedInclude, BadInputKind::kLinkToDevZero, kForced, 2},
        {kForcedInclude, BadInputKind::kFifo, kForced, 2},
        {kForcedInclude, BadInputKind::kFolder, kForced, 2},
        {kFindingsFile, BadInputKind::kLinkToDevZero, kFindings + "is not a regular file", 1},
        {kFindingsFile, BadInputKind::kFifo, kFindings + "is not a regular file", 1},
        {kFindingsFile, BadInputKind::kFolder, kFindings + "is not a regular file", 1},
        {kFindingsFile, BadInputKind::kSparse, kFindings + "is larger than 256 MiB", 1},
        {kRunListFile, BadInputKind::kLinkToDevZero, kRunList + "is not a regular file", 1},
        {kRunListFile, BadInputKind::kFifo, kRunList + "is not a regular file", 1},
        {kRunListFile, BadInputKind::kSparse, kRunList + "is larger than 256 MiB", 1},
    };
    // This source is never analysed; only its findings file name is used, which MakeBadInput turns
    // into the bad input.
    const std::string source = "/x/main.c";
    int index = 0;
    for (const auto& c : cases) {
        KitFixture kit("kit_bad_input_" + std::to_string(index++));
        const std::string main = kit.Path("project/src/core/main.c");
        KitFixture::Result result;
        std::string bad;
        if (c.input == kSource) {
            bad = kit.Path("project/src/pipe.c");
            MakeBadInput(c.kind, bad);
            result = kit.RunKitProgram("ZAR", {bad}, 30000);
        } else if (c.input == kForcedInclude) {
            bad = kit.Path("forced.h");
            MakeBadInput(c.kind, bad);
            result = kit.RunKitProgram("ZAR", {"-fi", bad, main}, 30000);
            EXPECT_FALSE(fs::exists(FindingsFileName(kit.Temp(), main))) << bad;
        } else if (c.input == kFindingsFile) {
            bad = FindingsFileName(kit.Temp(), source);
            MakeBadInput(c.kind, bad);
            const std::string list = kit.WriteFile("list.lst", "\n\"" + source + "\"\n");
            result = kit.RunKitProgram("kafnel.exe", {"ZAR", "-list", list}, 30000);
            // One bad findings file does not stop kafnel.exe from writing warnings.txt.
            EXPECT_TRUE(fs::exists(kit.Temp() + "/warnings.txt")) << "the rest is listed";
        } else {
            bad = kit.Path("list.lst");
            MakeBadInput(c.kind, bad);
            result = kit.RunKitProgram("kafnel.exe", {"ZAR", "-list", bad}, 30000);
        }
        EXPECT_FALSE(result.run.timedOut) << bad;
        EXPECT_EQ(result.run.status, c.status) << bad << ": " << result.error;
        std::string message = c.message;
        // The file's name replaces the first "@" in the expected message.
        message.replace(message.find('@'), 1, bad);
        EXPECT_NE(result.error.find(message), std::string::npos) << result.error;
    }
}

TEST(KitBadInput, DamagedRunListFileWritesNoListing) {
    KitFixture kit("kit_damaged_run_list");
    const std::string list = kit.WriteFile("list.lst", "\nmain.c without quotes\n");
    const KitFixture::Result result = kit.RunKitProgram("kafnel.exe", {"ZAR", "-list", list});
    EXPECT_EQ(result.run.status, 1u);
    EXPECT_NE(result.error.find("line 2 should be a source name in quotes"), std::string::npos);
    EXPECT_FALSE(fs::exists(kit.Temp() + "/warnings.txt"));
}

TEST(KitBadInput, SourceNamesWithBlanksQuotesAndShellCharacters) {
    KitFixture kit("kit_odd_names");
    const std::string main = ReadWholeFile(kit.Path("project/src/core/main.c"));
    // Through Tavk: a name it can quote (it does not escape double quotes).
    const std::string odd = kit.WriteFile("project/src/it's $HOME; (a) & b`c`.c", main);
    const KitFixture::Result result = kit.RunTavk({"ZAR", "-ip", "test", "-source", odd});
    EXPECT_EQ(result.run.status, 0u) << result.error;
    EXPECT_EQ(kit.FindingKeys(ReadWholeFile(kit.Temp() + "/warnings.txt")),
              std::vector<std::string>{"project/src/it's $HOME; (a) & b`c`.c:14: [152 nullPointer]"});
    EXPECT_TRUE(fs::exists(AnnotatedSourceName(kit.Temp(), odd)));
    // To the analyser directly: the engine opens no name with a double quote, which is said.
    const std::string quoted = kit.WriteFile("project/src/say \"hi\".c", main);
    // A double quote in the name is refused with status 1 before the engine runs, so no findings
    // file is written.
    const KitFixture::Result direct = kit.RunKitProgram("ZAR", {quoted});
    EXPECT_EQ(direct.run.status, 1u);
    EXPECT_EQ(direct.error, "ZAR: cannot analyse '" + quoted + "': the engine cannot open a file "
                            "whose name holds a double quote; rename it\n");
    EXPECT_FALSE(fs::exists(FindingsFileName(kit.Temp(), quoted)));
}

TEST(KitBadInput, EngineMissingEndsTheRunWithStatus99) {
    KitFixture kit("kit_no_engine");
    ScopedVariable path("PATH", kit.Path("empty"));
    const KitFixture::Result result = kit.RunTavk(
        {"ZAR", "-ip", "test", "-via", kit.Path("project/project.via"), "-list", "sources.lst"});
    EXPECT_EQ(result.run.status, 99u);
    const std::string message = "ZAR: the analysis engine cppcheck is not on the PATH; install "
                                "it (on Debian: apt-get install cppcheck); no source can be "
                                "analysed\n";
    // Status 99 makes Tavk stop after the first source, so the message appears just once and no
    // listing is written.
    EXPECT_EQ(result.error, message) << "one message: Tavk ended after the first source";
    EXPECT_FALSE(fs::exists(kit.Path("out/warnings.txt")));
    // The run via file stays after status 99: in the scratch folder, not the system's /tmp.
    EXPECT_EQ(NamesBelow(kit.Path("tmp"), "_Tavk").size(), 1u);
}

}  // namespace

// ---- showing the pages

namespace {

/// Waits up to five seconds for `path`, which a program Tavk did not wait for writes.
bool AppearsSoon(const std::string& path) {
    // Up to 50 sleeps of 0.1 s each, about five seconds in all. Sleeping by running /bin/sleep
    // keeps the loop to the kit's own run helper.
    for (int i = 0; i < 50 && !fs::exists(path); ++i) {
        RunCaptured("/bin/sleep", {"0.1"}, ".", "/dev/null", "/dev/null");
    }
    return fs::exists(path);
}

TEST(KitShow, MessageBrowserOpensTheListingWithXdgOpen) {
    KitFixture kit("kit_message_browser");
    const std::string opener =
        kit.WriteFile("fakebin/xdg-open", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/opened\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    ScopedVariable path("PATH", kit.Path("fakebin") + ":/usr/bin:/bin");
    const KitFixture::Result result = kit.RunTavk({"ZAR", "-ip", "test", "-msgbrowser", "-via",
                                                   kit.Path("project/project.via"), "-list",
                                                   "sources.lst"});
    EXPECT_EQ(result.run.status, 0u) << result.error;
    ASSERT_TRUE(AppearsSoon(kit.Path("fakebin/opened")));
    // xdg-open receives exactly one argument, the listing's full name.
    EXPECT_EQ(ReadWholeFile(kit.Path("fakebin/opened")), kit.Path("out/warnings.html") + "\n");
    EXPECT_TRUE(fs::exists(kit.Path("out/warnings.txt")));
    // Tavk starts no vudmir.exe here: the message browser writes the pages the listing links.
    EXPECT_TRUE(fs::exists(AnnotatedSourceName(kit.Path("out/core"),
                                               kit.Path("project/src/core/main.c"))));
    EXPECT_TRUE(fs::exists(AnnotatedSourceName(kit.Path("out/io"),
                                               kit.Path("project/src/io/load items.c"))));
}

TEST(KitShow, DisplayWithoutXdgOpenPrintsWhereTheFileIs) {
    KitFixture kit("kit_display");
    fs::create_directories(kit.Path("nobrowser"));
    // PATH holds only an empty folder, so there is no xdg-open to find.
    ScopedVariable path("PATH", kit.Path("nobrowser"));
    const std::string page = kit.WriteFile("page.html", "<p>x</p>\n");
    const KitFixture::Result result =
        kit.RunTavk({"ZAR", "-ip", "test", "-noanalyse", "-novudmir", "-nokafnel", "-display",
                     "-output", page, "-source", "a.c"});
    EXPECT_EQ(result.run.status, 0u) << result.error;
    // Without xdg-open, `-display` prints where the page is and still ends with status 0.
    EXPECT_EQ(result.output, "Open " + page + " in a browser (no xdg-open here to open it).\n");
}

}  // namespace
