// The kit's readers and writers: the findings file, the run list file, the engine's report,
// the message numbers, the configuration and the pages' escaping.

#include <set>

#include "environment/products.h"
#include "gtest/gtest.h"
#include "kit/engine.h"
#include "kit/findings.h"
#include "kit/html_pages.h"
#include "kit/kit_configuration.h"
#include "kit/kit_files.h"
#include "kit/listing.h"
#include "kit/listing_page.h"
#include "kit/message_numbers.h"
#include "kit/run_list.h"
#include "kit_fixture.h"
#include "kit/whole_number.h"
#include "support/process_state.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace {

// The file names hold a space, a tab and a backslash, and the messages hold a newline, a carriage
// return, backslashes and a NUL (the length 6 keeps the embedded zero), so everything
// FormatFindings escapes must come back byte for byte.
TEST(FindingsFile, WhatIsWrittenReadsBackWithEveryCharacter) {
    const std::vector<Finding> findings = {
        {"/src/a b.c", 12, 5, 33, "arrayIndexOutOfBounds", "error", "Array 'a[3]' index 3"},
        {"/src/t\tab\\x.c", 1, 0, 9999, "newCheck", "style", "two\nlines\r and a \\ and \\t"},
        {"/src/z.c", 2, 3, 4, "zero", "error", std::string("a\0b \\0", 6)},
    };
    std::vector<Finding> read;
    std::string problem;
    ASSERT_TRUE(ParseFindings(FormatFindings(findings), read, problem)) << problem;
    ASSERT_EQ(read.size(), findings.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].file, findings[i].file);
        EXPECT_EQ(read[i].line, findings[i].line);
        EXPECT_EQ(read[i].column, findings[i].column);
        EXPECT_EQ(read[i].number, findings[i].number);
        EXPECT_EQ(read[i].checkId, findings[i].checkId);
        EXPECT_EQ(read[i].severity, findings[i].severity);
        EXPECT_EQ(read[i].message, findings[i].message);
    }
    // An empty list also formats to a text that parses, and it gives no findings.
    EXPECT_TRUE(ParseFindings(FormatFindings({}), read, problem));
    EXPECT_TRUE(read.empty());
}

// Each damaged text must be refused, and its problem must contain the expected phrase: a missing
// or unterminated end line, an unknown version, a count that disagrees, a line of six fields, a
// non-numeric or signed number, the unknown escape "\q", an empty path, a line after the end, and
// the counts "-0" and "+0".
TEST(FindingsFile, DamagedFilesAreRefusedWhole) {
    const std::string header = "# Tavk kit findings 1\n";
    const std::string line = "/a.c\t3\t1\t147\tmemleak\terror\tMemory leak: p\n";
    // The second form: findings with their engines and the steps of their paths.
    const std::string header2 = "# Tavk kit findings 2\n";
    // A line of the second form has eleven tab-separated fields, the seven of the first form
    // followed by the engine (clang here) and three more, empty or zero here. A step line starts
    // with a tab and gives file, line, column and message.
    const std::string line2 = "/a.c\t3\t1\t2080\tunix.Malloc\twarning\tleak\tclang\t\t0\t\n";
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"", "it ends before its end line"},
        {"# Tavk kit findings 3\n# end 0\n", "it does not begin with"},
        {header + line, "it ends before its end line"},
        {header + line + "# end 0\n", "its end line does not give its 1 findings"},
        {header + line + "# end 1", "it ends before its end line"},
        {header + "/a.c\t3\t1\t147\tmemleak\terror\n# end 1\n", "line 2 is not a finding"},
        {header + "/a.c\tx\t1\t147\tmemleak\terror\tm\n# end 1\n", "line 2 is not a finding"},
        {header + "/a.c\t3\t1\t147\tmem\\qleak\terror\tm\n# end 1\n", "line 2 is not a finding"},
        {header + "\t3\t1\t147\tmemleak\terror\tm\n# end 1\n", "line 2 is not a finding"},
        {header + "# end 0\n" + line, "line 3 follows the end line"},
        {header + "# end -0\n", "its end line does not give its 0 findings"},
        {header + "# end +0\n", "its end line does not give its 0 findings"},
        {header + "/a.c\t-3\t1\t147\tmemleak\terror\tm\n# end 1\n", "line 2 is not a finding"},
        {header + "/a.c\t3\t-1\t147\tmemleak\terror\tm\n# end 1\n", "line 2 is not a finding"},
        {header + "/a.c\t3\t1\t-147\tmemleak\terror\tm\n# end 1\n", "line 2 is not a finding"},
        {header2 + "\t/a.c\t1\t1\tstep\n# end 0\n", "line 2 is not a step of a path"},
        {header2 + line2 + "\t\t1\t1\tstep\n# end 1\n", "line 3 is not a step of a path"},
        {header2 + line2 + "\t/a.c\tx\t1\tstep\n# end 1\n", "line 3 is not a step of a path"},
        {header2 + line2 + "\t/a.c\t1\t1\n# end 1\n", "line 3 is not a step of a path"},
        {header2 + line, "line 2 is not a finding"},
        {header2 + "/a.c\t3\t1\t1\tx\terror\tm\tclang\tcppcheck\t-1\tx\n# end 1\n",
         "line 2 is not a finding"},
        {header + line2 + "# end 1\n", "line 2 is not a finding"},
    };
    for (const auto& c : cases) {
        // The vector starts with one entry, so a refusal that left anything behind in it would
        // show.
        std::vector<Finding> read = {Finding()};
        std::string problem;
        EXPECT_FALSE(ParseFindings(c.text, read, problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
        EXPECT_TRUE(read.empty());
    }
}

// A column of 0 is left out, "information" shows as a note, a newline in the message becomes a
// space, and a NUL becomes "\0".
TEST(FindingsFile, DiagnosticLines) {
    Finding f{"/s/a.c", 7, 3, 152, "nullPointer", "warning", "Possible null"};
    EXPECT_EQ(DiagnosticLine(f), "/s/a.c:7:3: warning: Possible null [152 nullPointer]");
    f.column = 0;
    f.severity = "information";
    f.message = "two\nlines";
    EXPECT_EQ(DiagnosticLine(f), "/s/a.c:7: note: two lines [152 nullPointer]");
    f.message = std::string("zero\0byte", 9);
    EXPECT_EQ(DiagnosticLine(f), "/s/a.c:7: note: zero\\0byte [152 nullPointer]");
    f.severity = "error";
    // DiagnosticKind keeps "error" and turns other severities such as "performance" into
    // "warning".
    EXPECT_STREQ(DiagnosticKind(f.severity), "error");
    EXPECT_STREQ(DiagnosticKind("performance"), "warning");
}

/// Findings of two engines with paths: the second form of the file carries them, and the
/// first form stays for findings of one engine without paths.
TEST(FindingsFile, EnginesAndPathsReadBackAndOneEngineKeepsTheFirstForm) {
    const std::vector<Finding> findings = FindingsOfTwoEngines();
    std::vector<Finding> read;
    std::string problem;
    const std::string text = FormatFindings(findings);
    // The findings carry engines and steps, so FormatFindings picks the second form, as its first
    // line shows.
    EXPECT_EQ(text.substr(0, text.find('\n')), "# Tavk kit findings 2");
    ASSERT_TRUE(ParseFindings(text, read, problem)) << problem;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].engine, "cppcheck");
    EXPECT_EQ(read[0].alsoReportedBy.engine, "clang");
    EXPECT_EQ(read[0].alsoReportedBy.number, 2004);
    EXPECT_EQ(read[0].alsoReportedBy.checkId, "core.NullDereference");
    ASSERT_EQ(read[0].steps.size(), 2u);
    EXPECT_EQ(read[0].steps[0].column, 10);
    // The tab inside a step's message survives the round trip, and a step's column of 0 reads back
    // as 0.
    EXPECT_EQ(read[0].steps[1].message, "Assuming\tk <= 3");
    EXPECT_EQ(read[0].steps[1].file, "/p/b h.h");
    EXPECT_EQ(read[0].steps[1].line, 7);
    EXPECT_EQ(read[0].steps[1].column, 0);
    EXPECT_EQ(read[1].engine, "clang");
    EXPECT_TRUE(read[1].alsoReportedBy.engine.empty());
    EXPECT_TRUE(read[1].steps.empty());

    // A finding with neither engine nor steps keeps the first form: the header, one line of seven
    // fields, and an end line giving the count of 1.
    const std::string oneEngine = FormatFindings({Finding{"/s/a.c", 1, 2, 3, "x", "error", "m"}});
    EXPECT_EQ(oneEngine, "# Tavk kit findings 1\n/s/a.c\t1\t2\t3\tx\terror\tm\n# end 1\n");

}

/// The engine shows in the bracket only when the finding names one; the path follows as
/// numbered notes.
TEST(FindingsFile, DiagnosticLinesNameTheEnginesAndGiveThePathAsNotes) {
    // DiagnosticLines ends each line with a newline; without an engine the bracket holds only the
    // number and check id.
    Finding f{"/s/a.c", 5, 6, 152, "nullPointer", "warning", "Null pointer p"};
    EXPECT_EQ(DiagnosticLines(f), "/s/a.c:5:6: warning: Null pointer p [152 nullPointer]\n");
    f.engine = "cppcheck";
    EXPECT_EQ(DiagnosticLine(f), "/s/a.c:5:6: warning: Null pointer p [152 nullPointer cppcheck]");
    f.alsoReportedBy = {"clang", 2004, "core.NullDereference"};
    f.steps = {{"/s/a.c", 3, 10, "'p' initialized\nto null"}, {"/s/a.c", 5, 0, "Dereference"}};
    // The second engine follows a comma as "number check-id engine", and each step becomes a note
    // numbered from (1), whose column of 0 is left out and whose newline becomes a space.
    EXPECT_EQ(DiagnosticLines(f),
              "/s/a.c:5:6: warning: Null pointer p [152 nullPointer cppcheck, 2004 "
              "core.NullDereference clang]\n"
              "/s/a.c:3:10: note: (1) 'p' initialized to null\n"
              "/s/a.c:5: note: (2) Dereference\n");
}

TEST(FindingsFile, OutputNamesDifferForSameNamedSourcesAndStayFromRunToRun) {
    // The file name, a dash and the top 32 bits of the path's 64-bit FNV-1a hash.
    EXPECT_EQ(OutputNameStem("/a"), "a-07d66707");
    // Both output names are the folder, a slash, the stem and the extension.
    EXPECT_EQ(FindingsFileName("/out", "/src/main.c"), "/out/" + OutputNameStem("/src/main.c") +
                                                           ".findings");
    EXPECT_EQ(AnnotatedSourceName("/out", "/src/main.c"),
              "/out/" + OutputNameStem("/src/main.c") + ".html");
    const std::string stem = OutputNameStem("/p/src/main.c");
    EXPECT_EQ(stem.compare(0, 7, "main.c-"), 0) << stem;
    // "main.c-" has 7 characters and the 32 bits give 8 more, so the stem is 15 long.
    EXPECT_EQ(stem.size(), 15u);
    EXPECT_NE(stem, OutputNameStem("/p/tools/main.c"));
    // The path is normalised before the hash, so "../src/./" collapses and the same file keeps its
    // stem.
    EXPECT_EQ(stem, OutputNameStem("/p/src/../src/./main.c")) << "the same file, the same name";
    // Only "/" splits off the file name: the backslash stays in the folder part, and the quote and
    // space stay in the name.
    EXPECT_EQ(OutputNameStem("src\\dir/it's a.c").compare(0, 9, "it's a.c-"), 0);
}

// Finding lines give line, column, severity, check id, file and then the message, whose tabs are
// kept. "@step" lines give line, column, file and message and attach to the latest finding.
TEST(EngineReport, LinesBecomeNumberedFindingsWithTheirNotes) {
    const std::string report =
        "@step\t1\t1\t/p/inv.c\ta note before any finding\n"
        "24\t27\terror\tarrayIndexOutOfBounds\t/p/inv.c\tArray 'shelves[8]'\taccessed\n"
        "@step\t17\t9\t/p/inv.c\tArray\tdeclared here\n"
        "@step\tx\t9\t/p/inv.c\tnot a note\n"
        "@step\t3\t0\t\tin the source\n"
        "@step\t24\t27\t/p/inv.c\tthe finding's own place\n"
        "0\t0\tinformation\tnoFileCheck\t\tAbout the run\r\n"
        "@step\t0\t0\t\tno line\n"
        "not a finding\n"
        "x\t1\terror\tid\t/p/a.c\tm\n";
    const std::vector<Finding> findings = ParseEngineReport(report, "/p/src.c");
    ASSERT_EQ(findings.size(), 2u);
    ASSERT_EQ(findings[0].steps.size(), 2u);
    EXPECT_EQ(findings[0].steps[0].line, 17);
    EXPECT_EQ(findings[0].steps[0].column, 9);
    EXPECT_EQ(findings[0].steps[0].message, "Array\tdeclared here");
    // A step with an empty file takes the report's source path, as a finding with an empty file
    // does below.
    EXPECT_EQ(findings[0].steps[1].file, "/p/src.c");
    EXPECT_EQ(findings[0].steps[1].line, 3);
    EXPECT_TRUE(findings[1].steps.empty());
    EXPECT_EQ(findings[0].file, "/p/inv.c");
    EXPECT_EQ(findings[0].line, 24);
    EXPECT_EQ(findings[0].column, 27);
    EXPECT_EQ(findings[0].number, 33);
    EXPECT_EQ(findings[0].message, "Array 'shelves[8]'\taccessed");
    EXPECT_EQ(findings[1].file, "/p/src.c");
    // noFileCheck is not in the message number table, so the finding gets kUnnumberedMessage, and
    // the "\r" of its CRLF ending is not left in the check id.
    EXPECT_EQ(findings[1].number, kUnnumberedMessage);
    EXPECT_EQ(findings[1].checkId, "noFileCheck");
}

// At most nine digits are read, so every accepted value fits in int32_t: 999999999 passes,
// 1000000000 is refused. A sign is read only when signAllowed and only once, spaces are refused,
// and on refusal the value keeps its 7.
TEST(WholeNumber, DigitsOnlyAndASignOnlyWhereAllowed) {
    struct Case {
        const char* text;
        bool signAllowed;
        bool read;
        int32_t value;
    } const cases[] = {
        {"0", false, true, 0},           {"42", false, true, 42},
        {"999999999", false, true, 999999999},
        {"1000000000", false, false, 7},  // ten digits could overflow
        {"", false, false, 7},           {"-3", false, false, 7},
        {"+3", false, false, 7},         {"-3", true, true, -3},
        {"+3", true, true, 3},           {"-", true, false, 7},
        {"12x", true, false, 7},         {" 1", true, false, 7},
        {"1 ", false, false, 7},         {"--1", true, false, 7},
    };
    for (const Case& c : cases) {
        int32_t value = 7;
        EXPECT_EQ(ParseWholeNumber(c.text, c.signAllowed, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

// Each check id and each number appear once in g_messageNumbers, and no entry uses
// kUnnumberedMessage.
TEST(MessageNumbers, EveryIdAndNumberOnceAndTheNumbersKept) {
    std::set<std::string> ids;
    std::set<int32_t> numbers;
    for (int i = 0; i < g_messageNumberCount; ++i) {
        EXPECT_TRUE(ids.insert(g_messageNumbers[i].checkId).second) << g_messageNumbers[i].checkId;
        EXPECT_TRUE(numbers.insert(g_messageNumbers[i].number).second);
        EXPECT_NE(g_messageNumbers[i].number, kUnnumberedMessage);
    }
    // Numbers that users' -nomsg and -only lines hold must never change.
    const std::pair<const char*, int32_t> kept[] = {
        {"purgedConfiguration", 1}, {"arrayIndexOutOfBounds", 33}, {"memleak", 147},
        {"nullPointer", 152},       {"uninitvar", 306},            {"syntaxError", 307}};
    for (const auto& k : kept) EXPECT_EQ(MessageNumberOf(k.first), k.second) << k.first;
    // The lookup is case sensitive: "NullPointer" is not "nullPointer" and gets no number.
    EXPECT_EQ(MessageNumberOf("NullPointer"), kUnnumberedMessage);
}

// The text is pairs of lines: an -op line or an empty line, then the source name in double quotes.
// CRLF endings are taken, only the outer quotes are removed (so "\"x\".c" keeps its inner ones),
// and empty text gives no entries.
TEST(RunList, PairsOfOpLineAndQuotedName) {
    std::vector<RunListEntry> entries;
    std::string problem;
    ASSERT_TRUE(ParseRunList("-op \"out\"\r\n\"a b.c\"\r\n\n\"\"x\".c\"\n", entries, problem));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].opLine, "-op \"out\"");
    EXPECT_EQ(entries[0].file, "a b.c");
    EXPECT_EQ(entries[1].opLine, "");
    EXPECT_EQ(entries[1].file, "\"x\".c");
    EXPECT_TRUE(ParseRunList("", entries, problem));
    EXPECT_TRUE(entries.empty());

    const struct {
        std::string text;
        std::string problem;
    } damaged[] = {
        {"\n", "line 1 has no source name after it"},
        {"\na.c\n", "line 2 should be a source name in quotes"},
        {"\n\"\"\n", "line 2 should be a source name in quotes"},
        {"-via x\n\"a.c\"\n", "line 1 should be an -op line or empty"},
        {"\n\"a.c\"\n-op o\n", "line 3 has no source name after it"},
    };
    for (const auto& c : damaged) {
        // The entries start non-empty, so a refusal must clear them, and the problem must match
        // exactly; an empty quoted name is refused too.
        entries = {RunListEntry()};
        EXPECT_FALSE(ParseRunList(c.text, entries, problem)) << c.text;
        EXPECT_EQ(problem, c.problem);
        EXPECT_TRUE(entries.empty());
    }
}

// After "-op" the folder may follow a space, an "=" or nothing, may be in double or single quotes
// or run to the next space, has $VARIABLE expanded, and takes the rest of the line when a quote is
// left open; a bare "-op" or an empty line gives "".
TEST(RunList, OutputFolderOfAnOpLine) {
    ScopedVariable variable("KIT_UNIT_OUT", "/var/out");
    const std::pair<const char*, const char*> cases[] = {
        {"-op \"out/a b\"", "out/a b"}, {"-op out more", "out"},  {"-op=out", "out"},
        {"-opout", "out"},              {"-op '/x y'", "/x y"},    {"-op $KIT_UNIT_OUT/c", "/var/out/c"},
        {"-op", ""},                    {"", ""},                  {"-op \"unclosed", "unclosed"},
    };
    for (const auto& c : cases) EXPECT_EQ(OutputFolderOfOpLine(c.first), c.second) << c.first;
    // No line length limit: a folder of 1,218 characters, also from a variable.
    const std::string deep = "/" + std::string(1217, 'd');
    EXPECT_EQ(OutputFolderOfOpLine("-op \"" + deep + "\""), deep);
    ScopedVariable long_("KIT_UNIT_LONG", deep);
    // The variable gives the 1,218 characters, and the slash and the same text again follow, 2,437
    // in all.
    EXPECT_EQ(OutputFolderOfOpLine("-op $KIT_UNIT_LONG/" + deep), deep + "/" + deep);
}

TEST(Listing, EachSourceFromItsOwnFolderWithItsFindingsInLineOrder) {
    ScratchDirectory scratch("kit_listing");
    const std::string run = scratch / "run";
    const std::string own = scratch / "own";
    const std::string source = scratch / "a.c";
    std::string problem;
    ASSERT_TRUE(MakeFolder(own, problem)) << problem;
    const std::vector<Finding> findings = {{source, 9, 1, 2, "b", "error", "later"},
                                           {source, 3, 1, 1, "a", "style", "earlier"}};
    ASSERT_TRUE(WriteWholeFile(FindingsFileName(own, source), FormatFindings(findings), problem))
        << problem;

    // The -op line's folder holds the findings; the link leads there from the run's folder.
    const RunListEntry entry = {"-op \"" + own + "\"", source};
    ASSERT_EQ(SourceOutputFolder(entry, run), own);
    const ListedSource listed = ListSource(entry, own, run);
    EXPECT_EQ(listed.file, source);
    EXPECT_EQ(listed.annotatedLink, "../own/" + OutputNameStem(source) + ".html");
    EXPECT_EQ(listed.problem, "");
    ASSERT_EQ(listed.findings.size(), 2u);
    EXPECT_EQ(listed.findings[0].line, 3);
    EXPECT_EQ(listed.findings[1].line, 9);
    // CountFindings adds up every listed source's findings: 2 + 2 = 4.
    EXPECT_EQ(CountFindings({listed, listed}), 4u);

    // Without an -op line the run's folder is the source's, where no findings file is.
    const RunListEntry bare = {"", source};
    ASSERT_EQ(SourceOutputFolder(bare, run), run);
    // With no findings file there are no findings, and the problem names the path that was looked
    // for.
    const ListedSource missing = ListSource(bare, run, run);
    EXPECT_TRUE(missing.findings.empty());
    EXPECT_NE(missing.problem.find(FindingsFileName(run, source)), std::string::npos)
        << missing.problem;
}

TEST(Pages, EveryTextIsEscaped) {
    // Five characters are escaped and a NUL is shown as "\0".
    EXPECT_EQ(EscapeHtml("<script>a && b</script> \"'"),
              "&lt;script&gt;a &amp;&amp; b&lt;/script&gt; &quot;&#39;");
    EXPECT_EQ(EscapeHtml(std::string("a\0b", 3)), "a\\0b");
    const std::vector<Finding> findings = {
        {"/p/<x>.c", 1, 1, 33, "id<1>", "error", "<b>bold</b> & more"},
        {"/p/other.h", 4, 1, 147, "memleak", "error", "in a header"},
    };
    // The source text is escaped, the "&" in the listing's link is percent-encoded as %26, and the
    // finding in other.h goes into the "Findings in other files" part.
    const std::string page =
        AnnotatedSourcePage("/p/<x>.c", "if (a < b && c) {}\n", findings, "", "../w&.html");
    EXPECT_EQ(page.find("<b>bold"), std::string::npos);
    EXPECT_EQ(page.find("<x>"), std::string::npos);
    EXPECT_NE(page.find("if (a &lt; b &amp;&amp; c) {}"), std::string::npos);
    EXPECT_NE(page.find("href=\"../w%26.html\""), std::string::npos);
    EXPECT_NE(page.find("Findings in other files"), std::string::npos);
    EXPECT_NE(page.find("<b>[33]</b> error: "), std::string::npos);
    const Finding style{"/p/s.c", 1, 1, 40, "knownConditionTrueFalse", "style", "always"};
    // A "style" severity is shown as "warning (style)".
    EXPECT_NE(AnnotatedSourcePage("/p/s.c", "x\n", {style}, "", "w.html")
                  .find("<b>[40]</b> warning (style): always"),
              std::string::npos);
    const std::string listing =
        ListingPage({{"/p/<x>.c", "a #1?/<x>.c.html", findings, "a <problem>"}});
    EXPECT_EQ(listing.find("<problem>"), std::string::npos);
    EXPECT_EQ(listing.find("<x>"), std::string::npos);
    // The link's space, "#", "?" and angle brackets are percent-encoded, and "#L1" points at a
    // line of the page.
    EXPECT_NE(listing.find("href=\"a%20%231%3F/%3Cx%3E.c.html#L1\""), std::string::npos);
    const std::string counted = ListingPage({{"/p/a.c", "a.c.html",
                                              {{"/p/a.c", 1, 1, 9999, "newB", "style", "b"},
                                               {"/p/a.c", 2, 1, 9999, "newA", "style", "a"},
                                               {"/p/a.c", 3, 1, 9999, "newA", "style", "a"}},
                                              ""}});
    // The counted table has one row per message number: its check ids sorted and joined by ", ",
    // then the count of findings, 3 here.
    EXPECT_NE(counted.find("<tr><td>9999</td><td>newA, newB</td><td>3</td></tr>"),
              std::string::npos);
}

// The annotated page's rows, each line's text between its number cell and the row's end,
// and whether a finding on line 2 sits under that line or in the list of other files.
TEST(Pages, AnnotatedSourceKeepsEveryLine) {
    struct Case {
        std::string text;
        std::vector<std::string> rows;
        bool findingUnderLine2;
    };
    const Case cases[] = {
        {"", {}, false},
        {"one", {"one"}, false},
        {"one\ntwo\n", {"one", "two"}, true},
        {"one\r\ntwo", {"one", "two"}, true},
        {"\n\n", {"", ""}, true},
        {"a\rb\n&<>'\"\r\n", {"a\rb", "&amp;&lt;&gt;&#39;&quot;"}, true},
        {std::string("a\0b\n", 4), {"a\\0b"}, false},
    };
    // Each row is "<tr id=\"L{n}\"><td class=\"n\">{n}</td><td>", then the line's text up to
    // "</td></tr>\n". A final newline adds no empty row, a lone "\r" stays in the text, and "\r\n"
    // ends a line.
    for (const Case& c : cases) {
        const std::string& text = c.text;
        const Finding second{"/p/s.c", 2, 1, 40, "id", "warning", "on two"};
        const std::string page = AnnotatedSourcePage("/p/s.c", text, {second}, "", "w.html");
        std::vector<std::string> found;
        // Starting each search at at + 1 moves past the row just read, so every row is found once
        // and in order.
        for (size_t at = page.find("<tr id=\"L"); at != std::string::npos;
             at = page.find("<tr id=\"L", at + 1)) {
            const std::string number = std::to_string(found.size() + 1);
            const std::string start = "<tr id=\"L" + number + "\"><td class=\"n\">" + number +
                                      "</td><td>";
            ASSERT_EQ(page.compare(at, start.size(), start), 0) << "text: " << text;
            const size_t from = at + start.size();
            found.push_back(page.substr(from, page.find("</td></tr>\n", from) - from));
        }
        EXPECT_EQ(found, c.rows) << "text: " << text;
        const bool underLine2 = page.find("Findings in other files") == std::string::npos;
        EXPECT_EQ(underLine2, c.findingUnderLine2) << "text: " << text;
        if (underLine2) {
            // The marker &#9650; of the finding must come after the start of row 2.
            EXPECT_LT(page.find("<tr id=\"L2\""), page.find("&#9650;")) << "text: " << text;
        }
    }
}

// SetUp stops the test unless FindProduct("ZAR") succeeds; the tests below then read
// g_products[g_currentProduct].
class KitConfigurationTest : public ProcessStateTest {
protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        ASSERT_TRUE(FindProduct("ZAR"));
    }
    ScratchDirectory scratch_{"kit_configuration"};
};

TEST_F(KitConfigurationTest, MappedOptionsFromWordsViaFilesAndThePersonalityFolder) {
    // house.via is found by name in the folder YVCPERSONALITIES names, "$KIT_UNIT_INC" is expanded
    // inside its quotes, and "-nomsg 1,3-4" opens its range to 1, 3 and 4.
    scratch_.WriteFile("personality/house.via", "-d LEVEL=2 -i \"$KIT_UNIT_INC\"\n-nomsg 1,3-4\n");
    ScopedVariable personalities("YVCPERSONALITIES", scratch_ / "personality");
    ScopedVariable include("KIT_UNIT_INC", "/usr/include/x y");
    ScopedVariable output("YVCOUTPATH", scratch_ / "out");
    KitConfiguration c;
    // Arguments that are not options become words; "-maxerr0" gives maxErrors 0, "-metrics-" lands
    // in unusedOptions as "metrics", and YVCOUTPATH gives the output folder.
    ASSERT_TRUE(ReadKitConfiguration(g_products[g_currentProduct], "ZAR",
                                     {"-via", "house.via", "a.c", "-only", "3", "-fi", "pre.h",
                                      "-maxerr0", "-metrics-", "b.c"},
                                     c));
    EXPECT_EQ(c.words, (std::vector<std::string>{"a.c", "b.c"}));
    EXPECT_EQ(c.defines, std::vector<std::string>{"LEVEL=2"});
    EXPECT_EQ(c.includeFolders, std::vector<std::string>{"/usr/include/x y"});
    EXPECT_EQ(c.forceInclude, "pre.h");
    EXPECT_EQ(c.suppressed, (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(c.only, std::vector<int32_t>{3});
    EXPECT_EQ(c.maxErrors, 0);
    EXPECT_EQ(c.outputFolder, scratch_ / "out");
    EXPECT_EQ(c.unusedOptions, std::vector<std::string>{"metrics"});
    EXPECT_FALSE(MessageWanted(c, 1));
    EXPECT_FALSE(MessageWanted(c, 3));  // -nomsg wins over -only
    EXPECT_FALSE(MessageWanted(c, 2));          // not in -only

    // Lists in any order, with repeats and wide ranges.
    ASSERT_TRUE(ReadKitConfiguration(g_products[g_currentProduct], "ZAR",
                                     {"-nomsg", "900,200-1000000,7,7", "-only", "9,1-8,3", "a.c"},
                                     c));
    // -nomsg suppresses 7 and 200 through 1000000, and -only allows 1 through 9. So 7 and 200 are
    // refused by -nomsg, while 10, 199 and 1000001 are refused because they lie outside -only.
    const std::pair<int32_t, bool> wanted[] = {{1, true},      {6, true},  {7, false},
                                               {8, true},      {9, true},  {10, false},
                                               {199, false},   {200, false}, {1000000, false},
                                               {1000001, false}};
    for (const auto& w : wanted) EXPECT_EQ(MessageWanted(c, w.first), w.second) << w.first;
    // -only "9,1-8,3" is stored sorted and without repeats.
    EXPECT_EQ(c.only, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // A second reading starts from the defaults again.
    ASSERT_TRUE(ReadKitConfiguration(g_products[g_currentProduct], "ZAR", {"-op", "o", "c.c"}, c));
    EXPECT_TRUE(c.defines.empty());
    // The defaults: no defines, maxErrors 10, and every message wanted.
    EXPECT_EQ(c.maxErrors, 10);
    EXPECT_TRUE(MessageWanted(c, 1));
    EXPECT_EQ(c.words, std::vector<std::string>{"c.c"});

    // The source path is the engine's last argument, and a .c source brings "--language=c".
    const std::vector<std::string> engine = EngineArguments(c, false, "/s/c.c", "/o/r");
    EXPECT_EQ(engine.back(), "/s/c.c");
    EXPECT_NE(std::find(engine.begin(), engine.end(), "--language=c"), engine.end());
}

}  // namespace
