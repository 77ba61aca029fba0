// tavkopts seen from outside: each case runs the built tavkopts in a fresh folder with its own
// rc and via files and checks its status, its error stream and the option lines it printed.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/platform/captured_run.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace {

struct TavkoptsCase {
    const char* name;
    std::vector<std::string> arguments;
    /// Files relative to the case's folder; "{root}" in a content stands for the folder.
    std::vector<std::pair<std::string, std::string>> files;
    /// ZARRCPATH, relative to the folder ("" leaves it unset); HOME is the folder "home".
    std::string rcPath;
    uint32_t status;
    std::string error;                       ///< standard error, exactly
    std::vector<std::string> expectedLines;  ///< lines that standard output must hold
    int lineCount;                           ///< number of output lines, -1: not checked
};

/// A device that reads without end: given where a file is expected, it counts as a file
/// that cannot be opened.
/// (Windows, where program files end in ".exe", names its null device so.)
const std::string kZero = std::string(ProgramFileSuffix()).empty() ? "/dev/zero" : "\\\\.\\NUL";

/// A chain of `count` via files v0 ... in the case's folder, each naming the next; the last
/// sets maxcount to 9.
std::vector<std::pair<std::string, std::string>> ViaChain(int count) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i + 1 < count; ++i) {
        files.push_back({"v" + std::to_string(i), "-via v" + std::to_string(i + 1) + "\n"});
    }
    files.push_back({"v" + std::to_string(count - 1), "-max9\n"});
    return files;
}

const TavkoptsCase kCases[] = {
    {"NoProduct", {}, {}, "", 1,
     "usage: tavkopts <product> [words...]\n       where <product> is one of: ZODED ZAR RIZ VID\n",
     {}, 0},
    {"UnknownProduct", {"YVJAVA"}, {}, "", 1,
     "usage: tavkopts <product> [words...]\n       where <product> is one of: ZODED ZAR RIZ VID\n",
     {}, 0},
    {"ZarDefaults", {"ZAR"}, {}, "", 0, "",
     {"maxerrors 10", "namelength 31", "xnamelength 6", "tabstop 8", "style exdented",
      "expandfilenames + (on)", "hdrsuppress + (on)", "metrics + (on)", "strict + (on)",
      "maxcount 0", "nomsg ", "xcase - (off)"},
     68},
    {"OtherProductsListTheirOwnOptions", {"zoded"}, {}, "", 0, "",
     {"pphversion 1", "stdisglobal - (off)"}, 69},
    {"LongestNameWinsAndTheRestIsTheValue", {"ZAR", "-maxe5"}, {}, "", 0, "",
     {"maxcount 0", "maxerrors 10"}, 68},
    {"ShortNamesAndIntegerLists", {"ZAR", "-max5", "-nomsg", "1,3-5;7"}, {}, "", 0, "",
     {"maxcount 5", "maxerrors 10", "nomsg 1 3-5 7"}, 68},
    {"OptionOfAnotherProduct", {"RIZ", "-align", "x"}, {}, "", 1,
     "tavkopts: unknown option: align\ntavkopts: unexpected word: x\n", {}, 39},
    {"TextLeftOverByAnOption", {"ZAR", "-htmlx"}, {}, "", 1,
     "tavkopts: unused text 'x' after option html\n", {"html + (on)"}, 68},
    {"RcFileThroughPathVariableWithViaFile", {"ZAR", "-tab3"},
     {{"rc/.zarrc", "* the team's settings\n-maxerrors 20 -via \"{root}/extra.via\" -strict-\n"},
      {"extra.via", "-tabstop 12 -nomsg 4-6\n"}},
     "rc", 0, "", {"maxerrors 20", "tabstop 3", "nomsg 4-6", "strict - (off)"}, 68},
    {"RcFileInTheCurrentFolder", {"ZAR"}, {{".zarrc", "-maxerrors=7\n"}}, "", 0, "",
     {"maxerrors 7"}, 68},
    {"RcFileInHome", {"ZAR"}, {{"home/.zarrc", "-namelength 63\n"}}, "", 0, "",
     {"namelength 63"}, 68},
    {"ViaFileThatCannotBeOpened", {"ZAR", "-via", "missing.via", "-max2"}, {}, "", 1,
     "\nERROR: Unable to open missing.via\n\n", {"maxcount 2"}, 68},
    // A device or a folder is no via file; a device would be read without end.
    {"ViaFileThatIsADevice", {"ZAR", "-via", "{zero}", "-max2"}, {}, "", 1,
     "\nERROR: Unable to open {zero}\n\n", {"maxcount 2"}, 68},
    {"ViaFileThatIsAFolder", {"ZAR", "-via", "home", "-max2"}, {}, "", 1,
     "\nERROR: Unable to open home\n\n", {"maxcount 2"}, 68},
    // A line that a variable makes too long is cut: an error, and the next line is read as
    // its own even though the cut took the closing quote. A long line without variables is
    // read in pieces and is no error.
    {"LongLineIsReadInPieces", {"ZAR"},
     {{".zarrc", "-remark \"" + std::string(1100, 'B') + "\"\n-max8\n"}}, "", 0, "",
     {"maxcount 8"}, 68},
    {"OverlongExpansionIsCutAndTheNextLineIsItsOwn", {"ZAR"},
     {{".zarrc", "-remark \"" + std::string(1000, 'B') + "$HOME\"\n-max8\n-tab4\n"}}, "", 1,
     "\nERROR: Line too long in .zarrc\n\n", {"maxcount 8", "tabstop 4"}, 68},
    // A long chain of via files nesting each other is followed to its end.
    {"ChainOf1500ViaFiles", {"ZAR", "-via", "v0"}, ViaChain(1500), "", 0, "", {"maxcount 9"},
     68},
};

void PrintTo(const TavkoptsCase& testCase, std::ostream* out) { *out << testCase.name; }

class TavkoptsTest : public testing::TestWithParam<TavkoptsCase> {};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(Replace(text, "\r\n", "\n"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_P(TavkoptsTest, PrintsWhatTheConfigurationResolvesTo) {
    const TavkoptsCase& testCase = GetParam();
    const std::string program =
        std::filesystem::absolute(std::string("tavkopts") + ProgramFileSuffix()).string();
    ScratchDirectory scratch(std::string("tavkopts_") + testCase.name);
    scratch.WriteFile("home/.keep", "");
    for (const auto& [path, content] : testCase.files) {
        scratch.WriteFile(path, Replace(content, "{root}", scratch.Path()));
    }
    ScopedVariable home("HOME", scratch / "home");
    ScopedVariable rcPath("ZARRCPATH", testCase.rcPath.empty() ? "" : scratch / testCase.rcPath);

    std::vector<std::string> arguments;
    for (const std::string& argument : testCase.arguments) {
        arguments.push_back(Replace(argument, "{zero}", kZero));
    }
    const CapturedRun run = RunCaptured(program, arguments, scratch.Path(),
                                        scratch / "out.txt", scratch / "err.txt");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, testCase.status);
    EXPECT_EQ(Replace(ReadWholeFile(scratch / "err.txt"), "\r\n", "\n"),
              Replace(testCase.error, "{zero}", kZero));
    const std::vector<std::string> lines = Lines(ReadWholeFile(scratch / "out.txt"));
    if (testCase.lineCount >= 0) {
        EXPECT_EQ(static_cast<int>(lines.size()), testCase.lineCount);
    }
    for (const std::string& expected : testCase.expectedLines) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << "no line \"" << expected << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TavkoptsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TavkoptsCase>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
