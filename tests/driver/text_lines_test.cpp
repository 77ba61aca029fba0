/*
 * Pins down the line splitting shared by ReadTextLine on any stream and TextFileReader on files:
 * one table of texts must give the same lines both ways. A line ends at LF, at CR LF, or at a CR
 * that ends the text. One CR before an LF is dropped, while other CRs and zero bytes stay, and a
 * final line ending adds no empty line. A failed read leaves the output line empty. TextFileReader
 * also stops at the first line longer than g_textLineLimit and reports it through LineTooLong.
 */
#include "driver/text_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

struct LinesCase {
    const char* what;
    std::string content;
    std::vector<std::string> lines;
};

// Used to check that line length never splits a line in two; one case joins two of these with CR
// LF.
const std::string kLong(5000, 'x');

const LinesCase kLinesCases[] = {
    {"empty text has no line", "", {}},
    {"one line without a line feed", "a", {"a"}},
    {"a final line feed adds no empty line", "a\n", {"a"}},
    {"last line without a line feed counts", "a\nb", {"a", "b"}},
    {"CR LF ends a line", "a\r\nb\r\n", {"a", "b"}},
    {"empty lines are lines", "\n\r\n\n", {"", "", ""}},
    {"CR at the very end is a line end", "a\r", {"a"}},
    {"only one CR before the LF is dropped", "a\r\r\n", {"a\r"}},
    {"a CR inside a line stays", "a\rb\n", {"a\rb"}},
    {"a zero byte stays inside its line", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
    {"a long line is read whole", kLong + "\r\n" + kLong, {kLong, kLong}},
};

TEST(ReadTextLine, SplitsLikeTavkFilesOnEveryPlatform) {
    for (const LinesCase& test : kLinesCases) {
        std::istringstream in(test.content);
        std::vector<std::string> lines;
        std::string line;
        while (ReadTextLine(in, line)) lines.push_back(line);
        EXPECT_EQ(lines, test.lines) << test.what;
        // After the loop, the failing call must have cleared line rather than leaving the last
        // line in it.
        EXPECT_EQ(line, "") << test.what;
    }
}

TEST(TextFileReader, ReadsAFileAsTheStreamReaderDoes) {
    ScratchDirectory scratch("TextFileReader");
    for (const LinesCase& test : kLinesCases) {
        std::string path = scratch.WriteFile("lines.txt", test.content);
        TextFileReader reader(path);
        ASSERT_TRUE(reader.IsOpen()) << test.what;
        EXPECT_NE(reader.File(), nullptr);
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, test.lines) << test.what;
    }
}

TEST(TextFileReader, MissingFileIsNotOpenAndHasNoLines) {
    ScratchDirectory scratch("TextFileReaderMissing");
    // A missing file opens nothing; ReadLine then fails and also clears any text the caller left
    // in the line.
    TextFileReader reader(scratch / "missing.txt");
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.File(), nullptr);
    std::string line = "left over";
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(line, "");
}

TEST(TextFileReader, StopsAtALineLongerThanTheLimit) {
    struct Case {
        const char* what;
        std::string content;
        size_t limit;
        std::vector<std::string> lines;  ///< the lines read before the reader stopped
        bool tooLong;
    };
    const std::string block(5000, 'x');
    const Case cases[] = {
        {"lines within the limit", "ab\ncd\n", 2, {"ab", "cd"}, false},
        {"a CR before the line feed is not counted", "ab\r\ncd", 2, {"ab", "cd"}, false},
        {"the lines before a long one are read", "ab\nabc\nx\n", 2, {"ab"}, true},
        {"a file without line ends", "abc", 2, {}, true},
        {"a long line across blocks", "ok\n" + block + "\nafter\n", 4096, {"ok"}, true},
        {"long lines within the limit across blocks", block + "\n" + block, 5000,
         {block, block}, false},
    };
    ScratchDirectory scratch("TextFileReaderLimit");
    // g_textLineLimit is process-wide, so the earlier value is saved here and put back after the
    // loop for later tests.
    const size_t earlierLimit = g_textLineLimit;
    for (const Case& test : cases) {
        // Worked case: with a limit of 2, "ab\nabc\nx\n" returns "ab" and then stops at the
        // three-character "abc". "x" is never read, even though it fits.
        g_textLineLimit = test.limit;
        TextFileReader reader(scratch.WriteFile("lines.txt", test.content));
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, test.lines) << test.what;
        EXPECT_EQ(line, "") << test.what;
        EXPECT_EQ(reader.LineTooLong(), test.tooLong) << test.what;
    }
    g_textLineLimit = earlierLimit;
}

}  // namespace
