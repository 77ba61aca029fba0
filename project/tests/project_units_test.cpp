// tavkproject's readers and planners: splitting a command, reading a compilation database,
// mapping flags, grouping sources, the via words; and the kit's SARIF writer, which
// tavkproject's listing depends on.

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "gtest/gtest.h"
#include "kit/repeated_findings.h"
#include "kit/sarif_listing.h"
#include "project/compilation_database.h"
#include "project/flag_mapping.h"
#include "project/project_files.h"
#include "project/shell_words.h"
#include "project/via_groups.h"

namespace {

using Words = std::vector<std::string>;

// One command and how it must split. `words` is what the split leaves, which is empty when the
// split fails.
struct SplitCase {
    const char* command;
    bool valid;
    Words words;
};

// words starts as {"stale"}, so every case also checks that the split replaces it: with exactly
// the expected words on success and with nothing on failure. A backslash-newline vanishes, empty
// quotes still make a word, and single quotes keep a backslash. A trailing backslash or an open
// quote fails, including a double quote whose closing mark is escaped.
TEST(ShellWords, SplitsAsThePosixShellDoes) {
    const SplitCase cases[] = {
        {"cc -c a.c", true, {"cc", "-c", "a.c"}},
        {"  cc\t-c \n a.c  ", true, {"cc", "-c", "a.c"}},
        {"", true, {}},
        {"cc -DVERSION=\\\"5.66\\\" a.c", true, {"cc", "-DVERSION=\"5.66\"", "a.c"}},
        {"cc '-DNAME=a b' a.c", true, {"cc", "-DNAME=a b", "a.c"}},
        {"cc \"-DNAME=\\\"x y\\\"\"", true, {"cc", "-DNAME=\"x y\""}},
        {"cc \"a\\b\" 'c\\d'", true, {"cc", "a\\b", "c\\d"}},  // kept before other characters
        {"cc \"\\$HOME\" $HOME", true, {"cc", "$HOME", "$HOME"}},  // no expansion
        {"cc a\\ b.c", true, {"cc", "a b.c"}},
        {"cc \"\" ''", true, {"cc", "", ""}},
        {"cc -I\"my dir\"/inc", true, {"cc", "-Imy dir/inc"}},
        {"cc \\\n -c", true, {"cc", "-c"}},
        {"cc 'open", false, {}},
        {"cc \"open", false, {}},
        {"cc \"open\\\"", false, {}},
        {"cc end\\", false, {}},
    };
    for (const SplitCase& c : cases) {
        Words words = {"stale"};
        EXPECT_EQ(SplitShellWords(c.command, words), c.valid) << c.command;
        EXPECT_EQ(words, c.words) << c.command;
    }
}

struct DatabaseCase {
    const char* name;
    const char* text;
    const char* problem;  ///< part of the problem, or null for a good database
};

// entries begins with one element and must end empty in every case, the good empty list included,
// so the reader clears its output whether it succeeds or not. Entries are counted from 1, and a
// directory that is not text counts as missing. Invalid UTF-8 and an empty text are both reported
// as not JSON.
TEST(CompilationDatabase, RefusesWhatIsNoDatabaseAndNamesTheEntry) {
    const DatabaseCase cases[] = {
        {"empty list", "[]", nullptr},
        {"not JSON", "[{\"directory\": ", "not JSON"},
        {"empty text", "", "not JSON"},
        {"object", "{\"directory\": \"/p\"}", "not a list"},
        {"entry not an object", "[1]", "entry 1: it is not an object"},
        {"no directory", "[{\"file\": \"a.c\", \"command\": \"cc a.c\"}]",
         "entry 1: it has no \"directory\""},
        {"directory no text", "[{\"directory\": 3, \"file\": \"a.c\", \"command\": \"cc\"}]",
         "entry 1: it has no \"directory\""},
        {"no file",
         "[{\"directory\": \"/p\", \"file\": \"a.c\", \"command\": \"cc a.c\"},"
         " {\"directory\": \"/p\", \"command\": \"cc b.c\"}]",
         "entry 2: it has no \"file\""},
        {"no words", "[{\"directory\": \"/p\", \"file\": \"a.c\"}]",
         "neither \"arguments\" nor \"command\""},
        {"arguments not a list",
         "[{\"directory\": \"/p\", \"file\": \"a.c\", \"arguments\": \"cc a.c\"}]",
         "\"arguments\" is not a list"},
        {"arguments not texts",
         "[{\"directory\": \"/p\", \"file\": \"a.c\", \"arguments\": [\"cc\", 1]}]",
         "other than texts"},
        {"open quote", "[{\"directory\": \"/p\", \"file\": \"a.c\", \"command\": \"cc 'a.c\"}]",
         "quote open"},
        {"bad UTF-8", "[{\"directory\": \"/p\xff\", \"file\": \"a.c\", \"command\": \"cc\"}]",
         "not JSON"},
    };
    for (const DatabaseCase& c : cases) {
        std::vector<CompileEntry> entries(1);
        std::string problem;
        // "/db" is the database's own folder, against which relative directories are resolved.
        const bool read = ParseCompilationDatabase(c.text, "/db", entries, problem);
        EXPECT_EQ(read, c.problem == nullptr) << c.name;
        if (c.problem != nullptr) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        }
        EXPECT_TRUE(entries.empty()) << c.name;
    }
}

// A relative file joins its entry's directory, and a relative directory joins the database's
// folder, both normalised. For example, "../src/a.c" under /p/build gives /p/src/a.c, "sub/./x"
// gives /db/sub/x, and "/p/" loses its trailing slash. A "command" is split into words, and an
// "output" key is accepted.
TEST(CompilationDatabase, TakesFilesFromTheDirectoryAndDirectoriesFromTheDatabase) {
    std::vector<CompileEntry> entries;
    std::string problem;
    ASSERT_TRUE(ParseCompilationDatabase(
        "[{\"directory\": \"/p/build\", \"file\": \"../src/a.c\", \"arguments\": [\"cc\", \"a\"]},"
        " {\"directory\": \"sub/./x\", \"file\": \"/abs/b.cc\", \"command\": \"c++ -c b.cc\"},"
        " {\"directory\": \"/p/\", \"file\": \"c.c\", \"command\": \"cc\", \"output\": \"c.o\"}]",
        "/db", entries, problem))
        << problem;
    // Three entries go in and three come out, in database order.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].directory, "/p/build");
    EXPECT_EQ(entries[0].file, "/p/src/a.c");
    EXPECT_EQ(entries[0].arguments, (Words{"cc", "a"}));
    EXPECT_EQ(entries[1].directory, "/db/sub/x");
    EXPECT_EQ(entries[1].file, "/abs/b.cc");
    EXPECT_EQ(entries[1].arguments, (Words{"c++", "-c", "b.cc"}));
    EXPECT_EQ(entries[2].directory, "/p");
    EXPECT_EQ(entries[2].file, "/p/c.c");
}

// An empty product marks a file that neither product analyses. `ignored` holds the flag names
// reported as not used.
struct MappingCase {
    const char* name;
    const char* file;
    Words arguments;
    const char* product;
    Words includes;
    Words defines;
    const char* forceInclude;
    Words ignored;
};

// Folders resolve against the entry's directory /p, -iquote counts as an include folder, and a
// folder appears once, at its first position. -U drops earlier defines of that name, so -DA=1 -DB
// -UA -DA=2 leaves B and A=2, and -U of an undefined name is not reported. The first -include
// becomes the forced include. Later ones, system folders and other flags are reported by name
// without their values, with -std=c++17 kept whole. -x overrides the extension, and assembler
// gives no product.
TEST(FlagMapping, MapsWhatTheKitHonoursAndNamesTheRest) {
    const MappingCase cases[] = {
        {"joined and separate", "/p/a.c",
         {"cc", "-Iinc", "-I", "/abs", "-iquote", "q", "-iquote../q", "-DA", "-D", "B=2",
          "-c", "a.c"},
         "ZAR", {"/p/inc", "/abs", "/p/q", "/q"}, {"A", "B=2"}, "", {"-c"}},
        {"the same folder once", "/p/a.c", {"cc", "-Iinc", "-I./inc", "-iquote", "inc"},
         "ZAR", {"/p/inc"}, {}, "", {}},
        {"system header folders are not read", "/p/a.c",
         {"cc", "-isystem", "sys", "-isystem/usr/x", "-idirafter", "late", "-Iinc"}, "ZAR",
         {"/p/inc"}, {}, "", {"-isystem", "-idirafter"}},
        {"-U takes back the defines before it", "/p/a.c",
         {"cc", "-DA=1", "-DB", "-UA", "-DA=2", "-UC"}, "ZAR", {}, {"B", "A=2"}, "", {}},
        {"first -include", "/p/a.cpp",
         {"c++", "-include", "pre.h", "-include", "/x/second.h"}, "ZODED", {}, {},
         "/p/pre.h", {"-include (after the first)"}},
        {"the rest", "/p/a.cc",
         {"c++", "-std=c++17", "-O2", "-Wall", "-o", "a.o", "-MF", "a.d", "-target", "x86"},
         "ZODED", {}, {}, "", {"-O2", "-MF", "-Wall", "-o", "-std=c++17", "-target"}},
        {"-x c++ on a .c file", "/p/a.c", {"cc", "-x", "c++", "a.c"}, "ZODED", {}, {}, "", {}},
        {"-xc on a .cpp file", "/p/a.cpp", {"c++", "-xc", "a.cpp"}, "ZAR", {}, {}, "", {}},
        {"assembler", "/p/start.S", {"cc", "-c", "start.S"}, "", {}, {}, "", {"-c"}},
        {"-x assembler", "/p/a.c", {"cc", "-x", "assembler", "a.c"}, "", {}, {}, "", {}},
        {"other extensions", "/p/a.m", {"cc", "a.m"}, "", {}, {}, "", {}},
    };
    // Each of these C++ extensions, uppercase .C included, maps to ZODED even with no flags.
    for (const char* cxx : {"a.cc", "a.cpp", "a.cxx", "a.c++", "a.C"}) {
        std::set<std::string> ignored;
        EXPECT_EQ(MapCompileEntry({"/p", std::string("/p/") + cxx, {"c++"}}, ignored).product,
                  "ZODED")
            << cxx;
    }
    for (const MappingCase& c : cases) {
        std::set<std::string> ignored;
        const MappedSource mapped = MapCompileEntry({"/p", c.file, c.arguments}, ignored);
        EXPECT_EQ(mapped.product, c.product) << c.name;
        EXPECT_EQ(mapped.settings.includeFolders, c.includes) << c.name;
        EXPECT_EQ(mapped.settings.defines, c.defines) << c.name;
        EXPECT_EQ(mapped.settings.forceInclude, c.forceInclude) << c.name;
        EXPECT_EQ(ignored, std::set<std::string>(c.ignored.begin(), c.ignored.end())) << c.name;
    }
}

// The compiler word is "cc" and the directory is /p for every entry built here, so the product
// follows from the file's extension.
CompileEntry Compile(const std::string& file, Words flags) {
    flags.insert(flags.begin(), "cc");
    return {"/p", file, flags};
}

// Sources of one product with equal settings share a group, and groups are numbered per product in
// order of first appearance. a.c, x/util.c, y/util.c and z/util.c form zar-1, b.cpp forms zoded-1,
// and a.c with -DTEST forms zar-2. "-I inc" equals "-Iinc", so the fourth entry is the one repeat,
// and start.S is the one skip. ZAR counts 4 + 1 = 5 sources.
TEST(ViaGroups, SharesAGroupPerSettingsAnalysesARepeatOnceAndKeepsEqualFileNamesTogether) {
    const ProjectPlan plan = PlanProject({
        Compile("/p/a.c", {"-Iinc"}),
        Compile("/p/b.cpp", {"-Iinc"}),           // the other product: a group of its own
        Compile("/p/x/util.c", {"-Iinc"}),
        Compile("/p/a.c", {"-I", "inc"}),         // the same settings again: analysed once
        Compile("/p/a.c", {"-Iinc", "-DTEST"}),   // other settings: analysed again
        Compile("/p/y/util.c", {"-Iinc"}),        // same file name: the same group
        Compile("/p/start.S", {}),                // no C or C++ source
        Compile("/p/z/util.c", {"-Iinc"}),
    });
    struct Group {
        const char* name;
        const char* product;
        Words sources;
    };
    const Group expected[] = {
        {"zar-1", "ZAR", {"/p/a.c", "/p/x/util.c", "/p/y/util.c", "/p/z/util.c"}},
        {"zoded-1", "ZODED", {"/p/b.cpp"}},
        {"zar-2", "ZAR", {"/p/a.c"}},
    };
    ASSERT_EQ(plan.groups.size(), std::size(expected));
    for (size_t i = 0; i < plan.groups.size(); ++i) {
        EXPECT_EQ(plan.groups[i].name, expected[i].name);
        EXPECT_EQ(plan.groups[i].product, expected[i].product) << expected[i].name;
        EXPECT_EQ(plan.groups[i].sources, expected[i].sources) << expected[i].name;
    }
    EXPECT_EQ(plan.skipped, 1u);
    EXPECT_EQ(plan.repeated, 1u);
    EXPECT_EQ(CountSources(plan, "ZAR"), 5u);
    EXPECT_EQ(CountSources(plan, "ZODED"), 1u);
}

/// The standard that reaches the clang static analyzer: per language, the -std most of its
/// sources name, the earlier named of equally many; the last -std of an entry counts.
TEST(ViaGroups, TheStandardMostSourcesOfALanguageName) {
    // mixedStandards holds each language whose sources named more than one standard. Sources
    // naming none add nothing, and only an entry's last -std counts, so c99 then c17 in one entry
    // is not mixed.
    const struct {
        const char* what;
        std::vector<CompileEntry> entries;
        std::map<std::string, std::string> standards;
        std::set<std::string> mixed;
    } cases[] = {
        {"none named", {Compile("/p/a.c", {}), Compile("/p/b.cpp", {"-O2"})}, {}, {}},
        {"one per language",
         {Compile("/p/a.c", {"-std=c11"}), Compile("/p/b.cpp", {"-std=gnu++17"}),
          Compile("/p/c.c", {})},
         {{"ZAR", "c11"}, {"ZODED", "gnu++17"}},
         {}},
        {"the most named wins",
         {Compile("/p/a.c", {"-std=c99"}), Compile("/p/b.c", {"-std=c11"}),
          Compile("/p/c.c", {"-std=c11"})},
         {{"ZAR", "c11"}},
         {"ZAR"}},
        {"equally many: the first named",
         {Compile("/p/a.c", {"-std=c99"}), Compile("/p/b.c", {"-std=c11"})},
         {{"ZAR", "c99"}},
         {"ZAR"}},
        {"the last -std of an entry",
         {Compile("/p/a.c", {"-std=c99", "-std=c17"})},
         {{"ZAR", "c17"}},
         {}},
    };
    for (const auto& c : cases) {
        const ProjectPlan plan = PlanProject(c.entries);
        EXPECT_EQ(plan.standards, c.standards) << c.what;
        EXPECT_EQ(plan.mixedStandards, c.mixed) << c.what;
    }
}

// A define holding "\n" or "\r" cannot go into a via file. Composing must fail with a problem
// naming a line break, and must leave `files`, which starts with one element, empty.
TEST(ProjectFiles, RefusesWhatNoViaFileCanCarryBeforeAnythingIsWritten) {
    for (const char* define : {"A=1\nB", "A=\r"}) {
        const ProjectPlan plan = PlanProject({Compile("/p/a.c", {std::string("-D") + define})});
        std::vector<ProjectFile> files(1);
        std::string problem;
        EXPECT_FALSE(ComposeProjectFiles(plan, "/out", files, problem)) << define;
        EXPECT_NE(problem.find("line break"), std::string::npos) << problem;
        EXPECT_TRUE(files.empty());
    }
}

// Every value is quoted. Double quotes are the default, and single quotes are used when the value
// holds double quotes. When it holds both kinds, each double quote is written as '"' between
// double-quoted runs. A $ is doubled.
TEST(ProjectFiles, QuotesEveryViaWord) {
    const struct {
        const char* value;
        const char* word;
    } cases[] = {
        {"/a b/c", "\"/a b/c\""},
        {"V=\"5.66\"", "'V=\"5.66\"'"},
        {"Q='x'\"y\"", "\"Q='x'\"'\"'\"y\"'\"'\"\""},
        {"P=$HOME", "\"P=$$HOME\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ViaWord(c.value), c.word) << c.value;
}

// The SARIF writer over a listing model.

Finding MakeFinding(const std::string& file, int line, int column, int number,
                    const std::string& id, const std::string& severity,
                    const std::string& message) {
    Finding finding;
    finding.file = file;
    finding.line = line;
    finding.column = column;
    finding.number = number;
    finding.checkId = id;
    finding.severity = severity;
    finding.message = message;
    return finding;
}

// Writes the listing with "9.8" as the tool's version and parses it. Text that is not JSON throws,
// which fails the test.
nlohmann::json Sarif(const std::vector<ListedSource>& sources) {
    return nlohmann::json::parse(ListingSarif(sources, "9.8"));
}

// Two sources under `root` holding six findings, among them a header path with a space and one
// finding with no file. lineShift moves only the two a.c lines.
std::vector<ListedSource> Listing(const std::string& root, int lineShift) {
    ListedSource a;
    a.file = root + "/src/a.c";
    a.findings = {
        MakeFinding(root + "/src/a.c", 3 + lineShift, 5, 147, "memleak", "error", "Memory leak: p"),
        MakeFinding(root + "/src/a.c", 9 + lineShift, 0, 147, "memleak", "error", "Memory leak: p"),
        MakeFinding(root + "/inc/a b.h", 2, 1, 306, "uninitvar", "warning", "Uninitialized"),
    };
    ListedSource b;
    b.file = root + "/src/b.c";
    b.findings = {MakeFinding(root + "/src/b.c", 1, 2, 500, "missingInclude", "information", "x"),
                  MakeFinding("", 0, 0, 2, "toomanyconfigs", "style", "Too many"),
                  MakeFinding(root + "/src/b.c", 4, 2, 9999, "newCheck", "portability", "y")};
    return {a, b};
}

TEST(SarifListing, OneResultPerFindingInListingOrderWithItsLevelRuleAndLocation) {
    const nlohmann::json log = Sarif(Listing("/home/me/proj", 0));
    EXPECT_EQ(log["version"], "2.1.0");
    const nlohmann::json& run = log["runs"][0];
    EXPECT_EQ(run["tool"]["driver"]["version"], "9.8");
    const nlohmann::json& rules = run["tool"]["driver"]["rules"];
    ASSERT_EQ(rules.size(), 5u);  // memleak once, however often it occurs
    const nlohmann::json& results = run["results"];
    ASSERT_EQ(results.size(), 6u);
    const struct {
        const char* rule;
        const char* level;
        int number;
        const char* uri;
        int line;
        int column;
    } expected[] = {
        {"memleak", "error", 147, "file:///home/me/proj/src/a.c", 3, 5},
        {"memleak", "error", 147, "file:///home/me/proj/src/a.c", 9, 0},
        {"uninitvar", "warning", 306, "file:///home/me/proj/inc/a%20b.h", 2, 1},
        {"missingInclude", "note", 500, "file:///home/me/proj/src/b.c", 1, 2},
        {"toomanyconfigs", "warning", 2, nullptr, 0, 0},
        {"newCheck", "warning", 9999, "file:///home/me/proj/src/b.c", 4, 2},
    };
    for (size_t i = 0; i < results.size(); ++i) {
        const nlohmann::json& result = results[i];
        EXPECT_EQ(result["ruleId"], expected[i].rule) << i;
        EXPECT_EQ(result["level"], expected[i].level) << i;
        // ruleIndex must point at the rule with the result's id, and that rule's properties carry
        // the message number.
        const nlohmann::json& rule = rules[result["ruleIndex"].get<size_t>()];
        EXPECT_EQ(rule["id"], expected[i].rule) << i;
        EXPECT_EQ(rule["properties"]["messageNumber"], expected[i].number) << i;
        if (expected[i].uri == nullptr) {
            EXPECT_FALSE(result.contains("locations")) << i;
            continue;
        }
        const nlohmann::json& location = result["locations"][0]["physicalLocation"];
        EXPECT_EQ(location["artifactLocation"]["uri"], expected[i].uri) << i;
        EXPECT_EQ(location["region"]["startLine"], expected[i].line) << i;
        EXPECT_EQ(location["region"].contains("startColumn"), expected[i].column > 0) << i;
        if (expected[i].column > 0) {
            EXPECT_EQ(location["region"]["startColumn"], expected[i].column) << i;
        }
    }
}

// Collects each result's "tavkFinding/v1" partial fingerprint, in result order.
std::vector<std::string> Fingerprints(const nlohmann::json& log) {
    std::vector<std::string> prints;
    for (const nlohmann::json& result : log["runs"][0]["results"]) {
        prints.push_back(result["partialFingerprints"]["tavkFinding/v1"]);
    }
    return prints;
}

// Moving the root and shifting the a.c lines by 7 must leave every print unchanged, so neither the
// folder nor the line goes into a print. Still, the two equal leaks in a.c must get different
// prints. Changing the third finding's message must change its print while the first finding's
// print stays the same.
TEST(SarifListing, FingerprintsFollowAFindingToOtherLinesAndFoldersAndTellEqualOnesApart) {
    const std::vector<std::string> first = Fingerprints(Sarif(Listing("/home/me/proj", 0)));
    EXPECT_EQ(Fingerprints(Sarif(Listing("/build/other/checkout", 7))), first);
    const std::set<std::string> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), first.size()) << "two equal leaks in one file share a print";

    std::vector<ListedSource> changed = Listing("/home/me/proj", 0);
    changed[0].findings[2].message = "Uninitialized variable: other";
    const std::vector<std::string> after = Fingerprints(Sarif(changed));
    EXPECT_NE(after[2], first[2]);
    EXPECT_EQ(after[0], first[0]);
}

// The 0xFF byte is not UTF-8, so the writer puts U+FFFD, the bytes EF BF BD, in its place.
TEST(SarifListing, TextsThatAreNoUtf8StillGiveALog) {
    std::vector<ListedSource> sources = Listing("/p", 0);
    sources[0].findings[0].message = "bad \xff byte";
    const nlohmann::json log = Sarif(sources);
    EXPECT_EQ(log["runs"][0]["results"][0]["message"]["text"], "bad \xEF\xBF\xBD byte");
}

// Within one source an identical repeat is removed and counted, and the first copy keeps its
// place. A finding that differs only in check id stays.
TEST(RepeatedFindings, AFindingTheEngineGaveTwiceForOneSourceIsKeptOnce) {
    const Finding ctu = MakeFinding("/p/a.c", 7, 9, 310, "ctunullpointer", "warning", "Null");
    Finding sameLineOtherId = ctu;
    sameLineOtherId.checkId = "nullPointerRedundantCheck";
    std::vector<Finding> findings = {ctu, sameLineOtherId, ctu};
    // The returned count is the number removed, here one of the two ctu copies.
    EXPECT_EQ(DropRepeats(findings), 1u);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[1].checkId, "nullPointerRedundantCheck");
}

// Across sources, a copy of a finding already listed under an earlier source is dropped, here both
// copies of `header` in b. otherColumn and otherMessage stay, because column and message take part
// in the match. a keeps both of its findings.
TEST(RepeatedFindings, AHeaderFindingOfSeveralSourcesIsListedOnceUnderTheFirst) {
    const Finding header = MakeFinding("/p/h.h", 4, 2, 147, "memleak", "error", "Memory leak: q");
    ListedSource a;
    a.findings = {MakeFinding("/p/a.c", 1, 1, 147, "memleak", "error", "Memory leak: q"), header};
    ListedSource b;
    Finding otherColumn = header;
    otherColumn.column = 3;
    Finding otherMessage = header;
    otherMessage.message = "Memory leak: r";
    b.findings = {header, otherColumn, otherMessage, header};
    std::vector<ListedSource> sources = {a, b};
    EXPECT_EQ(DropRepeatedFindings(sources), 2u);
    EXPECT_EQ(sources[0].findings.size(), 2u);
    ASSERT_EQ(sources[1].findings.size(), 2u);
    EXPECT_EQ(sources[1].findings[0].column, 3);
    EXPECT_EQ(sources[1].findings[1].message, "Memory leak: r");
}

}  // namespace
