// The built tavkproject over compilation databases, with the built Tavk, the kit's programs
// and the real cppcheck: the shapes a build writes, bad databases, the SARIF log checked by
// the SARIF validators, and the googletest sources through CMake's database against
// cppcheck's own reading of that database.

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gtest/gtest.h"
#include "kit/engine_cache.h"
#include "kit/findings.h"
#include "kit/kit_files.h"
#include "kit_fixture.h"
#include "support/scoped_variable.h"

namespace fs = std::filesystem;

namespace {

/// A kit installation of both products (each fixture points its variable at its own) and
/// the sample project in {root}/project.
class ProjectFixture {
public:
    // zar_ takes `name` and zoded_ takes `name` with "_cxx" appended, so the two installations get
    // different names. Kit, Path and Run use only zar_, whose root is also tavkproject's working
    // folder.
    explicit ProjectFixture(const std::string& name)
        : zar_(name, "ZAR"), zoded_(name + "_cxx", "ZODED") {}
    const KitFixture& Kit() const { return zar_; }
    std::string Path(const std::string& relative) const { return zar_.Path(relative); }

    KitFixture::Result Run(const std::vector<std::string>& arguments) const {
        KitFixture::Result result;
        const std::string capture = Path("capture.");
        // fs::absolute resolves "tavkproject" against the test process's current folder, so the
        // tests must run where the built program is. Relative names in `arguments` resolve against
        // zar_'s root, the working folder given here.
        result.run = RunCaptured(fs::absolute("tavkproject").string(), arguments, zar_.Root(),
                                 capture + "out", capture + "err", 600000);
        result.output = ReadWholeFile(capture + "out");
        result.error = ReadWholeFile(capture + "err");
        // EXPECT rather than ASSERT: googletest's ASSERT macros need a function returning void,
        // and returning the result lets the caller's own status checks still report.
        EXPECT_TRUE(result.run.started && !result.run.timedOut);
        return result;
    }

private:
    KitFixture zar_;
    KitFixture zoded_;
};

// Comparing sorted copies ignores the order in which findings were written, while repeated lines
// still count.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Counts newline characters, so a last line without a newline is not counted. The number of SARIF
// results is compared with this count.
size_t CountLines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Keys in the form FindingKeys gives them from a listing: the path under the scratch root, the
// line, then the message number and check id in brackets.
const char kMain[] = "project/src/core/main.c:14: [152 nullPointer]";
const char kIndex[] = "project/src/core/inventory.c:24: [33 arrayIndexOutOfBounds]";
const char kLeak[] = "project/src/core/inventory.c:34: [147 memleak]";
const char kUninit[] = "project/src/io/load items.c:12: [306 uninitvar]";
const char kTraceLeak[] = "project/src/io/load items.c:23: [147 memleak]";  // TRACE_LOADS only
const char kCxxLeak[] = "project/extra/leak.cpp:3: [147 memleak]";
const char kVersion[] = "project/extra/version.c:4: [38 bufferAccessOutOfBounds]";

/// Sources beside the sample project: a C++ leak, a copy whose overflow shows only when
/// VERSION is the text "5.66", and an assembly file.
void WriteExtraSources(const KitFixture& kit) {
    kit.WriteFile("project/extra/leak.cpp", "int main() {\n    int* p = new int(4);\n"
                                            "    return *p;\n}\n");
    kit.WriteFile("project/extra/version.c",
                  "#include <string.h>\nint f(void) {\n    char b[4];\n"
                  "    strcpy(b, VERSION);\n    return b[0];\n}\n");
    kit.WriteFile("project/extra/start.S", ".globl _start\n_start:\n");
}

struct ShapeCase {
    const char* name;
    const char* database;  ///< with @ROOT@ for the scratch root
    std::vector<std::string> findings;
    const char* output;  ///< a line tavkproject prints, or empty
};

TEST(ProjectEndToEnd, DatabaseShapesGiveOneListingOfTheWholeProject) {
    // In the first case the second entry's folder is project/src, so its include and its quoted
    // file with a space are relative to that folder, and -DTRACE_LOADS adds kTraceLeak. The second
    // case names that source without the define, so kTraceLeak is absent. The repeated case gives
    // equal settings in command form and in arguments form.
    const ShapeCase cases[] = {
        {"command form: quoting, relative folders and files",
         R"([{"directory": "@ROOT@/project", "file": "src/core/main.c",
              "command": "cc -Iinclude -O2 -o main.o -c src/core/main.c"},
             {"directory": "@ROOT@/project/src", "file": "io/load items.c",
              "command": "cc -I../include -DTRACE_LOADS -c 'io/load items.c'"}])",
         {kMain, kUninit, kTraceLeak}, "2 C and 0 C++ source(s) in 2 via group(s)"},
        {"arguments form; a define without its effect",
         R"([{"directory": "@ROOT@/project/src/io", "file": "load items.c",
              "arguments": ["cc", "-I", "../../include", "-c", "load items.c"]},
             {"directory": "@ROOT@/project", "file": "@ROOT@/project/src/core/inventory.c",
              "arguments": ["cc", "-Iinclude", "src/core/inventory.c"]}])",
         {kUninit, kIndex, kLeak}, ""},
        {"a quoted define value reaches the engine whole",
         R"([{"directory": "@ROOT@/project/extra", "file": "version.c",
              "command": "cc -DVERSION=\\\"5.66\\\" -c version.c"}])",
         {kVersion}, ""},
        {"an assembly entry is skipped and counted",
         R"([{"directory": "@ROOT@/project", "file": "extra/start.S", "command": "cc -c extra/start.S"},
             {"directory": "@ROOT@/project", "file": "src/core/main.c", "command": "cc -c src/core/main.c"}])",
         {kMain}, "1 entry(ies) skipped: no C or C++ source"},
        {"a repeated entry is analysed once",
         R"([{"directory": "@ROOT@/project", "file": "src/core/main.c", "command": "cc -c src/core/main.c"},
             {"directory": "@ROOT@/project", "file": "src/core/main.c", "arguments": ["cc", "src/core/main.c"]}])",
         {kMain}, "1 repeated entry(ies) analysed once"},
        {"C and C++ in one listing",
         R"([{"directory": "@ROOT@/project", "file": "extra/leak.cpp", "command": "c++ -std=c++17 -c extra/leak.cpp"},
             {"directory": "@ROOT@/project", "file": "src/core/main.c", "command": "cc -Iinclude -c src/core/main.c"}])",
         {kCxxLeak, kMain}, "1 C and 1 C++ source(s) in 2 via group(s)"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFixture project("project_shapes");
        WriteExtraSources(project.Kit());
        const std::string database = project.Kit().WriteFile("compile_commands.json", c.database);
        const KitFixture::Result run = project.Run({"-o", "out", database});
        // A failed ASSERT leaves the whole test, so once one shape's run fails the later shapes do
        // not run.
        ASSERT_EQ(run.run.status, 0u) << run.error;
        const std::string listing = ReadWholeFile(project.Path("out/warnings.txt"));
        EXPECT_EQ(Sorted(project.Kit().FindingKeys(listing)), Sorted(c.findings)) << listing;
        EXPECT_EQ(Sorted(project.Kit().FindingKeys(run.output)), Sorted(c.findings))
            << "each finding is printed as it is found:\n" << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;

        // With a null callback and exceptions turned off, text that is not JSON gives a discarded
        // value instead of throwing.
        const nlohmann::json log = nlohmann::json::parse(
            ReadWholeFile(project.Path("out/warnings.sarif")), nullptr, false);
        ASSERT_FALSE(log.is_discarded());
        EXPECT_EQ(log["runs"][0]["results"].size(), CountLines(listing));
        EXPECT_TRUE(fs::exists(project.Path("out/warnings.html")));
    }
}

// Given only the database, tavkproject writes into tavk-report in its working folder. Plain Tavk,
// given the via file and list file left there, must then list the same findings: kMain, kUninit
// and kTraceLeak.
TEST(ProjectEndToEnd, TheListAndViaFilesRunTheSameAnalysisWithPlainTavk) {
    ProjectFixture project("project_rerun");
    const std::string database = project.Kit().WriteFile(
        "compile_commands.json",
        R"([{"directory": "@ROOT@/project", "file": "src/core/main.c", "command": "cc -c src/core/main.c"},
            {"directory": "@ROOT@/project", "file": "src/io/load items.c",
             "command": "cc -Iinclude -DTRACE_LOADS -c 'src/io/load items.c'"}])");
    const KitFixture::Result first = project.Run({database});  // into ./tavk-report
    ASSERT_EQ(first.run.status, 0u) << first.error;
    const std::string folder = project.Path("tavk-report");
    const std::string listing = ReadWholeFile(folder + "/warnings.txt");
    ASSERT_EQ(CountLines(listing), 3u) << listing;

    // Removed so that the listing read afterwards can only be the one this Tavk run writes.
    fs::remove(folder + "/warnings.txt");
    // Both sources are C, so rerunning only the ZAR product's files covers all three findings.
    const KitFixture::Result again = project.Kit().RunTavk(
        {"ZAR", "-ip", "ide", "-via", folder + "/project.via", "-list", folder + "/zar.lst"});
    ASSERT_EQ(again.run.status, 0u) << again.error;
    // Tavk lists the sources in its run's order, tavkproject in the database's.
    EXPECT_EQ(Sorted(project.Kit().FindingKeys(ReadWholeFile(folder + "/warnings.txt"))),
              Sorted(project.Kit().FindingKeys(listing)));
}

/// The engine's cache folders under `folder` (each via group has its output folder).
size_t CacheFolders(const std::string& folder) {
    // recursive_directory_iterator throws for a folder that does not exist. Every entry at any
    // depth named EngineCacheName() counts once.
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        count += entry.path().filename() == EngineCacheName() ? 1 : 0;
    }
    return count;
}

// main.c without -Iinclude and inventory.c with it differ in settings, so they form two via
// groups, and each leaves a cache in the cached run. The -nocache run must write the same listing
// text and no cache at all.
TEST(ProjectEndToEnd, NoCacheListsTheSameWithoutTheEnginesCache) {
    ProjectFixture project("project_nocache");
    const std::string database = project.Kit().WriteFile(
        "compile_commands.json",
        R"([{"directory": "@ROOT@/project", "file": "src/core/main.c", "command": "cc -c src/core/main.c"},
            {"directory": "@ROOT@/project", "file": "src/core/inventory.c",
             "command": "cc -Iinclude -c src/core/inventory.c"}])");
    const KitFixture::Result cached = project.Run({"-o", "cached", database});
    const KitFixture::Result uncached = project.Run({"-nocache", "-o", "uncached", database});
    ASSERT_EQ(cached.run.status, 0u) << cached.error;
    ASSERT_EQ(uncached.run.status, 0u) << uncached.error;
    const std::string listing = ReadWholeFile(project.Path("cached/warnings.txt"));
    EXPECT_EQ(Sorted(project.Kit().FindingKeys(listing)), Sorted({kMain, kIndex, kLeak}));
    // The whole text is compared, so the order of the lines must match as well.
    EXPECT_EQ(ReadWholeFile(project.Path("uncached/warnings.txt")), listing);
    EXPECT_EQ(CacheFolders(project.Path("cached")), 2u) << "two via groups, a cache each";
    EXPECT_EQ(CacheFolders(project.Path("uncached")), 0u);
}

struct BadCase {
    const char* name;
    const char* database;  ///< its text, or null for none
    const char* message;
};

// Each refusal must exit with status 1, name the problem, say nothing was written, and leave no
// output folder. A folder given as the database is refused as missing or unreadable too.
TEST(ProjectEndToEnd, BadDatabasesEndWithStatusOneAndWriteNothing) {
    // Entries are numbered from 1, and a good first entry does not hide a bad second one. A
    // database holding only an assembly entry is refused, while beside a C source such an entry is
    // only counted as skipped.
    const BadCase cases[] = {
        {"missing", nullptr, "is missing or unreadable"},
        {"not JSON", "[{\"directory\": \"/p\",", "it is not JSON"},
        {"not a list", "{}", "it is not a list of compile entries"},
        {"no directory", R"([{"file": "a.c", "command": "cc a.c"}])",
         "entry 1: it has no \"directory\""},
        {"no file",
         R"([{"directory": "@ROOT@/project", "file": "src/core/main.c", "command": "cc"},
             {"directory": "@ROOT@/project", "command": "cc a.c"}])",
         "entry 2: it has no \"file\""},
        {"open quote", R"([{"directory": "/p", "file": "a.c", "command": "cc 'a.c"}])",
         "leaves a quote open"},
        {"no C or C++ source",
         R"([{"directory": "@ROOT@/project", "file": "start.S", "command": "cc -c start.S"}])",
         "names no C or C++ source"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFixture project("project_bad");
        const std::string database =
            c.database == nullptr ? project.Path("none.json")
                                  : project.Kit().WriteFile("db.json", c.database);
        // Because the output is nested as out/report, the check below fails even if only the
        // parent folder was made.
        const KitFixture::Result run = project.Run({"-o", "out/report", database});
        EXPECT_EQ(run.run.status, 1u);
        EXPECT_NE(run.error.find("tavkproject: cannot use the compilation database"),
                  std::string::npos)
            << run.error;
        EXPECT_NE(run.error.find(c.message), std::string::npos) << run.error;
        EXPECT_NE(run.error.find("nothing was written"), std::string::npos) << run.error;
        EXPECT_FALSE(fs::exists(project.Path("out"))) << "something was written";
    }
    // The sample project's folder exists on disk but is no database file.
    ProjectFixture project("project_bad_folder");
    const KitFixture::Result folder = project.Run({project.Path("project")});
    EXPECT_EQ(folder.run.status, 1u);
    EXPECT_NE(folder.error.find("is missing or unreadable"), std::string::npos) << folder.error;
}

// YVCPATH names a folder that is never created, so no ZAR installation is found. The run must give
// status 3, a message naming the product and the folder, and write nothing.
TEST(ProjectEndToEnd, AMissingKitEndsWithStatusThreeAndWritesNothing) {
    ProjectFixture project("project_no_kit");
    const std::string database = project.Kit().WriteFile(
        "db.json", R"([{"directory": "@ROOT@/project", "file": "src/core/main.c",
                        "command": "cc -c src/core/main.c"}])");
    ScopedVariable nowhere("YVCPATH", project.Path("nowhere"));
    const KitFixture::Result run = project.Run({"-o", "out", database});
    EXPECT_EQ(run.run.status, 3u);
    EXPECT_NE(run.error.find("no kit installation for ZAR in '" + project.Path("nowhere") +
                             "' (named by YVCPATH); nothing was written"),
              std::string::npos)
        << run.error;
    EXPECT_FALSE(fs::exists(project.Path("out")));
}

// Each unusable command line must exit with status 2, print its problem after "tavkproject: ", and
// print the usage. An empty -o value counts as a missing one, and -nocache takes no "=value" form.
TEST(ProjectEndToEnd, ACommandLineItCannotUseEndsWithStatusTwoAndTheUsage) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{}, "no compilation database was named"},
        {{"-x", "db.json"}, "unknown option '-x'"},
        {{"-jobs", "two", "db.json"}, "-jobs needs a whole number, not 'two'"},
        {{"db.json", "-o"}, "-o needs a value"},
        {{"-o", "", "db.json"}, "-o needs a value"},
        {{"db.json", "other.json"}, "unexpected 'other.json'"},
        {{"-engines", "lint", "db.json"}, "-engines: 'lint' is no engine of the kit"},
        {{"-engines", "clang,clang", "db.json"}, "-engines: 'clang' is named twice"},
        {{"db.json", "-engines"}, "-engines needs a value"},
        {{"-nocache=yes", "db.json"}, "unknown option '-nocache=yes'"},
    };
    ProjectFixture project("project_command_line");
    // db.json holds an empty list, so each failure comes from the arguments. Its relative name is
    // found in the root, which is tavkproject's working folder.
    project.Kit().WriteFile("db.json", "[]");
    for (const auto& c : cases) {
        const KitFixture::Result run = project.Run(c.arguments);
        // The loop has no SCOPED_TRACE, so the streamed message is what identifies the failing
        // case.
        EXPECT_EQ(run.run.status, 2u) << c.message;
        EXPECT_NE(run.error.find(std::string("tavkproject: ") + c.message), std::string::npos)
            << run.error;
        EXPECT_NE(run.error.find("usage: tavkproject"), std::string::npos) << run.error;
    }
}

/// Runs `program` with `arguments` in `folder`; its status, and its output and errors.
CapturedRun RunTool(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder, std::string& output) {
    const CapturedRun run = RunCaptured(program, arguments, folder, folder + "/tool.out",
                                        folder + "/tool.err", 300000);
    output = ReadWholeFile(folder + "/tool.out") + ReadWholeFile(folder + "/tool.err");
    return run;
}

// Skipped when sarif-multitool is not on PATH. Otherwise the log must pass the multitool with no
// error-level result, and must also pass the schema shipped beside the tool under Python's
// jsonschema.
TEST(ProjectEndToEnd, TheSarifLogPassesTheSarifValidatorAndItsSchema) {
    const std::string validator = FindOnPath("sarif-multitool");
    if (validator.empty()) GTEST_SKIP() << "sarif-multitool is not installed (scripts/install-deps)";
    ProjectFixture project("project_sarif");
    WriteExtraSources(project.Kit());
    const std::string database = project.Kit().WriteFile(
        "compile_commands.json",
        R"([{"directory": "@ROOT@/project", "file": "extra/leak.cpp", "command": "c++ -c extra/leak.cpp"},
            {"directory": "@ROOT@/project", "file": "src/core/inventory.c", "command": "cc -Iinclude -c src/core/inventory.c"},
            {"directory": "@ROOT@/project", "file": "src/io/load items.c", "command": "cc -Iinclude -DTRACE_LOADS -c 'src/io/load items.c'"}])");
    ASSERT_EQ(project.Run({"-o", "out", database}).run.status, 0u);
    const std::string sarif = project.Path("out/warnings.sarif");

    std::string output;
    const std::string report = project.Path("validation.sarif");
    const CapturedRun validation =
        RunTool(validator, {"validate", sarif, "-o", report}, project.Path("."), output);
    ASSERT_EQ(validation.status, 0u) << output;
    const nlohmann::json results =
        nlohmann::json::parse(ReadWholeFile(report))["runs"][0]["results"];
    for (const nlohmann::json& result : results) {
        // A result without a level is read as "warning", the SARIF default, so only an explicit
        // "error" fails.
        EXPECT_NE(result.value("level", "warning"), "error") << result.dump();
    }

    // The schema the validator ships, checked by a second validator.
    const fs::path tool = fs::canonical(validator).parent_path();
    std::string schema;
    // If several sarif-2.1.0.json files are found, the last one visited is used.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tool.parent_path())) {
        if (entry.path().filename() == "sarif-2.1.0.json") schema = entry.path().string();
    }
    ASSERT_FALSE(schema.empty()) << "no sarif-2.1.0.json beside " << tool;
    // jsonschema.validate raises on a mismatch, which gives a nonzero status and no "valid" in the
    // output.
    const CapturedRun checked = RunTool(
        "/usr/bin/python3",
        {"-c", "import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
               "json.load(open(sys.argv[2]))); print('valid')",
         sarif, schema},
        project.Path("."), output);
    EXPECT_EQ(checked.status, 0u) << output;
    EXPECT_NE(output.find("valid"), std::string::npos) << output;
}

}  // namespace
