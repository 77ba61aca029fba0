// The second engine, the clang static analyzer: its command line, its SARIF report with the
// path of each finding, its first error, its message numbers, and a real run of the
// installed clang on a source with a path-dependent leak and on one it cannot parse.

#include <set>

#include "gtest/gtest.h"
#include "kit/clang_engine.h"
#include "kit/kit_files.h"
#include "kit/message_numbers.h"
#include "support/scratch_directory.h"

namespace {

// Each case checks the exact argument vector. The language comes from the cplusplus flag, not the
// file name, so "/s/a.c" still gets "-x c++". An empty standard adds no -std, and empty lists add
// no -D or -I.
TEST(ClangEngine, ArgumentsAnalyseOnlyInTheProductsLanguage) {
    KitConfiguration configuration;
    const struct {
        bool cplusplus;
        std::string standard;
        std::vector<std::string> defines;
        std::vector<std::string> folders;
        std::string forceInclude;
        std::vector<std::string> expected;
    } cases[] = {
        {false, "", {}, {}, "",
         {"--analyze", "--analyzer-output", "sarif", "-x", "c", "-o", "/t/r.sarif", "/s/a.c"}},
        {true, "c++17", {"NDEBUG", "LEVEL=2"}, {"/inc", "rel dir"}, "/s/pre.h",
         {"--analyze", "--analyzer-output", "sarif", "-x", "c++", "-std=c++17", "-DNDEBUG",
          "-DLEVEL=2", "-I/inc", "-Irel dir", "-include", "/s/pre.h", "-o", "/t/r.sarif",
          "/s/a.c"}},
    };
    // One configuration object serves every case, so each field that the cases vary is set again
    // every round.
    for (const auto& c : cases) {
        configuration.defines = c.defines;
        configuration.includeFolders = c.folders;
        configuration.forceInclude = c.forceInclude;
        EXPECT_EQ(ClangArguments(configuration, c.cplusplus, c.standard, "/s/a.c", "/t/r.sarif"),
                  c.expected);
    }
}

/// A report in the shape clang writes: a finding with a path through two files (one with a
/// blank in its name) that ends in the finding itself, one without a file, one without a
/// rule, one without a line.
const char kReport[] = R"({"runs":[{"results":[
 {"ruleId":"unix.Malloc","message":{"text":"Potential leak of memory pointed to by 'p'"},
  "locations":[{"physicalLocation":{"artifactLocation":{"uri":"file:///s/a.c"},
                "region":{"startLine":9,"startColumn":4}}}],
  "codeFlows":[{"threadFlows":[{"locations":[
   {"location":{"message":{"text":"Memory is allocated"},"physicalLocation":{
     "artifactLocation":{"uri":"file:///s/my%20lib.h"},"region":{"startLine":3,"startColumn":12}}}},
   {"location":{"message":{"text":"Assuming 'k' is > 3"},"physicalLocation":{
     "artifactLocation":{"uri":"file:///s/a.c"},"region":{"startLine":7}}}},
   {"location":{"message":{"text":"no line"},"physicalLocation":{"region":{}}}},
   {"location":{"message":{"text":"Potential leak of memory pointed to by 'p'"},"physicalLocation":{
     "artifactLocation":{"uri":"file:///s/a.c"},"region":{"startLine":9,"startColumn":4}}}}]}]}]},
 {"ruleId":"core.DivideZero","level":"error","message":{"text":"Division by zero"},
  "locations":[{"physicalLocation":{"region":{"startLine":2,"startColumn":20}}}]},
 {"message":{"text":"no rule"},
  "locations":[{"physicalLocation":{"region":{"startLine":5}}}]},
 {"ruleId":"core.NullDereference","message":{"text":"no line"},
  "locations":[{"physicalLocation":{"region":{}}}]},
 {"ruleId":"future.Checker","message":{"text":"new"},
  "locations":[{"physicalLocation":{"artifactLocation":{"uri":"/s/b.c"},
                "region":{"startLine":1}}}]}]}]})";

TEST(ClangEngine, ReportGivesNumberedFindingsWithTheirPaths) {
    std::vector<Finding> findings;
    std::string problem;
    // "/s/source.c" is the file given to results that have no artifactLocation.
    ASSERT_TRUE(ParseClangReport(kReport, "/s/source.c", findings, problem)) << problem;
    // Five results give three findings: the one without a ruleId and the one without a startLine
    // are dropped.
    ASSERT_EQ(findings.size(), 3u);

    const Finding& leak = findings[0];
    EXPECT_EQ(leak.file, "/s/a.c");
    EXPECT_EQ(leak.line, 9);
    EXPECT_EQ(leak.column, 4);
    EXPECT_EQ(leak.checkId, "unix.Malloc");
    // 2080 is the number the clang checker table keeps for unix.Malloc.
    EXPECT_EQ(leak.number, 2080);
    // A result without a level is read as a warning.
    EXPECT_EQ(leak.severity, "warning");
    EXPECT_EQ(leak.message, "Potential leak of memory pointed to by 'p'");
    const std::vector<PathStep>& steps = findings[0].steps;
    // The step without a line is left out, and so is the last, which repeats the finding.
    ASSERT_EQ(steps.size(), 2u);
    // The %20 in the URI is decoded to a blank.
    EXPECT_EQ(steps[0].file, "/s/my lib.h");
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].column, 12);
    EXPECT_EQ(steps[0].message, "Memory is allocated");
    EXPECT_EQ(steps[1].line, 7);
    // A step with no startColumn gets column 0.
    EXPECT_EQ(steps[1].column, 0);

    const Finding& division = findings[1];
    // With no artifactLocation, the finding falls back to the source passed to the parser.
    EXPECT_EQ(division.file, "/s/source.c");
    EXPECT_EQ(division.severity, "error");
    EXPECT_EQ(division.number, 2002);
    EXPECT_TRUE(findings[1].steps.empty());

    EXPECT_EQ(findings[2].file, "/s/b.c");
    // An unknown checker is still kept, as an unnumbered message rather than an error.
    EXPECT_EQ(findings[2].number, kUnnumberedMessage);
}

TEST(ClangEngine, TextThatIsNoReportIsRefused) {
    // The texts are empty text, non-JSON, an object without runs, an array, and runs that is not
    // an array.
    for (const char* text : {"", "not json", "{\"version\":\"2.1.0\"}", "[1,2]",
                             "{\"runs\":{}}"}) {
        // findings starts out non-empty, to show that a refused report also clears it.
        std::vector<Finding> findings = {Finding()};
        std::string problem;
        EXPECT_FALSE(ParseClangReport(text, "/s/a.c", findings, problem)) << text;
        EXPECT_FALSE(problem.empty());
        EXPECT_TRUE(findings.empty());
    }
}

// Each case shows which line of clang's output is chosen as the first error.
TEST(ClangEngine, FirstErrorOfWhatClangWrote) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"a.c:1:10: fatal error: 'missing.h' file not found\n#include \"missing.h\"\n"
         "         ^~~~\n1 error generated.\n",
         "a.c:1:10: fatal error: 'missing.h' file not found"},
        {"a.c:2:1: warning: no newline\na.c:3:5: error: expected ';'\nb.c:1:1: error: x\n",
         "a.c:3:5: error: expected ';'"},
        {"\n  \nclang: killed by signal 9\n", "clang: killed by signal 9"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ClangFirstError(c.text), c.expected) << c.text;
}

// Clang check ids must clash neither with the main table's ids nor with each other. Each clang
// number must also lie between kFirstClangMessage and kLastClangMessage.
TEST(ClangEngine, CheckersHaveTheirOwnRangeAndKeepTheirNumbers) {
    std::set<std::string> ids;
    std::set<int32_t> numbers;
    for (int i = 0; i < g_messageNumberCount; ++i) ids.insert(g_messageNumbers[i].checkId);
    for (int i = 0; i < g_clangMessageNumberCount; ++i) {
        const MessageNumberRecord& record = g_clangMessageNumbers[i];
        EXPECT_TRUE(ids.insert(record.checkId).second) << record.checkId;
        EXPECT_TRUE(numbers.insert(record.number).second) << record.number;
        EXPECT_GE(record.number, kFirstClangMessage) << record.checkId;
        EXPECT_LE(record.number, kLastClangMessage) << record.checkId;
    }
    // Pinned numbers: results already given out under these numbers keep them. memleak is from the
    // main table, and its 147 is the number the browser test looks for.
    const std::pair<const char*, int32_t> kept[] = {{"core.DivideZero", 2002},
                                                    {"core.NullDereference", 2004},
                                                    {"cplusplus.NewDeleteLeaks", 2016},
                                                    {"deadcode.DeadStores", 2020},
                                                    {"unix.Malloc", 2080},
                                                    {"memleak", 147}};
    for (const auto& k : kept) EXPECT_EQ(MessageNumberOf(k.first), k.second) << k.first;
}

/// The installed clang on a source whose leak only a path where k > 3 shows, and on one
/// whose header is missing.
TEST(ClangEngine, InstalledClangReportsThePathAndTheFirstError) {
    // FindClang, not FindOnPath, and the test is skipped when it finds nothing.
    const std::string clang = FindClang();
    if (clang.empty()) GTEST_SKIP() << "clang is not on the PATH";
    ScratchDirectory scratch("ClangEngineRun");
    const std::string leak = scratch.WriteFile(
        "leak.c",
        "#include <stdlib.h>\n"
        "int f(int k) {\n"
        "    int *p = 0;\n"
        "    if (k > 3) p = malloc(4);\n"
        "    *p = 1;\n"
        "    return k;\n"
        "}\n");
    const std::string broken =
        scratch.WriteFile("broken.c", "#include \"not_there.h\"\nint g(void) { return 0; }\n");
    // The same report and error files serve both runs below.
    const std::string report = scratch / "report.sarif";
    const std::string errors = scratch.WriteFile("errors.txt", "");
    KitConfiguration configuration;

    // status starts at 1, so the check for 0 shows that RunClang wrote it.
    uint32_t status = 1;
    uint32_t errorNumber = 0;
    // RunClang's own result is asserted separately from clang's exit status.
    ASSERT_TRUE(RunClang(clang, ClangArguments(configuration, false, "", leak, report), errors,
                         status, errorNumber));
    EXPECT_EQ(status, 0u);
    std::vector<Finding> findings;
    std::string problem;
    ASSERT_TRUE(ParseClangReport(ReadWholeFile(report), leak, findings, problem)) << problem;
    std::set<std::string> found;
    for (const Finding& f : findings) {
        found.insert(f.checkId + ":" + std::to_string(f.line));
        EXPECT_EQ(f.file, leak);
        // Both findings hang on the k > 3 branch, so each must come with a path.
        EXPECT_FALSE(f.steps.empty()) << f.checkId;
    }
    // Exactly these two findings are expected, with no others.
    EXPECT_EQ(found, (std::set<std::string>{"core.NullDereference:5", "unix.Malloc:6"}));
    // What clang says of its findings goes to the error file, not to the analyser's output.
    EXPECT_NE(ReadWholeFile(errors).find("[unix.Malloc]"), std::string::npos);

    // Runs clang on the source whose header is missing.
    ASSERT_TRUE(RunClang(clang, ClangArguments(configuration, false, "", broken, report), errors,
                         status, errorNumber));
    // The missing header makes clang exit non-zero, and its first error must name the header.
    EXPECT_NE(status, 0u);
    const std::string first = ClangFirstError(ReadWholeFile(errors));
    EXPECT_NE(first.find("not_there.h"), std::string::npos) << first;
    EXPECT_NE(first.find("error"), std::string::npos) << first;
}

}  // namespace
