/*
 * Checks SplitCommandLine first on chosen texts about the program name and the text's ends, then
 * on many random texts from a fixed seed, so each run repeats the same cases. Texts built with
 * QuoteCommandLineArgument must split back into exactly the arguments they were built from. Any
 * text at all must give at least one argument, never more characters than it holds, and no more
 * arguments than its length allows. RandomText supplies the random texts for both properties.
 */
#include "platform/command_line_split.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

// How the splitter reads argument texts is checked against the Windows C runtime itself by
// the tool launcher's tests; here: the program name, the ends of the text, and properties
// over many generated texts.

namespace {

using Arguments = std::vector<std::string>;

// The first word keeps a backslash before a quote as a plain character, and that quote still ends
// the quoted part: "dir\"x y gives dir\x then y. Text after a closing quote joins the same word,
// and an empty or blank-led text still gives an empty program name.
TEST(SplitCommandLineTest, ReadsTheProgramWithoutBackslashRules) {
    struct Case {
        const char* commandLine;
        Arguments expected;
    } cases[] = {
        {"\"C:\\yv\\bin\\zar.exe\" -via x", {"C:\\yv\\bin\\zar.exe", "-via", "x"}},
        {"\"C:\\yv\\bin\\\\zar.exe\" ", {"C:\\yv\\bin\\\\zar.exe"}},
        {"\"/opt/my tools/zar\" a", {"/opt/my tools/zar", "a"}},
        {"\"dir\\\"x y", {"dir\\x", "y"}},
        {"plain.exe\ta", {"plain.exe", "a"}},
        {"\"a b\"c d", {"a bc", "d"}},
        {"\"unterminated program", {"unterminated program"}},
        {"", {""}},
        {" x", {"", "x"}},
        {"\"\" x", {"", "x"}},
        {"p   ", {"p"}},
        {"p \"\"", {"p", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.commandLine), c.expected) << "[" << c.commandLine << "]";
    }
}

std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t maxLength) {
    std::uniform_int_distribution<size_t> length(0, maxLength);
    // The alphabet must not be empty, since with size 0 the upper bound would wrap to the largest
    // size_t.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    // The length is drawn from 0 to maxLength inclusive, so empty texts occur. Each character is
    // then picked uniformly from the alphabet.
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[pick(random)];
    return text;
}

TEST(SplitCommandLineTest, GivesBackArgumentsQuotedForTheWindowsRuntime) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        Arguments arguments{"prog"};
        std::uniform_int_distribution<int> count(0, 4);
        for (int i = count(random); i > 0; --i) {
            // The alphabet holds the characters that quoting must handle (backslash, quote, space,
            // tab) plus one plain letter. A length of 0 also makes empty arguments.
            arguments.push_back(RandomText(random, "a\\\" \t", 8));
        }
        // The program name is quoted by hand, so only the later arguments go through
        // QuoteCommandLineArgument.
        std::string commandLine = "\"prog\"";
        for (size_t i = 1; i < arguments.size(); ++i) commandLine += " " + QuoteCommandLineArgument(arguments[i]);
        ASSERT_EQ(SplitCommandLine(commandLine), arguments) << "[" << commandLine << "]";
    }
}

TEST(SplitCommandLineTest, NeverMakesMoreThanItReads) {
    std::mt19937 random(7);
    for (int round = 0; round < 100000; ++round) {
        // The explicit length of 6 keeps the zero byte in the alphabet; building the string from
        // the bare literal would stop at that byte.
        std::string commandLine = RandomText(random, std::string("a\\\" \t\0", 6), 16);
        Arguments arguments = SplitCommandLine(commandLine);
        size_t produced = 0;
        for (const std::string& argument : arguments) produced += argument.size();
        ASSERT_FALSE(arguments.empty());
        ASSERT_LE(produced, commandLine.size()) << "[" << commandLine << "]";
        // The bound allows one argument per two characters plus one, so a 16-character text may
        // give at most 9 arguments.
        ASSERT_LE(arguments.size(), commandLine.size() / 2 + 1) << "[" << commandLine << "]";
    }
}

}  // namespace
