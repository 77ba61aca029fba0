// The engines of a run: which run (the installation's INI file, the variable that overrides
// it), and how the findings of two engines on one source become one finding per defect.

#include <nlohmann/json.hpp>

#include "gtest/gtest.h"
#include "kit/engine_merge.h"
#include "kit/engine_selection.h"
#include "kit/html_pages.h"
#include "kit/listing_page.h"
#include "kit/listing_text.h"
#include "kit/sarif_listing.h"
#include "kit_fixture.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace {

TEST(EngineSelection, ListsOfEngines) {
    // Names are case-sensitive and spaces around them are trimmed; an empty item, a duplicate or
    // any separator but a comma makes the list invalid.
    const struct {
        const char* text;
        bool valid;
        bool cppcheck;
        bool clang;
    } cases[] = {
        {"cppcheck", true, true, false},
        {"clang", true, false, true},
        {"cppcheck,clang", true, true, true},
        {" clang , cppcheck ", true, true, true},
        {"", false, false, false},
        {"cppcheck,", false, false, false},
        {"Clang", false, false, false},
        {"clang,clang", false, false, false},
        {"cppcheck;clang", false, false, false},
    };
    for (const auto& c : cases) {
        EngineSelection selection;
        std::string problem;
        EXPECT_EQ(ParseEngineList(c.text, selection, problem), c.valid) << c.text;
        // A rejected list must come with a reason; the selection is not checked then.
        if (!c.valid) {
            EXPECT_FALSE(problem.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(selection.cppcheck, c.cppcheck) << c.text;
        EXPECT_EQ(selection.clang, c.clang) << c.text;
    }
}

TEST(EngineSelection, TheVariableOverridesTheInstallationWhichOverridesCppcheckAlone) {
    ScratchDirectory scratch("EngineSelection");
    // Engines= is found in [Kit] even when another section comes first.
    const std::string both = scratch.WriteFile("both.ini", "[DirLocations]\n[Kit]\nEngines=cppcheck,clang\n");
    const std::string bad = scratch.WriteFile("bad.ini", "[Kit]\nEngines=gcc\n");
    const std::string none = scratch.WriteFile("none.ini", "[DirLocations]\nTempDir=/tmp\n");
    const struct {
        std::string ini;
        const char* variable;
        bool valid;
        bool cppcheck;
        bool clang;
    } cases[] = {
        {none, "", true, true, false},
        {scratch / "missing.ini", "", true, true, false},
        {"", "", true, true, false},
        {both, "", true, true, true},
        {both, "clang", true, false, true},
        {none, "clang", true, false, true},
        {both, "  ", true, true, true},
        {bad, "", false, false, false},
        {bad, "cppcheck", true, true, false},
        {none, "lint", false, false, false},
    };
    for (const auto& c : cases) {
        ScopedVariable variable(kEnginesVariable, c.variable);
        EngineSelection selection;
        std::string problem;
        EXPECT_EQ(SelectEngines(c.ini, selection, problem), c.valid) << c.ini << c.variable;
        if (!c.valid) {
            // The message says where the bad list came from.
            EXPECT_NE(problem.find(*c.variable ? kEnginesVariable : "[Kit]"), std::string::npos)
                << problem;
            continue;
        }
        EXPECT_EQ(selection.cppcheck, c.cppcheck) << c.ini << c.variable;
        EXPECT_EQ(selection.clang, c.clang) << c.ini << c.variable;
    }
}

TEST(EngineSelection, TheCacheIsOnUnlessTheVariableOrTheInstallationSaysNo) {
    ScratchDirectory scratch("CacheSelection");
    const std::string off = scratch.WriteFile("off.ini", "[Kit]\nEngines=cppcheck\nCache= No \n");
    const std::string on = scratch.WriteFile("on.ini", "[Kit]\nCache=YES\n");
    const std::string bad = scratch.WriteFile("bad.ini", "[Kit]\nCache=0\n");
    const std::string none = scratch.WriteFile("none.ini", "[DirLocations]\nTempDir=/tmp\n");
    // yes and no in any case and with surrounding spaces are accepted, anything else such as 0,
    // off or yess is refused; a blank variable falls through to the INI, and a valid variable wins
    // over a bad INI value.
    const struct {
        std::string ini;
        const char* variable;
        bool valid;
        bool cache;
    } cases[] = {
        {none, "", true, true},
        {scratch / "missing.ini", "", true, true},
        {"", "", true, true},
        {off, "", true, false},
        {on, "", true, true},
        {off, "yes", true, true},
        {on, "no", true, false},
        {none, "No", true, false},
        {off, " ", true, false},
        {bad, "", false, false},
        {bad, "no", true, false},
        {none, "off", false, false},
        {none, "yess", false, false},
    };
    for (const auto& c : cases) {
        ScopedVariable variable(kCacheVariable, c.variable);
        // Starting from the opposite of the expected value shows that SelectCache really wrote the
        // flag.
        bool cache = !c.cache;
        std::string problem;
        EXPECT_EQ(SelectCache(c.ini, cache, problem), c.valid) << c.ini << c.variable;
        if (!c.valid) {
            EXPECT_NE(problem.find(*c.variable ? kCacheVariable : "Cache= in the [Kit] section"),
                      std::string::npos)
                << problem;
            continue;
        }
        EXPECT_EQ(cache, c.cache) << c.ini << c.variable;
    }
}

// Fields in order are file, line, column, number, check id, kind and message; the check id doubles
// as the message, hence lines like "warning: nullPointer [152 nullPointer ...]".
Finding At(int32_t line, int32_t number, const char* checkId) {
    Finding f{"/s/a.c", line, 4, number, checkId, "warning", checkId};
    return f;
}

/// Each case gives each engine's findings and the listing's diagnostic lines.
TEST(EngineMerge, OneFindingPerDefect) {
    Finding clangNull = At(5, 2004, "core.NullDereference");
    clangNull.steps = {{"/s/a.c", 3, 10, "'p' initialized to a null pointer value"}};
    Finding cppcheckNull = At(5, 152, "nullPointer");
    cppcheckNull.steps = {{"/s/a.c", 2, 9, "Assignment 'p=0'"}};
    Finding inHeader = At(5, 2004, "core.NullDereference");
    // Same line and checker as clangNull but in a.h, to show the file must match as well.
    inHeader.file = "/s/a.h";
    const struct {
        const char* what;
        std::vector<Finding> cppcheck;
        std::vector<Finding> clang;
        std::vector<std::string> lines;
    } cases[] = {
        {"same line, same class: one finding naming both, with clang's path",
         {At(5, 152, "nullPointer")},
         {clangNull},
         {"/s/a.c:5:4: warning: nullPointer [152 nullPointer cppcheck, 2004 "
          "core.NullDereference clang]\n/s/a.c:3:10: note: (1) 'p' initialized to a null "
          "pointer value\n"}},
        {"same line, different class: both stay",
         {At(5, 157, "zerodiv")},
         {At(5, 2004, "core.NullDereference")},
         {"/s/a.c:5:4: warning: zerodiv [157 zerodiv cppcheck]\n",
          "/s/a.c:5:4: warning: core.NullDereference [2004 core.NullDereference clang]\n"}},
        {"same class, different lines: both stay, in line order",
         {At(7, 147, "memleak")},
         {At(6, 2080, "unix.Malloc")},
         {"/s/a.c:6:4: warning: unix.Malloc [2080 unix.Malloc clang]\n",
          "/s/a.c:7:4: warning: memleak [147 memleak cppcheck]\n"}},
        {"same line and class in another file: both stay",
         {At(5, 152, "nullPointer")},
         {inHeader},
         {"/s/a.c:5:4: warning: nullPointer [152 nullPointer cppcheck]\n",
          "/s/a.h:5:4: warning: core.NullDereference [2004 core.NullDereference clang]\n"}},
        {"one clang finding pairs with one cppcheck finding",
         {At(5, 152, "nullPointer"), At(5, 153, "nullPointerRedundantCheck")},
         {At(5, 2004, "core.NullDereference")},
         {"/s/a.c:5:4: warning: nullPointer [152 nullPointer cppcheck, 2004 "
          "core.NullDereference clang]\n",
          "/s/a.c:5:4: warning: nullPointerRedundantCheck [153 nullPointerRedundantCheck "
          "cppcheck]\n"}},
        {"cppcheck's notes stay when clang gave no path, and give way to clang's path",
         {cppcheckNull, cppcheckNull},
         {At(5, 2004, "core.NullDereference"), clangNull},
         {"/s/a.c:5:4: warning: nullPointer [152 nullPointer cppcheck, 2004 "
          "core.NullDereference clang]\n/s/a.c:2:9: note: (1) Assignment 'p=0'\n",
          "/s/a.c:5:4: warning: nullPointer [152 nullPointer cppcheck, 2004 "
          "core.NullDereference clang]\n/s/a.c:3:10: note: (1) 'p' initialized to a null "
          "pointer value\n"}},
        {"one engine found nothing (or failed on the source): the other's findings alone",
         {},
         {At(6, 2080, "unix.Malloc")},
         {"/s/a.c:6:4: warning: unix.Malloc [2080 unix.Malloc clang]\n"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const Finding& f : MergeEngineFindings(c.cppcheck, c.clang)) {
            lines.push_back(DiagnosticLines(f));
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(EngineMerge, TheTableOfEquivalentChecks) {
    const struct {
        const char* cppcheckId;
        const char* clangChecker;
        bool same;
    } cases[] = {
        {"nullPointer", "core.NullDereference", true},
        {"memleak", "unix.Malloc", true},
        {"memleak", "cplusplus.NewDeleteLeaks", true},
        {"uninitvar", "core.uninitialized.Assign", true},
        {"zerodiv", "core.DivideZero", true},
        {"arrayIndexOutOfBounds", "alpha.security.ArrayBoundV2", true},
        {"deallocuse", "unix.Malloc", true},
        {"doubleFree", "cplusplus.NewDelete", true},
        {"nullPointer", "core.DivideZero", false},
        {"memleak", "core.NullDereference", false},
        {"core.NullDereference", "nullPointer", false},
        {"unknownCheck", "core.NullDereference", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameDefectClass(c.cppcheckId, c.clangChecker), c.same)
            << c.cppcheckId << " " << c.clangChecker;
    }
}

/// The findings of two engines as each writer shows them: engines named, the path as
/// numbered notes or a code flow.
TEST(EngineMerge, EveryListingNamesTheEnginesAndShowsThePath) {
    // One merged finding with two steps, the second in "/p/b h.h", and a clang-only leak with no
    // steps.
    const std::vector<Finding> findings = FindingsOfTwoEngines();
    const std::vector<ListedSource> sources = {{"/p/a.c", "a.c.html", findings, ""}};

    // Step 2 has column 0, so its note prints as path:line with no column; the clang-only finding
    // has no notes.
    EXPECT_EQ(ListingText(sources),
              "/p/a.c:3:5: warning: Null pointer p [152 nullPointer cppcheck, 2004 "
              "core.NullDereference clang]\n"
              "/p/a.c:1:10: note: (1) 'p' is <null>\n"
              "/p/b h.h:7: note: (2) Assuming\tk <= 3\n"
              "/p/a.c:3:9: warning: Potential leak [2080 unix.Malloc clang]\n");

    const std::string page = AnnotatedSourcePage("/p/a.c", "int *p = 0;\nx\n*p = 1;\n",
                                                 findings, "", "w.html");
    const size_t line1 = page.find("id=\"L1\"");
    const size_t step1 = page.find("<b>(1)</b> &#39;p&#39; is &lt;null&gt;");
    const size_t line2 = page.find("id=\"L2\"");
    ASSERT_NE(step1, std::string::npos) << page;
    EXPECT_LT(line1, step1);
    EXPECT_LT(step1, line2);
    // The caption gives the step's place among the finding's steps and the number and line of the
    // finding it leads to.
    EXPECT_NE(page.find("step 1 of 2 to [152] line 3"), std::string::npos);
    EXPECT_NE(page.find("Steps in other files"), std::string::npos);
    // Step 2 is in another file, so it is listed apart with its path and escaped text.
    EXPECT_NE(page.find("/p/b h.h:7: <b>(2)</b> Assuming\tk &lt;= 3"), std::string::npos);
    EXPECT_NE(page.find("<i>nullPointer</i> cppcheck, <b>[2004]</b> <i>core.NullDereference</i> "
                        "clang"),
              std::string::npos);
    // The overview page names both engines of the merged finding.
    EXPECT_NE(ListingPage(sources).find("nullPointer <small>(cppcheck, clang)</small>"),
              std::string::npos);

    const nlohmann::json log = nlohmann::json::parse(ListingSarif(sources, "1"));
    const nlohmann::json& results = log["runs"][0]["results"];
    ASSERT_EQ(results.size(), 2u);
    // The merged result lists both engines and carries clang's checker under alsoReportedBy.
    EXPECT_EQ(results[0]["properties"]["engines"], nlohmann::json({"cppcheck", "clang"}));
    EXPECT_EQ(results[0]["properties"]["alsoReportedBy"]["checkId"], "core.NullDereference");
    const nlohmann::json& steps = results[0]["codeFlows"][0]["threadFlows"][0]["locations"];
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1]["location"]["message"]["text"], "Assuming\tk <= 3");
    // The space in the step's path is percent-encoded in the file URI.
    EXPECT_EQ(steps[1]["location"]["physicalLocation"]["artifactLocation"]["uri"],
              "file:///p/b%20h.h");
    EXPECT_EQ(steps[1]["location"]["physicalLocation"]["region"]["startLine"], 7);
    EXPECT_EQ(results[1]["properties"]["engines"], nlohmann::json({"clang"}));
    // The clang-only finding has no steps, so it gets no code flow.
    EXPECT_FALSE(results[1].contains("codeFlows"));

    // One engine: no engine named, no code flow, as before there were two.
    const nlohmann::json single = nlohmann::json::parse(ListingSarif(
        {{"/p/a.c", "a.c.html", {Finding{"/p/a.c", 3, 5, 152, "nullPointer", "warning", "m"}},
          ""}},
        "1"));
    // This finding has no engine set, and its result then carries no properties at all.
    EXPECT_FALSE(single["runs"][0]["results"][0].contains("properties"));
}

}  // namespace
