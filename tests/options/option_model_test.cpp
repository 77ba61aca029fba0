// The option kinds: their value texts, their defaults through Reset and Forget, and what
// Parse makes of an option's rest or of the next command-line word.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "environment/products.h"
#include "options/argument_reader.h"
#include "options/catalogue_options.h"
#include "options/option_model.h"
#include "support/process_state.h"

namespace {

/// Each test reads its arguments from the command-line words it names; no rc file search.
class OptionModelTest : public ProcessStateTest {
protected:
    // Calls the base SetUp first so the shared process state is reset, then gives the argument
    // reader a vector holding only the program word, so any Parse that wants the next word finds
    // none unless the test calls UseWords.
    void SetUp() override {
        ProcessStateTest::SetUp();
        UseWords({});
    }

    // ResetArgumentReader runs before the globals are pointed at the new words. The program word
    // comes first as the usual argv[0], so UseWords({"77", "-next"}) gives g_argCount 3.
    // g_argVector points into words_, so the vector must not be changed again while the reader
    // uses it.
    void UseWords(std::vector<const char*> words) {
        ResetArgumentReader();
        words_ = {"program"};
        words_.insert(words_.end(), words.begin(), words.end());
        g_argVector = words_.data();
        g_argCount = static_cast<int>(words_.size());
        g_inputSource = SOURCE_COMMAND_LINE;
    }

private:
    // Owns the pointer array that g_argVector points into for as long as the fixture lives.
    std::vector<const char*> words_;
};

TEST_F(OptionModelTest, BoolTakesItsSignAndLeavesTheRest) {
    struct Case {
        bool start;
        const char* rest;
        bool value;
        // How many characters of the rest Parse must step over: only a leading sign is taken, so
        // "+-" consumes 1 and "x" consumes 0.
        size_t consumed;
    } const cases[] = {
        {false, "", true, 0}, {false, "+", true, 1}, {true, "-", false, 1},
        {false, "x", true, 0}, {true, "-x", false, 1}, {false, "+-", true, 1},
    };
    for (const Case& c : cases) {
        C_OptionBool option("flag", c.start);
        const char* left = option.Parse(c.rest, nullptr);
        EXPECT_EQ(option.value, c.value) << c.rest;
        EXPECT_EQ(left, c.rest + c.consumed) << c.rest;
    }
    C_OptionBool option("flag", true);
    // The text shows the sign and the word for the state.
    EXPECT_EQ(option.ValueText(), "+ (on)");
    option.Parse("-", nullptr);
    EXPECT_EQ(option.ValueText(), "- (off)");
    option.Reset();
    EXPECT_TRUE(option.value);
}

// Leading whitespace is skipped, then one optional sign, then decimal digits up to the first
// non-digit. "0x10" stops at 'x' giving 0, "010" is read as ten, and "- 5" gives 0 because a space
// follows the sign. Out-of-range values clamp to INT32_MIN or INT32_MAX.
TEST_F(OptionModelTest, TextToIntReadsLikeAnInputStream) {
    struct Case {
        const char* text;
        int32_t value;
    } const cases[] = {
        {" 42abc", 42},          {"-7", -7},       {"+5", 5},         {"0x10", 0},
        {"010", 10},             {"", 0},          {"abc", 0},        {"- 5", 0},
        {"\t\n 9", 9},           {"2147483647", INT32_MAX},           {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},                {"-99999999999999999999", INT32_MIN},
        {"99999999999999999999999", INT32_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(IntToText(-12), "-12");
    // INT32_MIN is the one int32_t whose negation does not fit, so it needs its own check.
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
}

TEST_F(OptionModelTest, IntTakesTheRestOrTheNextWord) {
    C_OptionInt option("maxerrors", 10);
    EXPECT_EQ(option.ValueText(), "10");
    // After '=' the whole rest is the argument, and the null return means nothing of the rest is
    // left.
    EXPECT_EQ(option.Parse("=25", nullptr), nullptr);
    EXPECT_EQ(option.value, 25);
    option.Parse("-3", nullptr);
    EXPECT_EQ(option.ValueText(), "-3");
    UseWords({"77", "-next"});
    option.Parse("", nullptr);
    EXPECT_EQ(option.value, 77);
    option.Parse("", nullptr);  // a word that begins with a dash is still the argument
    // "-next" has no leading digits, so TextToInt reads it as 0 and no error is raised.
    EXPECT_EQ(option.value, 0);
    EXPECT_TRUE(g_argumentsOk);
    option.Reset();
    EXPECT_EQ(option.value, 10);
}

TEST_F(OptionModelTest, MissingArgumentNamesTheFullNameAndGivesTheEmptyText) {
    C_OptionInt number("maxerrors", 10);
    C_OptionString text("outputpath", "default");
    testing::internal::CaptureStderr();
    number.Parse("", nullptr);
    text.Parse("", nullptr);
    // Each report names the option's full name and is framed by blank lines. The int is left at 0,
    // and the string is left empty but marked assigned.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nERROR: Argument expected after maxerrors\n\n"
              "\nERROR: Argument expected after outputpath\n\n");
    EXPECT_FALSE(g_argumentsOk);
    EXPECT_EQ(number.value, 0);
    EXPECT_EQ(text.value, "");
    EXPECT_TRUE(text.assigned);
}

TEST_F(OptionModelTest, StringKeepsAssignedAcrossResetAndForget) {
    C_OptionString styled("style", "exdented");
    C_OptionString plain("file");
    EXPECT_EQ(styled.ValueText(), "exdented");
    EXPECT_EQ(plain.ValueText(), "");
    EXPECT_FALSE(styled.assigned);

    styled.Parse("=indented", nullptr);
    EXPECT_EQ(styled.ValueText(), "indented");
    EXPECT_TRUE(styled.assigned);
    styled.Reset();
    EXPECT_EQ(styled.value, "exdented");
    // Reset brings back the default value but does not clear assigned.
    EXPECT_TRUE(styled.assigned);

    plain.Parse("=", nullptr);  // "=" alone: the empty argument, no error
    EXPECT_EQ(plain.value, "");
    EXPECT_TRUE(plain.assigned);
    EXPECT_TRUE(g_argumentsOk);
}

// Each Parse appends one value, so "b c" from the command line stays a single value. ValueText
// writes every value followed by ", ", trailing separator included. CStrings returns a
// null-terminated array of copies.
TEST_F(OptionModelTest, StringListAppendsAndListsEveryValue) {
    C_OptionStringList option("i");
    EXPECT_EQ(option.ValueText(), "");
    option.Parse("=a", nullptr);
    char** copies = option.CStrings();
    ASSERT_STREQ(copies[0], "a");
    EXPECT_EQ(copies[1], nullptr);

    UseWords({"b c"});
    option.Parse("", nullptr);  // drops the copies made before
    EXPECT_EQ(option.cStrings, nullptr);
    EXPECT_EQ(option.ValueText(), "a, b c, ");
    copies = option.CStrings();
    EXPECT_STREQ(copies[1], "b c");
    EXPECT_EQ(copies[2], nullptr);

    option.Reset();
    EXPECT_EQ(option.cStrings, nullptr);
    EXPECT_TRUE(option.values.empty());
}

// Any non-digit separates numbers and empty items vanish. A range "a-b" adds every value between
// its ends in ascending order, so "5-3" gives 3, 4, 5. A dangling dash leaves just the number. A
// range ending at INT32_MAX must stop there, and an oversized number clamps like TextToInt.
TEST_F(OptionModelTest, IntListAppendsNumbersAndRanges) {
    struct Case {
        const char* argument;
        std::vector<int32_t> values;
    } const cases[] = {
        {"5-3", {3, 4, 5}},
        {"1,3-5;7", {1, 3, 4, 5, 7}},
        {"1,,2", {1, 2}},
        {"2 2 1", {2, 2, 1}},
        {"5-", {5}},
        {"-5", {5}},
        {"-", {}},
        {"abc", {}},
        {"7x8", {7, 8}},
        {"1-2-3", {1, 2, 3}},
        {"2147483646-2147483647", {2147483646, 2147483647}},
        {"99999999999", {INT32_MAX}},
    };
    for (const Case& c : cases) {
        C_OptionIntList option("nomsg");
        EXPECT_EQ(option.Parse((std::string("=") + c.argument).c_str(), nullptr), nullptr);
        EXPECT_EQ(option.values, c.values) << c.argument;
    }
    EXPECT_TRUE(g_argumentsOk);
}

// A refused range is reported and skipped, but the numbers around it in the same argument still go
// in, so 1, 2 and then 7 remain. "0-1000000" would add 1000001 values.
TEST_F(OptionModelTest, IntListRefusesAHugeRange) {
    C_OptionIntList option("suppresslvl");
    testing::internal::CaptureStderr();
    option.Parse("=1,0-2147483647,2", nullptr);
    option.Parse("=7,0-1000000", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nERROR: Range too large in suppresslvl\n\n"
              "\nERROR: Range too large in suppresslvl\n\n");
    EXPECT_FALSE(g_argumentsOk);
    EXPECT_EQ(option.values, (std::vector<int32_t>{1, 2, 7}));

    // The flag stays false after an error until it is set back.
    g_argumentsOk = true;
    option.Reset();
    // The range adds 999999 values and "2-2" adds one more, reaching exactly 1000000 with no
    // error.
    option.Parse("=1-999999", nullptr);  // the list may hold 1000000 values
    option.Parse("=2-2", nullptr);
    EXPECT_EQ(option.values.size(), 1000000u);
    EXPECT_TRUE(g_argumentsOk);
    testing::internal::CaptureStderr();
    option.Parse("=3,4-5", nullptr);  // single numbers go on; a range no longer does
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nERROR: Range too large in suppresslvl\n\n");
    EXPECT_EQ(option.values.size(), 1000001u);
    EXPECT_EQ(option.values.back(), 3);
}

// Only values ascending by exactly one form a run written "a-b", so {5, 3, 4} gives "5 3-4" and a
// repeated value stays separate. The last case checks that INT32_MAX is not taken as followed by
// INT32_MIN.
TEST_F(OptionModelTest, IntListWritesRunsOfConsecutiveValues) {
    struct Case {
        std::vector<int32_t> values;
        const char* text;
    } const cases[] = {
        {{}, ""},
        {{1, 2, 3, 5, 7, 8}, "1-3 5 7-8"},
        {{5, 3, 4}, "5 3-4"},
        {{4, 4}, "4 4"},
        {{2147483646, 2147483647, -2147483647 - 1}, "2147483646-2147483647 -2147483648"},
    };
    for (const Case& c : cases) {
        C_OptionIntList option("only");
        option.values = c.values;
        EXPECT_EQ(option.ValueText(), c.text);
    }
}

TEST_F(OptionModelTest, EchoWritesItsArgumentToStandardOutput) {
    C_OptionEcho option("echo");
    UseWords({"from the command line"});
    testing::internal::CaptureStdout();
    option.Parse("=hello", nullptr);
    option.Parse("", nullptr);
    // Each argument, from '=' or the next word, is printed with a newline. Echo keeps no value, so
    // its text is empty.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello\nfrom the command line\n");
    EXPECT_EQ(option.ValueText(), "");
}

// Forget clears given on every kind, even those with no value. Values return to their constructor
// defaults, the string stays assigned, and the string list drops both its values and its copies.
TEST_F(OptionModelTest, ForgetReturnsEveryKindToItsDefault) {
    C_OptionBool flag("flag", true);
    C_OptionInt number("number", 8);
    C_OptionString text("text", "start");
    C_OptionStringList texts("texts");
    C_OptionIntList numbers("numbers");
    C_OptionEcho echo("echo");
    C_OptionForget forget("forgetall");
    C_OptionVia via("via");
    C_OptionBase* const all[] = {&flag, &number, &text, &texts, &numbers, &echo, &forget, &via};

    flag.Parse("-", nullptr);
    number.Parse("=3", nullptr);
    text.Parse("=other", nullptr);
    texts.Parse("=a", nullptr);
    texts.CStrings();
    numbers.Parse("=1-3", nullptr);
    for (C_OptionBase* option : all) {
        option->given = true;
        option->Forget();
        EXPECT_FALSE(option->given) << option->Name();
    }
    EXPECT_TRUE(flag.value);
    EXPECT_EQ(number.value, 8);
    EXPECT_EQ(text.value, "start");
    EXPECT_TRUE(text.assigned);
    EXPECT_TRUE(texts.values.empty());
    EXPECT_EQ(texts.cStrings, nullptr);
    EXPECT_TRUE(numbers.values.empty());
}

TEST_F(OptionModelTest, ForgetOptionForgetsTheOptionItsArgumentNames) {
    // Selecting ZAR makes the forget option resolve names through ZAR's index.
    ASSERT_TRUE(FindProduct("ZAR"));
    g_optMaxerrors.Parse("=99", nullptr);
    g_optMaxcount.Parse("=5", nullptr);
    C_OptionForget forget("forgetall");

    // "MAXERR" resolves to maxerrors, the longest matching name, so maxcount keeps its 5.
    forget.Parse("=MAXERR", nullptr);  // a short name, any case
    EXPECT_EQ(g_optMaxerrors.value, 10);
    EXPECT_EQ(g_optMaxcount.value, 5);
    forget.Parse("=nothing-like-this", nullptr);  // names no option: nothing happens
    EXPECT_EQ(g_optMaxcount.value, 5);
    EXPECT_TRUE(g_argumentsOk);
    forget.Parse("=max7", nullptr);  // the rest after the name is ignored
    // "max7" resolves to maxcount, which returns to its default of 0.
    EXPECT_EQ(g_optMaxcount.value, 0);
}

TEST_F(OptionModelTest, ViaOptionOpensItsArgumentOrReportsIt) {
    C_OptionVia via("list");
    testing::internal::CaptureStderr();
    // An unopenable file is reported, clears g_argumentsOk, and leaves the input source on the
    // command line.
    via.Parse("=no such via file", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nERROR: Unable to open no such via file\n\n");
    EXPECT_FALSE(g_argumentsOk);
    EXPECT_EQ(g_inputSource, SOURCE_COMMAND_LINE);
}

}  // namespace
