#include "support/platform/captured_run.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/command_line_split.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"
#include "support/standin_log.h"

namespace {

// Arguments that a Windows command line can only carry when quoted exactly; the stand-in
// (and the POSIX process layer) read them back with the Microsoft C runtime's rules.
const std::vector<std::string> kAwkwardArguments = {
    "plain", "", "two words", "tab\there", "say \"hi\"", "trailing\\", "end slash\\ x",
    "\\\\server\\share\\", "quote\\\"mid", "\"",
};

TEST(QuoteCommandLineArgument, SplitsBackUnchanged) {
    std::string commandLine = "program";
    for (const std::string& argument : kAwkwardArguments) {
        // Every argument is quoted and appended after a space. SplitCommandLine must then return
        // each one unchanged, empty text and a lone quote included.
        commandLine += ' ' + QuoteCommandLineArgument(argument);
    }
    std::vector<std::string> expected = {"program"};
    expected.insert(expected.end(), kAwkwardArguments.begin(), kAwkwardArguments.end());
    EXPECT_EQ(SplitCommandLine(commandLine), expected);
}

TEST(QuoteCommandLineArgument, LeavesSimpleArgumentsAlone) {
    EXPECT_EQ(QuoteCommandLineArgument("a\\b.c"), "a\\b.c");
    EXPECT_EQ(QuoteCommandLineArgument(""), "\"\"");
    // A quoted argument ending in a backslash has it doubled so that the closing quote is not
    // escaped. Text without spaces or quotes is left as it is, and empty text becomes a pair of
    // quotes.
    EXPECT_EQ(QuoteCommandLineArgument("a b\\"), "\"a b\\\\\"");
}

TEST(RunCaptured, PassesArgumentsFolderAndCapturesStatus) {
    ScratchDirectory scratch("captured_run");
    ScopedVariable log("TAVK_STANDIN_LOG", scratch / "log.txt");
    ScopedVariable exit("TAVK_STANDIN_EXIT", "*:7");
    const std::string standin =
        std::filesystem::absolute(std::string("standin") + ProgramFileSuffix()).string();
    // The arguments are the program, its arguments, the working folder, and the files for standard
    // output and standard error.
    CapturedRun run = RunCaptured(standin, kAwkwardArguments, scratch.Path(),
                                  scratch / "out.txt", scratch / "err.txt");
    ASSERT_TRUE(run.started) << run.errorNumber;
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 7u);
    std::string problem;
    std::vector<StandinInvocation> invocations =
        ParseStandinLog(ReadWholeFile(scratch / "log.txt"), problem);
    ASSERT_EQ(invocations.size(), 1u) << problem;
    EXPECT_EQ(invocations[0].arguments, kAwkwardArguments);
    EXPECT_EQ(invocations[0].cwd, scratch.Path());
}

TEST(RunCaptured, EndsAProgramThatRunsTooLong) {
    ScratchDirectory scratch("captured_run_slow");
    ScopedVariable sleep("TAVK_STANDIN_SLEEP", "*:20000");
    const std::string standin =
        std::filesystem::absolute(std::string("standin") + ProgramFileSuffix()).string();
    CapturedRun run = RunCaptured(standin, {}, scratch.Path(), scratch / "out.txt",
                                  scratch / "err.txt", 300);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.timedOut);
}

TEST(RunCaptured, ReportsAProgramThatCannotStart) {
    ScratchDirectory scratch("captured_run_missing");
    CapturedRun run = RunCaptured(scratch / "missing", {}, scratch.Path(), scratch / "out.txt",
                                  scratch / "err.txt");
    EXPECT_FALSE(run.started);
    // When the program never starts, errorNumber carries the cause.
    EXPECT_NE(run.errorNumber, 0u);
}

TEST(StatusOfMainResult, KeepsWhatThePlatformKeeps) {
    EXPECT_EQ(StatusOfMainResult(99), 99u);
    // For -1 only the low byte is compared, since how much of a negative result survives depends
    // on the platform.
    EXPECT_EQ(StatusOfMainResult(-1) & 0xFFu, 255u);
}

}  // namespace
