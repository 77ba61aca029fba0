// The argument reader: where the rc file is found, how lines of files become tokens, via
// files read in place, the command-line words after the files, the option argument and the
// lookup of option words.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "environment/products.h"
#include "options/argument_reader.h"
#include "options/catalogue_options.h"
#include "options/option_model.h"
#include "platform/path_separator.h"
#include "support/process_state.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

/// Makes `path` the current directory for the life of the object.
class ScopedCurrentDirectory {
public:
    // Saves the directory in effect before switching, so the destructor can go back to it. In
    // ArgumentReaderTest this member is destroyed before scratch_, so the old directory is
    // restored before the scratch folder's object goes.
    explicit ScopedCurrentDirectory(const std::string& path) : earlier_(fs::current_path()) {
        fs::current_path(path);
    }
    ~ScopedCurrentDirectory() { fs::current_path(earlier_); }

private:
    fs::path earlier_;
};

// A small option index in the form of a product's: full and short names, sorted.
C_OptionEcho g_testEcho("echo");
// The defaults differ (0 and 10), so a test can tell which of the two options a name reached.
C_OptionInt g_testMaxcount("maxcount", 0);
C_OptionInt g_testMaxerrors("maxerrors", 10);
C_OptionVia g_testVia("via");
// The names are in ascending order, full and short mixed: "e", "echo", "max", "maxcount",
// "maxerr", "maxerrors", "via". Since "max" and "maxerr" are prefixes of longer names, the lookup
// must prefer the longest name that begins the text.
const OptionIndexEntry kTestIndex[] = {
    {"e", &g_testEcho},         {"echo", &g_testEcho},           {"max", &g_testMaxcount},
    {"maxcount", &g_testMaxcount}, {"maxerr", &g_testMaxerrors}, {"maxerrors", &g_testMaxerrors},
    {"via", &g_testVia},
};
// Seven entries, counted from the array so that adding a name needs no other change.
const int kTestIndexCount = static_cast<int>(sizeof kTestIndex / sizeof kTestIndex[0]);

/// Every test works in a scratch folder that is also the current directory and HOME, with
/// the tool name "tavktest" and no TAVKTESTRCPATH: no rc file unless the test writes one.
class ArgumentReaderTest : public ProcessStateTest {
protected:
    // Members are built in declaration order, and scratch_ is declared first, so its path exists
    // before work_ enters it and home_ points HOME at it. The empty value is also how the rc-file
    // cases below express an unset search variable.
    ArgumentReaderTest()
        : scratch_("argument_reader"),
          work_(scratch_.Path()),
          home_("HOME", scratch_.Path()),
          searchPath_("TAVKTESTRCPATH", "") {}

    // The base class resets the process state first; Restart then puts the reader back to
    // start-up, so no test inherits tokens, via files or words from another.
    void SetUp() override {
        ProcessStateTest::SetUp();
        Restart();
    }

    /// A reader as it is at start-up, with the command-line words `words`.
    void Restart(std::vector<const char*> words = {}) {
        // The tool name decides which rc file and search variable the reader looks for; the tests
        // write ".tavktestrc" and set TAVKTESTRCPATH accordingly.
        ResetArgumentReader();
        g_toolName = "tavktest";
        UseWords(words);
    }

    // The word list is kept in a member so the pointers in g_argVector stay valid while the reader
    // runs. Callers must keep their own strings alive for the same reason. Slot 0 is a program
    // name, so UseWords({"word"}) gives g_argCount 2.
    void UseWords(std::vector<const char*> words) {
        words_ = {"program"};
        words_.insert(words_.end(), words.begin(), words.end());
        g_argVector = words_.data();
        g_argCount = static_cast<int>(words_.size());
    }

    /// Makes a scratch file with `text` the file the reader starts with.
    void StartWith(const std::string& text) {
        // The name is kept as well as the handle, because error messages name the file, as the
        // long-line test expects.
        g_currentFileName = scratch_.WriteFile("start", text);
        g_currentFile.reset(std::fopen(g_currentFileName.c_str(), "r"));
    }

    /// Every token up to the end of the command-line words.
    std::vector<std::string> AllTokens(bool literalBackslash) {
        // NextToken returns false only once the command-line words are used up, so this also
        // collects every token of the rc file, the start file and any via files.
        std::vector<std::string> tokens;
        std::string token;
        while (NextToken(token, literalBackslash)) tokens.push_back(token);
        return tokens;
    }

    /// Drives the options of the test index as a tool would: a token beginning with '-'
    /// that names an option is parsed; every other token is returned.
    std::vector<std::string> DriveOptions() {
        std::vector<std::string> words;
        std::string token;
        while (NextToken(token, true)) {
            // An empty token holds '\0' at index 0, so it is returned as a word rather than looked
            // up.
            int matched = 0;
            C_OptionBase* option = token[0] == '-'
                ? FindOptionIn(kTestIndex, kTestIndexCount, token.c_str() + 1, matched)
                : nullptr;
            if (option != nullptr) {
                // The option is given the text after the matched name. For "-MaxErr=4", 6
                // characters match, so Parse receives "=4".
                option->Parse(token.c_str() + 1 + matched, nullptr);
            } else {
                words.push_back(token);
            }
        }
        return words;
    }

    ScratchDirectory scratch_;

private:
    ScopedCurrentDirectory work_;
    ScopedVariable home_;
    ScopedVariable searchPath_;
    std::vector<const char*> words_;
};

using Tokens = std::vector<std::string>;

// The expected search order is each element of the path variable in turn, then the current folder,
// then HOME. The first folder whose rc file opens is the one read, and only that file's tokens
// precede the command-line word.
TEST_F(ArgumentReaderTest, RcFileIsFoundThroughThePathVariableThenHereThenHome) {
    struct Case {
        const char* name;
        const char* searchPath;  // "A" and "B" stand for two scratch folders; null: unset
        std::vector<const char*> rcFolders;  // "A", "B", "." (current), "~" (HOME)
        const char* expected;                // the folder whose rc file is read; null: none
    } const cases[] = {
        {"second element", "B;A", {"A"}, "A"},
        {"first that opens wins", "A;B", {"A", "B", "."}, "A"},
        {"trailing slash", "A/;B", {"A"}, "A"},
        {"trailing separator", "A|;B", {"A"}, "A"},
        {"empty element is here", "B;;A", {"A", "."}, "."},
        {"no element has it", "B", {".", "~"}, "."},
        {"unset variable", nullptr, {".", "~"}, "."},
        {"only home", "A", {"~"}, "~"},
        {"nowhere", "A;B", {}, nullptr},
    };
    // Each case sets HOME to this subfolder, overriding the fixture's HOME. The current folder and
    // the home folder can then hold different rc files.
    const std::string home = scratch_.Path() + "/home";
    fs::create_directories(home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart per case so the reader searches for the rc file again; "word" shows the rc
        // tokens come before the command line.
        Restart({"word"});
        ScopedVariable homeVariable("HOME", home);
        const std::string a = scratch_.Path() + "/A";
        const std::string b = scratch_.Path() + "/B";
        fs::create_directories(a);
        fs::create_directories(b);
        for (const char* folder : c.rcFolders) {
            // "." maps to the scratch folder itself, which is the current directory.
            const std::string where = std::string(folder) == "A"   ? "A/"
                                      : std::string(folder) == "B" ? "B/"
                                      : std::string(folder) == "~" ? "home/"
                                                                   : "";
            scratch_.WriteFile(where + ".tavktestrc", std::string("from") + folder + "\n");
        }
        std::string searchPath;
        // A and B become absolute folder paths, '|' becomes the platform path separator, and ';'
        // and '/' are copied. For example, "A/;B" becomes "<scratch>/A/;<scratch>/B", and "B;;A"
        // has an empty element between them, which the cases expect to mean the current folder.
        for (const char* p = c.searchPath; p != nullptr && *p != '\0'; ++p) {
            searchPath += *p == 'A' ? a : *p == 'B' ? b : *p == '|' ? kPathSeparatorText : std::string(1, *p);
        }
        ScopedVariable variable("TAVKTESTRCPATH", searchPath);

        // Each rc file holds "from" plus its folder marker, so a read from HOME yields the token
        // "from~".
        const Tokens expected = c.expected != nullptr ? Tokens{std::string("from") + c.expected, "word"}
                                                      : Tokens{"word"};
        EXPECT_EQ(AllTokens(true), expected);
        // Files are cleared between cases so that each case sees only the rc files it wrote.
        for (const char* folder : {"A", "B", "home"}) fs::remove_all(scratch_.Path() + "/" + folder);
        fs::remove(".tavktestrc");
    }
}

// A via file is read after the rest of the line that names it. So "r1 -via outer r2" yields r1, r2
// and then outer's tokens, and "o1 -via=inner o2" yields o1, o2, i1, i2 before o3. The rc file is
// finished before the command-line words, where -via=inner is read again in place.
TEST_F(ArgumentReaderTest, RcFileComesBeforeTheCommandLineAndViaFilesInterruptIt) {
    const std::string inner = scratch_.WriteFile("inner.via", "i1 i2\n");
    const std::string outer = scratch_.WriteFile("outer.via", "o1 -via=" + inner + " o2\no3\n");
    scratch_.WriteFile(".tavktestrc", "r1 -via " + outer + " r2\nr3\n");
    const std::string onCommandLine = "-via=" + inner;
    std::vector<const char*> words = {"c1", onCommandLine.c_str(), "c2"};
    UseWords(words);

    EXPECT_EQ(DriveOptions(),
              (Tokens{"r1", "r2", "o1", "o2", "i1", "i2", "o3", "r3", "c1", "i1", "i2", "c2"}));
    // Once everything is read, no via file is left open, no character remains and the source has
    // moved to the command line.
    EXPECT_TRUE(g_argumentsOk);
    EXPECT_EQ(g_viaStack, nullptr);
    EXPECT_EQ(NextChar(), -1);
    EXPECT_EQ(g_inputSource, SOURCE_COMMAND_LINE);
}

TEST_F(ArgumentReaderTest, FileLinesBecomeTokens) {
    ScopedVariable value("TAVKTEST_VALUE", "two words");
    ScopedVariable quoted("TAVKTEST_QUOTED", "\"a b\"c");
    ScopedVariable unset("TAVKTEST_UNSET", "");
    struct Case {
        const char* text;
        bool literalBackslash;
        Tokens tokens;
    } const cases[] = {
        // comments and continuation lines
        {"* -maxerrors 5\nword\n", true, {"word"}},
        {" *not a comment\n", true, {"*not", "a", "comment"}},
        {"ab\\\ncd\n", true, {"abcd"}},
        {"ab \\\n cd\\\n\\\nef\n", true, {"ab", "cdef"}},
        {"ab\\\\\ncd\n", true, {"ab\\cd"}},
        {"last\\\n", true, {"last"}},
        // substitution before tokenizing
        {"$TAVKTEST_VALUE\n", true, {"two", "words"}},
        {"<${TAVKTEST_VALUE}>\n", true, {"<two", "words>"}},
        {"a$$b $$TAVKTEST_VALUE\n", true, {"a$b", "$TAVKTEST_VALUE"}},
        {"a$TAVKTEST_UNSET b ${TAVKTEST_UNSET}c\n", true, {"a", "b", "c"}},
        {"$TAVKTEST_UNSET\nnext\n", true, {"next"}},
        {"'$TAVKTEST_VALUE' \"${TAVKTEST_VALUE}\"\n", true, {"two words", "two words"}},
        {"$TAVKTEST_QUOTED\n", true, {"a bc"}},
        {"a$ b\n", true, {"a", "b"}},
        // quoting
        {"ab\"c d\"e\n", true, {"abc de"}},
        {"'say \"hi\"' \"it's\"\n", true, {"say \"hi\"", "it's"}},
        {"\"\" x\n", true, {"", "x"}},
        {"\"open\nrest\n", true, {"openrest"}},
        {"\"open\n rest\n", true, {"open", "rest"}},
        {"\"open at the end", true, {"open at the end"}},
        {"\"C:\\dir\\\" x\n", false, {"C:\\dir\\", "x"}},
        // backslashes
        {"C:\\dir\\file \\\"q\n", true, {"C:\\dir\\file", "\\q"}},
        {"a\\\"b a\\ b a\\\\b\n", false, {"a\"b", "a b", "a\\b"}},
        {"end\\", false, {"end"}},
        {"tab\tand\r\nreturn\f\vend", true, {"tab", "and", "return", "end"}},
    };
    // "after" is appended as a command-line word; it must follow the file's tokens, so no case's
    // last token may run on into it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart({"after"});
        StartWith(c.text);
        Tokens expected = c.tokens;
        expected.push_back("after");
        EXPECT_EQ(AllTokens(c.literalBackslash), expected);
    }
}

TEST_F(ArgumentReaderTest, SubstitutionCanBeSwitchedOff) {
    ScopedVariable value("TAVKTEST_VALUE", "two words");
    // With substitution off, "$$" stays two characters rather than collapsing to one.
    g_expandVariables = false;
    StartWith("$TAVKTEST_VALUE $$\n");
    EXPECT_EQ(AllTokens(true), (Tokens{"$TAVKTEST_VALUE", "$$"}));
}

// The bad substitution is reported on standard output, not standard error. The rest of the line
// from "${" is dropped ("x" survives), and g_argumentsOk stays true, so this does not count as an
// argument failure.
TEST_F(ArgumentReaderTest, BrokenBracedNameIsDroppedAndReportedOnStandardOutput) {
    ScopedVariable value("TAVKTEST_VALUE", "v");
    StartWith("x${TAVKTEST_VALUE y\nz\n");
    testing::internal::CaptureStdout();
    const Tokens tokens = AllTokens(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nERROR: Badly formed variable substitution:\n\tx${TAVKTEST_VALUE y\n\n");
    EXPECT_EQ(tokens, (Tokens{"x", "z"}));
    EXPECT_TRUE(g_argumentsOk);
}

TEST_F(ArgumentReaderTest, CommandLineWordsAreHandedOutUnchanged) {
    UseWords({"a b", "\"q\"", "$HOME", "c:\\x\\", ""});
    // Starting from the command line skips the rc file. The words are then handed out with their
    // quotes, '$' and backslashes untouched, and an empty word is kept.
    g_inputSource = SOURCE_COMMAND_LINE;
    EXPECT_EQ(AllTokens(false), (Tokens{"a b", "\"q\"", "$HOME", "c:\\x\\", ""}));
    std::string token = "kept";
    // At the end, NextToken leaves the caller's token untouched.
    EXPECT_FALSE(NextToken(token, false));
    EXPECT_EQ(token, "kept");
}

TEST_F(ArgumentReaderTest, ViaFileEndEndsItsLastToken) {
    // Without line feeds at their ends: "last" must not run on into "next", and a via file
    // whose last token names itself is recognised while it is still being read.
    const std::string viaFile = scratch_.WriteFile("end.via", "last");
    // The full path is formed before the file exists, so the file can contain its own name.
    const std::string self = scratch_ / "self.via";
    scratch_.WriteFile("self.via", "s1 -via " + self);
    StartWith("-via " + viaFile + "\nnext -via " + self + "\nafter\n");
    UseWords({"word"});
    testing::internal::CaptureStderr();
    const Tokens words = DriveOptions();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nERROR: Recursive via file " + self + "\n\n");
    EXPECT_EQ(words, (Tokens{"last", "next", "s1", "after", "word"}));
}

TEST_F(ArgumentReaderTest, ViaFileErrorsAreReportedAndReadingGoesOn) {
    // The two errors are reported in order, reading continues after each, and g_argumentsOk turns
    // false. The tokens around each via option are still returned; s2 follows s1 although the
    // recursive via between them is refused.
    const std::string self = scratch_ / "self.via";
    scratch_.WriteFile("self.via", "s1 -via=" + self + " s2\n");
    const std::string missing = scratch_ / "missing.via";
    StartWith("a -via=" + missing + " b -via " + self + " c\n");
    testing::internal::CaptureStderr();
    const Tokens words = DriveOptions();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nERROR: Unable to open " + missing + "\n\n" +
              "\nERROR: Recursive via file " + self + "\n\n");
    EXPECT_EQ(words, (Tokens{"a", "b", "c", "s1", "s2"}));
    EXPECT_FALSE(g_argumentsOk);
}

TEST_F(ArgumentReaderTest, ReadOptionArgumentTakesTheRestOrTheNextToken) {
    struct Case {
        const char* rest;
        const char* argument;
    } const cases[] = {{"=5", "5"}, {"5", "5"}, {"=", ""}, {"==x", "=x"}, {"", "-next"}};
    for (const Case& c : cases) {
        UseWords({"-next"});
        g_inputSource = SOURCE_COMMAND_LINE;
        // Index 1 is "-next", the first word after the program name.
        g_nextArgIndex = 1;
        EXPECT_EQ(ReadOptionArgument("maxerrors", c.rest), c.argument) << c.rest;
    }
    EXPECT_TRUE(g_argumentsOk);

    // Typed as its short name, the option is named by its full name.
    Restart();
    // With no text after the short name and no further token, the argument is missing. The message
    // uses the full name "maxerrors".
    StartWith("-maxerr");
    testing::internal::CaptureStderr();
    DriveOptions();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nERROR: Argument expected after maxerrors\n\n");
    EXPECT_FALSE(g_argumentsOk);
    EXPECT_EQ(g_testMaxerrors.value, 0);
    // The option is a global; Reset keeps the value set here from reaching later tests.
    g_testMaxerrors.Reset();
}

// A logical line is cut at 1022 characters when a line feed follows, and at 1023 on a last line
// without one. For example, 800 'a' plus 222 'b' gives 1022. The rest of the joined lines is
// dropped and reading resumes at "next". A single physical line of 1500 is neither cut nor
// reported.
TEST_F(ArgumentReaderTest, OverlongLinesAreCutAndReported) {
    const std::string a(800, 'a');
    const std::string b(800, 'b');
    ScopedVariable value("TAVKTEST_LONG", std::string(600, 'v'));
    struct Case {
        const char* name;
        std::string text;
        Tokens tokens;
        bool reported;
    } const cases[] = {
        {"joined", a + "\\\n" + b + "\nnext\n", {a + b.substr(0, 222), "next"}, true},
        {"joined many", a + "\\\n" + b + "\\\n" + b + "\\\nz\nnext\n",
         {a + b.substr(0, 222), "next"}, true},
        {"substituted", "$TAVKTEST_LONG$TAVKTEST_LONG\nnext\n",
         {std::string(1022, 'v'), "next"}, true},
        {"substituted last line", "$TAVKTEST_LONG$TAVKTEST_LONG", {std::string(1023, 'v')}, true},
        {"one physical line", std::string(1500, 'p') + "\nnext\n",
         {std::string(1500, 'p'), "next"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        StartWith(c.text);
        const std::string file = g_currentFileName;
        testing::internal::CaptureStderr();
        EXPECT_EQ(AllTokens(true), c.tokens);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.reported ? "\nERROR: Line too long in " + file + "\n\n" : "");
    }
}

TEST_F(ArgumentReaderTest, ReadLogicalLineJoinsContinuationLines) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"a\\\nb\nc\n", {"ab\n", "c\n"}},
        {"a\\\n", {"a\n"}},     // nothing to join at the end: the backslash goes
        {"a\\", {"a\\"}},       // not a continuation: no character after it
        {"a\\x", {"ax"}},     // the last line: only the backslash goes
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = scratch_.WriteFile("lines", c.text);
        FileHandle file(std::fopen(path.c_str(), "r"));
        std::vector<std::string> lines;
        char buffer[kLineBufferSize];
        while (ReadLogicalLine(buffer, kLineBufferSize, file.get())) lines.push_back(buffer);
        EXPECT_EQ(lines, c.lines);
    }
    char buffer[kLineBufferSize];
    EXPECT_FALSE(ReadLogicalLine(buffer, kLineBufferSize, nullptr));
}

TEST_F(ArgumentReaderTest, ExpandLineWithEscapesAndStopAtNewline) {
    struct Case {
        const char* line;
        bool stopAtNewline;
        const char* result;
    } const cases[] = {
        {"a\\nb\\tc\\\\d\\e\\", false, "a\nb\tc\\de"},
        {"ab\ncd", true, "ab"},
        {"ab\ncd", false, "ab\ncd"},
    };
    for (const Case& c : cases) {
        char line[kLineBufferSize];
        // ExpandLine rewrites its buffer in place, so each case is copied into a writable array
        // first.
        std::snprintf(line, sizeof line, "%s", c.line);
        EXPECT_TRUE(ExpandLine(line, c.stopAtNewline, true, true));
        EXPECT_STREQ(line, c.result);
    }
}

// The buffer-filling case shows that a line which needs no change is returned untouched even at
// kLineBufferSize - 1 characters.
TEST_F(ArgumentReaderTest, ExpandLineLeavesALineWithNothingToExpandAsItIs) {
    struct Case {
        std::string line;
        bool stopAtNewline, expandVariables, expandEscapes;
    } const cases[] = {
        {"-maxerrors 12 -d FOO\n", false, true, true},
        {"$HOME \\n ${X}\n", false, false, false},  // substitution and escapes are off
        {"a\nb\n", false, true, true},               // a line feed that is not a stop
        {std::string(kLineBufferSize - 1, 'x'), true, true, true},  // the longest line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        char line[kLineBufferSize];
        std::snprintf(line, sizeof line, "%s", c.line.c_str());
        EXPECT_TRUE(ExpandLine(line, c.stopAtNewline, c.expandVariables, c.expandEscapes));
        EXPECT_EQ(std::string(line), c.line);
    }
}

TEST_F(ArgumentReaderTest, FindOptionTakesTheLongestNameThatBeginsTheText) {
    struct Case {
        const char* text;
        C_OptionBase* option;
        int matched;
    } const cases[] = {
        {"", nullptr, 0},
        {"max5", &g_testMaxcount, 3},
        {"maxerrors10", &g_testMaxerrors, 9},
        {"MAXERRORS", &g_testMaxerrors, 9},
        {"maxe", &g_testMaxcount, 3},
        {"MaxErr=4", &g_testMaxerrors, 6},
        {"ma", nullptr, 0},
        {"echo", &g_testEcho, 4},
        {"zz", nullptr, 0},
        {"\xff", nullptr, 0},
        {"9", nullptr, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 checks that matched is written even when nothing is found.
        int matched = -1;
        // Names are compared regardless of case. "maxe" matches only "max" (3), because "maxerr"
        // does not begin it, while "ma" begins no name at all.
        EXPECT_EQ(FindOptionIn(kTestIndex, kTestIndexCount, c.text, matched), c.option) << c.text;
        EXPECT_EQ(matched, c.matched) << c.text;
    }
}

TEST_F(ArgumentReaderTest, FindOptionSearchesTheCurrentProduct) {
    int matched = 0;
    // FindOption searches the index of the selected product, so it finds nothing until FindProduct
    // has chosen one.
    EXPECT_EQ(FindOption("max5", matched), nullptr);  // no product selected
    ASSERT_TRUE(FindProduct("ZAR"));
    EXPECT_EQ(FindOption("max5", matched), &g_optMaxcount);
    EXPECT_EQ(matched, 3);
    EXPECT_EQ(FindOption("MAXERRORS", matched), &g_optMaxerrors);
    ASSERT_TRUE(FindProduct("RIZ"));
    // After the switch to RIZ, "align" finds nothing; the previous product's index is no longer
    // searched.
    EXPECT_EQ(FindOption("align", matched), nullptr);
}

TEST_F(ArgumentReaderTest, CompareNoCaseFoldsLettersOnly) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    } const cases[] = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"ab", "abc", -1}, {"b", "A", 1},
        {"", "", 0},       {"[", "a", 1},      {"\xe9", "\xc9", 1},
    };
    // Results are -1, 0 or 1. "[" sorts after "a", which holds when letters are compared as upper
    // case, since '[' follows 'Z'. Bytes beyond the ASCII letters are compared unfolded.
    for (const Case& c : cases) EXPECT_EQ(CompareNoCase(c.a, c.b), c.result) << c.a << " " << c.b;
}

}  // namespace
