/*
 * Tests reading args files, whose lines are handled as driver options, and list files, whose lines
 * become g_fileList entries with a via line and an -op line. ReadArgsFile handles each line in
 * order, so a later line overrides an earlier one. It reads nested -args files where they are
 * named and skips a file that is already being read, whatever spelling names it. ReadListFile puts
 * each source at the front of g_fileList, together with the latest -via line and the first -op
 * line of that via file. Each test works in a scratch folder of its own and checks the stderr text
 * through CapturedStream.
 */
#include "driver/file_lists.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/settings.h"
#include "platform/path_separator.h"
#include "support/captured_stream.h"
#include "support/process_state.h"
#include "support/scratch_directory.h"

namespace {

// 5000 characters, used to check that one very long line comes back whole.
const std::string kLong(5000, 'n');

/// Each test starts from the initial driver settings and has a scratch folder of its own.
class FileListsTest : public ProcessStateTest {
protected:

    std::string Write(const std::string& name, const std::string& content) {
        return scratch_.WriteFile(name, content);
    }
    std::string Path(const std::string& name) const { return scratch_ / name; }

private:
    // Named after the running test, so each test gets a separate folder and the same file names do
    // not collide between tests.
    ScratchDirectory scratch_{testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// ---------------------------------------------------------------------------------------
// Args files

struct ArgsCase {
    // Each of the following fields is the expected driver state after reading content, with
    // failMessage and debug checked against their values after ResetProcessState.
    const char* what;
    std::string content;
    std::optional<std::string> sourceFile;
    std::optional<std::string> targetIntegration;
    std::vector<std::string> viaFiles;
    std::string failMessage;
    bool debug;
};

// The fail message as ResetProcessState leaves it, and the expected value wherever a case does not
// set -failmessage.
const std::string kDefaultFail = "FATAL ERROR: Cannot open file: ";

const ArgsCase kArgsCases[] = {
    {"one option line", "-source C:\\src\\main.c\n", "C:\\src\\main.c", {}, {}, kDefaultFail,
     false},
    {"leading blanks and text before the dash", "   -source a.c\nuse -ip vc6\n", "a.c", "vc6",
     {}, kDefaultFail, false},
    {"a tab ends no name", "-source\ta.c\n-ip\tvc6\n", {}, {}, {}, kDefaultFail, false},
    {"upper-case names, values keep their case", "-SOURCE A.C\n-Ip VC6\n", "A.C", "VC6", {},
     kDefaultFail, false},
    {"values keep blanks and quotes", "-ip  \"vc 6\" \n-failmessage \"Oops:\" \n", {},
     " \"vc 6\" ", {}, "\"Oops:\" ", false},
    {"quote stripping is the handler's", "-source x\"a b\"y\n", "a b", {}, {}, kDefaultFail,
     false},
    {"via lines end up in reverse order", "-via one.via\n-via \"two.via\"\n", {}, {},
     {"two.via", "one.via"}, kDefaultFail, false},
    {"lines without a dash and unknown options are ignored",
     "source a.c\n\n-unknown x\n-sourcefile b.c\n", {}, {}, {}, kDefaultFail, false},
    {"a flag alone on its line acts", "-debug\n", {}, {}, {}, kDefaultFail, true},
    {"a value option alone on its line takes the empty value", "-source\n-ip", "", "", {},
     kDefaultFail, false},
    {"CR LF lines and a last line without a line feed", "-source a.c\r\n-ip vc6\r\n-debug x",
     "a.c", "vc6", {}, kDefaultFail, true},
    {"a long line is read whole", "-source " + kLong + "\n-ip vc6\n", kLong, "vc6", {},
     kDefaultFail, false},
    {"the first line handled is overridden by a later one", "-source a.c\n-source b.c\n",
     "b.c", {}, {}, kDefaultFail, false},
};

TEST_F(FileListsTest, ArgsFileLinesAreDispatchedAsDriverOptions) {
    for (const ArgsCase& test : kArgsCases) {
        ResetProcessState();
        // Each case rewrites the same file name, so every case reads only its own content.
        std::string name = Write("options.args", test.content);
        CapturedStream errors(std::cerr);
        EXPECT_TRUE(ReadArgsFile(name.c_str())) << test.what;
        EXPECT_EQ(errors.Text(), "") << test.what;
        // g_argsFile names the file that was read even when nothing else changes.
        EXPECT_EQ(g_argsFile, name) << test.what;
        EXPECT_EQ(g_sourceFile, test.sourceFile) << test.what;
        EXPECT_EQ(g_targetIntegration, test.targetIntegration) << test.what;
        EXPECT_EQ(std::vector<std::string>(g_viaFiles.begin(), g_viaFiles.end()), test.viaFiles)
            << test.what;
        EXPECT_EQ(g_failMessage, test.failMessage) << test.what;
        EXPECT_EQ(g_debug, test.debug) << test.what;
    }
}

TEST_F(FileListsTest, ArgsFileThatCannotBeOpenedWritesTheFailMessage) {
    const std::string missing = Path("missing.args");
    struct {
        const char* what;
        std::string failMessage;
        bool resetArgs;
        std::string expected;
    } const kCases[] = {
        {"initial message and the name", kDefaultFail, false, kDefaultFail + missing + "\n"},
        {"own message and the name", "Oops ", false, "Oops " + missing + "\n"},
        {"with -resetargs only the message", "Oops", true, "Oops\n"},
    };
    for (const auto& test : kCases) {
        ResetProcessState();
        g_failMessage = test.failMessage;
        g_resetArgs = test.resetArgs;
        CapturedStream errors(std::cerr);
        // Opening fails, so ReadArgsFile returns false, but g_argsFile is still set to the given
        // name.
        EXPECT_FALSE(ReadArgsFile(missing.c_str())) << test.what;
        EXPECT_EQ(errors.Text(), test.expected) << test.what;
        EXPECT_EQ(g_argsFile, missing) << test.what;
    }
}

TEST_F(FileListsTest, NestedArgsFilesApplyWhereTheyAreNamed) {
    std::string inner = Write("inner.args", "-ip vc6\n-source inner.c\n");
    std::string outer = Write("outer.args", "-source outer.c\n-args " + inner +
                                                "\n-args " + Path("missing.args") +
                                                "\n-pversion 7\n");
    CapturedStream errors(std::cerr);
    // The outer read still succeeds even though one nested file is missing.
    EXPECT_TRUE(ReadArgsFile(outer.c_str()));
    // The failing nested file reports itself; the reading goes on with the next line.
    EXPECT_EQ(errors.Text(), kDefaultFail + Path("missing.args") + "\n");
    // inner.c replaces outer.c because the nested file is read at its -args line, after outer.c
    // was set.
    EXPECT_EQ(g_sourceFile, "inner.c");
    EXPECT_EQ(g_targetIntegration, "vc6");
    EXPECT_EQ(g_productVersion, "7");
    // The args file named last is the one -resetargs deletes.
    EXPECT_EQ(g_argsFile, Path("missing.args"));
}

TEST_F(FileListsTest, ArgsFilesNamingEachOtherAreReadOnce) {
    const std::string self = Path("self.args");
    const std::string a = Path("a.args");
    const std::string b = Path("b.args");
    // Another spelling of the same file is recognised as well.
    const std::string aAgain = Path(std::string(".") + kPathSeparatorText + "a.args");
    Write("self.args", "-args " + self + "\n-source self.c\n");
    Write("a.args", "-args " + b + "\n-ip from-a\n");
    Write("b.args", "-via b.via\n-args " + aAgain + "\n-source from-b.c\n");
    struct {
        std::string start;
        std::string skipped;
        std::string sourceFile;
        std::size_t viaFiles;
    } const kCases[] = {
        {self, self, "self.c", 0},
        {a, aAgain, "from-b.c", 1},
    };
    for (const auto& test : kCases) {
        ResetProcessState();
        CapturedStream errors(std::cerr);
        EXPECT_TRUE(ReadArgsFile(test.start.c_str())) << test.start;
        EXPECT_EQ(errors.Text(), "Args file already being read, skipped: " + test.skipped + "\n");
        EXPECT_EQ(g_sourceFile, test.sourceFile);
        EXPECT_EQ(g_viaFiles.size(), test.viaFiles);
    }
    // Left from the second case: a.args handles -ip from-a after b.args has returned.
    EXPECT_EQ(g_targetIntegration, "from-a");
    // Once the reading has ended, the same file can be read again.
    ResetProcessState();
    CapturedStream errors(std::cerr);
    // This time b.args is the outer file, so it is the one skipped when a.args names it again.
    EXPECT_TRUE(ReadArgsFile(b.c_str()));
    EXPECT_EQ(errors.Text(), "Args file already being read, skipped: " + b + "\n");
    EXPECT_EQ(g_targetIntegration, "from-a");
}

TEST_F(FileListsTest, LongChainOfNestedArgsFilesIsReadToTheEnd) {
    const int kFiles = 300;
    for (int i = 0; i < kFiles; ++i) {
        // The -args line comes before the -via line, so the deepest file's via file is added first
        // and each outer file then puts its own in front.
        std::string next = i + 1 < kFiles ? "-args " + Path(std::to_string(i + 1) + ".args") : "";
        Write(std::to_string(i) + ".args", next + "\n-via " + std::to_string(i) + ".via\n");
    }
    std::string first = Path("0.args");
    CapturedStream errors(std::cerr);
    EXPECT_TRUE(ReadArgsFile(first.c_str()));
    EXPECT_EQ(errors.Text(), "");
    ASSERT_EQ(g_viaFiles.size(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(g_viaFiles.front(), "0.via");
    EXPECT_EQ(g_viaFiles.back(), std::to_string(kFiles - 1) + ".via");
    // The last file opened is the deepest one, 299.args, so it is the one g_argsFile keeps.
    EXPECT_EQ(g_argsFile, Path(std::to_string(kFiles - 1) + ".args"));
}

// ---------------------------------------------------------------------------------------
// List files

/// A file entry written as one text, to compare whole lists at once.
std::string Describe(const FileEntry& entry) {
    // Joins the three fields with " | ", so an entry with no via file reads "a.c |  | ".
    return entry.file + " | " + entry.viaLine + " | " + entry.opLine;
}

std::vector<std::string> DescribeFileList() {
    std::vector<std::string> entries;
    for (const FileEntry& entry : g_fileList) entries.push_back(Describe(entry));
    return entries;
}

struct ListCase {
    const char* what;
    std::string content;             ///< "VIA" stands for the scratch folder and a separator
    std::vector<std::string> files;  ///< g_fileList from the front, as Describe writes it
};

// Entries are put at the front as they are read, so each expected list runs from the last source
// of the file back to the first.
const ListCase kListCases[] = {
    {"the example of a list file",
     "a.c\n-via \"VIAproj.via\"\nb.c\nc.c\n",
     {"c.c | -via \"VIAproj.via\" | -op out", "b.c | -via \"VIAproj.via\" | -op out",
      "a.c |  | "}},
    {"only blank and via lines", "\n\n-via \"VIAproj.via\"\n\r\n", {}},
    {"quoted names, two quotes alone, blanks outside the quotes",
     "\"my file.c\"\n\"\"\n  \"x y.c\" z\n",
     {"x y.c |  | ", "my file.c |  | "}},
    {"a via file without -op keeps the earlier -op line",
     "-via \"VIAproj.via\"\na.c\n-via \"VIAnoop.via\"\nb.c\n",
     {"b.c | -via \"VIAnoop.via\" | -op out", "a.c | -via \"VIAproj.via\" | -op out"}},
    {"a missing via file keeps the earlier -op line",
     "-via \"VIAproj.via\"\na.c\n-via \"VIAmissing.via\"\nb.c\n",
     {"b.c | -via \"VIAmissing.via\" | -op out", "a.c | -via \"VIAproj.via\" | -op out"}},
    {"the first -op line of the via file is taken, CR LF and all",
     "-via \"VIAlate.via\"\na.c\n",
     {"a.c | -via \"VIAlate.via\" | -op \"first\""}},
    {"an -op line as the last line without a line feed counts",
     "-via \"VIAlast.via\"\na.c", {"a.c | -via \"VIAlast.via\" | -opx"}},
    {"CR LF list file", "-via \"VIAproj.via\"\r\na.c\r\n\r\nb.c",
     {"b.c | -via \"VIAproj.via\" | -op out", "a.c | -via \"VIAproj.via\" | -op out"}},
    {"case-sensitive -via, unquoted via name", "-VIA x\n-via VIAproj.via\na.c\n",
     {"a.c | -via VIAproj.via | ", "-VIA x |  | "}},
    {"a long line is read whole", kLong + "\n", {kLong + " |  | "}},
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that itself contains `from` is
    // not replaced again.
    size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        at = text.find(from, at + to.size());
    }
    return text;
}

TEST_F(FileListsTest, ListFileLinesBecomeFileEntries) {
    // The scratch folder path with an empty name, which gives the prefix that the "VIA"
    // placeholder in the cases stands for.
    const std::string folder = Path("");
    Write("proj.via", "-w3\n-op out\n-op second\n");
    Write("noop.via", "-w3\n-i inc\n");
    // Leading blanks and the upper-case "-OP" keep those lines from counting, so the first -op
    // line taken is the CR LF one.
    Write("late.via", "  -op not\n-OP not\n-rem x\r\n-op \"first\"\r\n-op second\r\n");
    Write("last.via", "-w1\n-opx");
    for (const ListCase& test : kListCases) {
        ResetProcessState();
        std::string name = Write("sources.lst", ReplaceAll(test.content, "VIA", folder));
        CapturedStream errors(std::cerr);
        EXPECT_TRUE(ReadListFile(name.c_str())) << test.what;
        EXPECT_EQ(errors.Text(), "") << test.what;
        EXPECT_EQ(g_listFile, name) << test.what;
        std::vector<std::string> expected;
        for (const std::string& entry : test.files) {
            expected.push_back(ReplaceAll(entry, "VIA", folder));
        }
        EXPECT_EQ(DescribeFileList(), expected) << test.what;
    }
}

TEST_F(FileListsTest, SourcesAfterOneViaLineShareItsLines) {
    Write("proj.via", "-op out\n");
    const std::string via = "-via \"" + Path("proj.via") + "\"";
    std::string name = Write("sources.lst", via + "\na.c\nb.c\n" + via + "\nc.c\n");
    ASSERT_TRUE(ReadListFile(name.c_str()));
    ASSERT_EQ(g_fileList.size(), 3u);
    const FileEntry& c = g_fileList[0];
    const FileEntry& b = g_fileList[1];
    const FileEntry& a = g_fileList[2];
    // a and b both come after the first via line and share its text objects, not just equal
    // values.
    EXPECT_TRUE(a.viaLine.SharesStorageWith(b.viaLine));
    EXPECT_TRUE(a.opLine.SharesStorageWith(b.opLine));
    // The same text read again from a later via line is a text of its own, equal in value.
    EXPECT_FALSE(b.viaLine.SharesStorageWith(c.viaLine));
    EXPECT_EQ(b.viaLine, c.viaLine);
    EXPECT_EQ(c.opLine, "-op out");
}

TEST_F(FileListsTest, SecondListFileGoesInFront) {
    std::string first = Write("first.lst", "a.c\n");
    std::string second = Write("second.lst", "b.c\nc.c\n");
    EXPECT_TRUE(ReadListFile(first.c_str()));
    std::string quoted = "\"" + second + "\"";
    // A quoted list-file name is accepted; g_listFile keeps it without the quotes.
    EXPECT_TRUE(ReadListFile(quoted.c_str()));
    EXPECT_EQ(g_listFile, second);
    // The second file's entries are put in front of those already in g_fileList, and in reverse
    // order within that file.
    EXPECT_EQ(DescribeFileList(),
              (std::vector<std::string>{"c.c |  | ", "b.c |  | ", "a.c |  | "}));
}

TEST_F(FileListsTest, ListFileThatCannotBeOpenedIsReported) {
    const std::string missing = Path("missing.lst");
    for (const std::string& given : {missing, "\"" + missing + "\""}) {
        ResetProcessState();
        CapturedStream errors(std::cerr);
        EXPECT_FALSE(ReadListFile(given.c_str())) << given;
        // The message names the file without quotes, whichever form was given, and the list stays
        // empty.
        EXPECT_EQ(errors.Text(), "Cannot open File: " + missing + "\n") << given;
        EXPECT_EQ(g_listFile, missing);
        EXPECT_TRUE(g_fileList.empty());
    }
}

TEST_F(FileListsTest, ArgsFileCanNameAListFile) {
    std::string list = Write("sources.lst", "a.c\n");
    std::string args =
        Write("options.args", "-list \"" + list + "\"\n-list " + Path("missing.lst") + "\n");
    CapturedStream errors(std::cerr);
    // A list file that cannot be opened is reported but does not make the args file fail; the
    // readable one still adds its entry.
    EXPECT_TRUE(ReadArgsFile(args.c_str()));
    EXPECT_EQ(errors.Text(), "Cannot open File: " + Path("missing.lst") + "\n");
    EXPECT_EQ(DescribeFileList(), std::vector<std::string>{"a.c |  | "});
}

}  // namespace
