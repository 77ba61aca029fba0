/*
 * Tests ParseCommandLine, StripQuotes and the usage output by checking the driver globals, the
 * captured standard streams and the argument words after a parse. The fixture copies the words
 * into writable buffers that it keeps, so Word can show how the parse changed them in place. The
 * cases pin down the parse order: options are handled from the last word to the first, so the
 * first written value wins and via files keep their order. A failing option stops the parse before
 * anything written earlier is handled. Cases call ResetProcessState or ResetDriverSettings between
 * parses so the globals and the once-only version banner start fresh.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "driver/settings.h"
#include "environment/products.h"
#include "support/end_to_end.h"
#include "support/process_state.h"

namespace {

// Compared byte for byte with what -ver writes to standard output.
const char kBanner[] = "Tavk Utility 1.3 for Windows 95/98/NT/2K/XP\n";

/// Runs ParseCommandLine over writable copies of `words` (argv[argc] is null), starting from
/// the initial settings; `argv` keeps the words as the parse left them.
class CommandLineTest : public ProcessStateTest {
protected:

    int Parse(const std::vector<std::string>& words) {
        // Cleared at each parse, so Word always reads the words of the latest parse.
        buffers_.clear();
        for (const std::string& word : words) buffers_.emplace_back(word.begin(), word.end());
        std::vector<char*> pointers;
        for (std::vector<char>& buffer : buffers_) {
            // The terminator is added before data() is taken, so the pointer refers to the final
            // storage of each inner buffer.
            buffer.push_back('\0');
            pointers.push_back(buffer.data());
        }
        pointers.push_back(nullptr);
        // argc counts only the words; the trailing null in pointers is the argv[argc] entry and is
        // not counted.
        return ParseCommandLine(pointers.data(), static_cast<int>(words.size()));
    }

    /// Parses `tavk zar` followed by `options`.
    int ParseOptions(const std::vector<std::string>& options) {
        std::vector<std::string> words = {"tavk", "zar"};
        words.insert(words.end(), options.begin(), options.end());
        return Parse(words);
    }

    /// Parses like ParseOptions and returns what went to the C standard output.
    std::string ParseCapturingStdout(const std::vector<std::string>& options) {
        testing::internal::CaptureStdout();
        ParseOptions(options);
        return testing::internal::GetCapturedStdout();
    }

    // Index 0 is the program name and 1 the product; at() throws for an index past the last word.
    std::string Word(size_t index) const { return buffers_.at(index).data(); }

private:
    std::vector<std::vector<char>> buffers_;
};

// A status of 1 means too few words or an unknown product, and 0 means accepted; three words is
// already enough, because the single word after the product is never examined.
TEST_F(CommandLineTest, TooFewArgumentsOrUnknownProductAskForUsage) {
    const struct {
        std::vector<std::string> words;
        int status;
    } cases[] = {
        {{"tavk"}, 1},
        {{"tavk", "ZAR"}, 1},
        {{"tavk", "YVC", "-ip", "vc6"}, 1},
        {{"tavk", "", "-ip", "vc6"}, 1},
        {{"tavk", "ZAR", "-ip"}, 0},
        {{"tavk", "zar++", "-ip", "vc6"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : c.words[0]);
        ResetProcessState();
        EXPECT_EQ(Parse(c.words), c.status);
    }
}

TEST_F(CommandLineTest, SelectsProductFromFirstArgument) {
    EXPECT_EQ(Parse({"tavk", "riz", "-ip", "vc6"}), 0);
    // The product names used in these tests map to 1 for ZAR and 2 for riz; an unknown name leaves
    // -1.
    EXPECT_EQ(g_currentProduct, 2);
    ResetProcessState();
    EXPECT_EQ(Parse({"tavk", "unknown", "-ip", "vc6"}), 1);
    EXPECT_EQ(g_currentProduct, -1);
    EXPECT_FALSE(g_targetIntegration.has_value());  // nothing is examined after a bad product
}

// With only one word after the product, the options are not parsed at all: no banner is written
// and the word keeps its case.
TEST_F(CommandLineTest, SingleArgumentAfterProductIsNotExamined) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"tavk", "ZAR", "-VER"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(g_currentProduct, 1);
    EXPECT_EQ(Word(2), "-VER");  // not even lower-cased
}

TEST_F(CommandLineTest, VersionBannerOncePerProcess) {
    // The banner is written at most once until ResetProcessState, even when a parse repeats -ver.
    EXPECT_EQ(ParseCapturingStdout({"-ver", "-ip", "x"}), kBanner);
    EXPECT_EQ(ParseCapturingStdout({"-ver", "-ip", "x"}), "");  // already written
    ResetProcessState();
    EXPECT_EQ(ParseCapturingStdout({"-ver", "x", "-ver", "y"}), kBanner);
}

TEST_F(CommandLineTest, VersionBannerNeedsFollowingArgument) {
    // Here -ver is the last word, so it has no following word and is ignored like any option
    // written last.
    EXPECT_EQ(ParseCapturingStdout({"-ip", "x", "-ver"}), "");
}

TEST_F(CommandLineTest, OptionWordIsLowerCasedInPlaceValueIsNot) {
    EXPECT_EQ(ParseOptions({"-SOURCE", "A.C"}), 0);
    EXPECT_EQ(g_sourceFile, "A.C");
    EXPECT_EQ(Word(2), "-source");
    EXPECT_EQ(Word(3), "A.C");
}

// The walk meets a value before the option that owns it, so a value that begins with a dash
// is itself lower-cased as an option word first.
TEST_F(CommandLineTest, DashValueIsLowerCasedBeforeItsOptionTakesIt) {
    EXPECT_EQ(ParseOptions({"-source", "-X.C", "-ip", "-VC6"}), 0);
    // The value comes back lower-cased because it was treated as an option word before -source
    // took it.
    EXPECT_EQ(g_sourceFile, "-x.c");
    EXPECT_EQ(g_targetIntegration, "-vc6");
}

TEST_F(CommandLineTest, FirstOccurrenceOfValueOptionWins) {
    // Options are handled from last to first, so the earlier -source overwrites the later one and
    // the first written value stays.
    EXPECT_EQ(ParseOptions({"-source", "a.c", "-ip", "vc6", "-source", "b.c"}), 0);
    EXPECT_EQ(g_sourceFile, "a.c");
    EXPECT_EQ(g_targetIntegration, "vc6");
}

TEST_F(CommandLineTest, OptionWrittenLastIsIgnored) {
    EXPECT_EQ(ParseOptions({"-ip", "vc6", "-debug"}), 0);
    EXPECT_FALSE(g_debug);
    // A flag option also needs a following word; here -source is the last word and is ignored, and
    // -debug consumes it as its argument.
    EXPECT_EQ(ParseOptions({"-debug", "-source"}), 0);
    EXPECT_FALSE(g_sourceFile.has_value());
    EXPECT_TRUE(g_debug);  // it took "-source" as its ignored argument
}

TEST_F(CommandLineTest, UnknownWordsAreSkippedSilently) {
    // Only exact option words count: double dashes, attached values, prefixes, a lone dash and
    // longer names are all skipped, so no source file is set.
    EXPECT_EQ(ParseOptions({"--source", "a.c", "-source=b.c", "x", "-src", "c.c", "-", "d.c",
                            "plain", "-sourcefile", "e.c"}),
              0);
    EXPECT_FALSE(g_sourceFile.has_value());
}

TEST_F(CommandLineTest, EmptyValuesCountAsPresent) {
    // An empty value still sets the optional, so has_value() is true with an empty string.
    EXPECT_EQ(ParseOptions({"-ip", "", "-source", "", "-pversion", ""}), 0);
    EXPECT_EQ(g_targetIntegration, "");
    EXPECT_EQ(g_sourceFile, "");
    EXPECT_EQ(g_productVersion, "");
}

TEST_F(CommandLineTest, FileNameValuesLoseQuotesOtherValuesKeepThem) {
    EXPECT_EQ(ParseOptions({"-source", "x\"a b\"y", "-output", "\"out file.html\"", "-ip",
                            "\"vc6\"", "-pversion", "\"7\"", "-failmessage", "\"Oops: \""}),
              0);
    // Only the file-name options (-source, -output) go through StripQuotes; for x"a b"y that keeps
    // just the text between the quotes.
    EXPECT_EQ(g_sourceFile, "a b");
    EXPECT_EQ(g_outputFile, "out file.html");
    EXPECT_EQ(g_targetIntegration, "\"vc6\"");
    EXPECT_EQ(g_productVersion, "\"7\"");
    EXPECT_EQ(g_failMessage, "\"Oops: \"");
}

TEST_F(CommandLineTest, ViaFilesKeepCommandLineOrder) {
    g_viaFiles.push_back("earlier.via");
    EXPECT_EQ(ParseOptions({"-via", "a.via", "-via", "\"b c.via\"", "-via", "d.via"}), 0);
    // Words are handled from last to first and each via file is put at the front, so command-line
    // order is kept ahead of the entry that was already there.
    const std::deque<std::string> expected = {"a.via", "b c.via", "d.via", "earlier.via"};
    EXPECT_EQ(g_viaFiles, expected);
}

// Each row gives an option, the global it sets and that global's initial value; the -no options
// start true and clear their flag, and the others start false and set it.
TEST_F(CommandLineTest, EachFlagOptionMovesOnlyItsOwnFlag) {
    const struct {
        const char* option;
        bool* flag;
        bool initial;
    } flags[] = {
        {"-noanalyse", &g_analyse, true},   {"-novudmir", &g_runVudmir, true},
        {"-nokafnel", &g_runKafnel, true},  {"-nohtml", &g_html, true},
        {"-msgbrowser", &g_msgBrowser, false}, {"-display", &g_display, false},
        {"-debug", &g_debug, false},        {"-messages", &g_messages, false},
        {"-resetargs", &g_resetArgs, false},
    };
    for (const auto& tested : flags) {
        SCOPED_TRACE(tested.option);
        ResetProcessState();
        // Given twice: a flag option never reverses its flag.
        EXPECT_EQ(ParseOptions({tested.option, "x", tested.option, "y"}), 0);
        for (const auto& other : flags) {
            // Only the tested option's flag must differ from its initial value; every other flag
            // must be untouched.
            const bool expected = other.flag == tested.flag ? !other.initial : other.initial;
            EXPECT_EQ(*other.flag, expected) << other.option;
        }
    }
}

// Options written after the failing one were handled first; those before it never are.
TEST_F(CommandLineTest, FailingHandlerStopsTheWalk) {
    testing::internal::CaptureStderr();
    // -list with a file that cannot be opened makes ParseCommandLine return -1 and name the file
    // on stderr.
    EXPECT_EQ(ParseOptions({"-IP", "before", "-list", "missing-h1.lst", "-source", "after.c"}),
              -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing-h1.lst"), std::string::npos);
    EXPECT_EQ(g_sourceFile, "after.c");
    EXPECT_FALSE(g_targetIntegration.has_value());
    // -IP keeps its upper case because the parse stopped before reaching it.
    EXPECT_EQ(Word(2), "-IP");
}

// The expected results keep the text between the first and the last quote; a single quote counts
// as both, so only the text after it is kept.
TEST(StripQuotesTest, KeepsTextBetweenOutermostQuotes) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"plain.c", "plain.c"},
        {"\"a b.c\"", "a b.c"},
        {"x\"a b\"y", "a b"},
        {"  \"a.c\"  ", "a.c"},          // blanks outside the quotes go too
        {"\"only.c", "only.c"},          // a single quote keeps what follows it
        {"only.c\"", ""},
        {"\"\"", ""},
        {"a\"b\"c\"d", "b\"c"},          // inner quotes stay
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        StripQuotes(text);
        EXPECT_EQ(text, c.expected);

        // The copy includes the terminating null so the char* overload of StripQuotes works on a
        // proper C string.
        std::vector<char> buffer(c.text, c.text + strlen(c.text) + 1);
        StripQuotes(buffer.data());
        EXPECT_STREQ(buffer.data(), c.expected);
    }
}

TEST_F(CommandLineTest, JobsTakesAWholeNumberUpToTheMost) {
    // hardware_concurrency may return 0, so the value is raised to 1 and capped at kMaxJobs; this
    // is what a -jobs value of 0 must give.
    const unsigned processors = std::min(std::max(1u, std::thread::hardware_concurrency()), kMaxJobs);
    const struct {
        const char* value;
        unsigned jobs;  // 0: refused
    } cases[] = {
        {"1", 1},  {"3", 3},   {"064", 64},  {"0", processors}, {"000", processors},
        {"", 0},   {"x", 0},   {"-1", 0},    {"+2", 0},         {"1.5", 0},
        {" 2", 0}, {"2 ", 0},  {"65", 0},    {"0065", 0},       {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("-jobs '") + c.value + "'");
        ResetDriverSettings();
        testing::internal::CaptureStderr();
        const int status = ParseOptions({"-ip", "x", "-jobs", c.value});
        const std::string error = testing::internal::GetCapturedStderr();
        if (c.jobs == 0) {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(error, std::string("Invalid -jobs value: ") + c.value +
                                 " (a whole number from 0 to 64, 0 for one per processor)\n");
            // A refused value leaves g_jobs at its value after ResetDriverSettings, and the parse
            // stops before the -ip written earlier.
            EXPECT_EQ(g_jobs, 1u);
            EXPECT_FALSE(g_targetIntegration) << "the options before -jobs are not handled";
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(error, "");
            EXPECT_EQ(g_jobs, c.jobs);
        }
    }
}

TEST(UsageTest, ListsProductsAndEveryOptionInTableOrder) {
    std::ostringstream out;
    WriteUsage(out);
    EXPECT_EQ(out.str(), TavkUsageText());
}

TEST(UsageTest, PrintUsageEndsProcessWithStatusOne) {
    // The threadsafe style runs the death statement in a newly started copy of the test binary
    // rather than in a forked child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PrintUsage(), testing::ExitedWithCode(1), "where <product> is one of");
}

}  // namespace
