/*
 * Tests the process starters against the program named by Standin(). That program logs its
 * arguments, its folder and chosen variables to the file named by TAVK_STANDIN_LOG, and exits with
 * the code that TAVK_STANDIN_EXIT gives. RunProgram waits, returns the exit code and may be given
 * an environment. StartProgram gets no environment, so the test sets the variables in this process
 * with ScopedVariable. The log is read back with ParseStandinLog and compared with what was
 * passed.
 */
#include "platform/program_start.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/environment_variables.h"
#include "support/platform/captured_run.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"
#include "support/standin_log.h"

namespace fs = std::filesystem;

namespace {

/// The stand-in tool built beside the tests.
std::string Standin() {
    // The name is made absolute against the current folder, since the runs below start in other
    // folders.
    return fs::absolute(std::string("standin") + ProgramFileSuffix()).string();
}

TEST(RunProgram, PassesEveryArgumentAsItIsInTheFolderAndEnvironmentGiven) {
    ScratchDirectory scratch("run_program");
    fs::create_directory(scratch / "work");
    const std::string log = scratch / "tools.log";
    // Each argument holds something a command line or shell could change: blanks, an empty word, a
    // quote, trailing and leading backslashes, a variable reference, a wildcard and a tab. All of
    // them must arrive byte for byte.
    const std::vector<std::string> arguments = {
        "plain", "two words", "", "quote\"inside", "back\\slash\\", "\\\\server\\share", "$HOME",
        "*.c", "tab\there"};
    std::vector<std::string> words = {Standin()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // TAVK_STANDIN_ENV names the variable to log, so the log shows whether
    // TAVK_PROGRAM_START=given reached the child through the given environment.
    const std::vector<std::string> environment =
        EnvironmentWith({"TAVK_STANDIN_LOG=" + log, "TAVK_STANDIN_EXIT=*:7",
                         "TAVK_STANDIN_ENV=TAVK_PROGRAM_START", "TAVK_PROGRAM_START=given"});
    const ProcessOutcome outcome = RunProgram(words, scratch / "work", &environment);
    ASSERT_TRUE(outcome.started) << outcome.errorNumber;
    EXPECT_EQ(outcome.exitCode, 7u);

    std::string problem;
    const std::vector<StandinInvocation> runs = ParseStandinLog(ReadWholeFile(log), problem);
    ASSERT_EQ(runs.size(), 1u) << problem;
    EXPECT_EQ(runs[0].arguments, arguments);
    // fs::equivalent is used instead of comparing strings, since the logged folder may be spelled
    // differently and still be the same folder.
    EXPECT_TRUE(fs::equivalent(runs[0].cwd, scratch / "work")) << runs[0].cwd;
    ASSERT_EQ(runs[0].variables.size(), 1u);
    EXPECT_EQ(runs[0].variables[0].second, std::optional<std::string>("given"));
}

TEST(RunProgram, AProgramOrFolderThatIsNotThereIsNotStarted) {
    ScratchDirectory scratch("run_program_missing");
    const std::string standin = Standin();
    // Three ways to fail: a missing program, a missing working folder, and no words at all. Each
    // must report not started with a nonzero error number.
    const struct {
        std::vector<std::string> words;
        std::string folder;
    } cases[] = {
        {{scratch / "missing"}, scratch.Path()},
        {{standin}, scratch / "no-such-folder"},
        {{}, scratch.Path()},
    };
    for (const auto& c : cases) {
        const ProcessOutcome outcome = RunProgram(c.words, c.folder);
        EXPECT_FALSE(outcome.started)
            << (c.words.empty() ? "(none)" : c.words[0]) << " in " << c.folder;
        EXPECT_NE(outcome.errorNumber, 0u);
    }
}

TEST(StartProgram, PassesEveryArgumentAsItIsAndTellsAQuickEndOrAFailedStart) {
    ScratchDirectory scratch("start_program");
    const std::string log = scratch / "tools.log";
    const ScopedVariable logVariable("TAVK_STANDIN_LOG", log);
    const ScopedVariable exitVariable("TAVK_STANDIN_EXIT", "*:5");
    const std::vector<std::string> arguments = {"two words", "quote\"inside", "back\\slash\\",
                                                ""};
    std::vector<std::string> words = {Standin()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const ProcessOutcome outcome = StartProgram(words, scratch.Path());
    ASSERT_TRUE(outcome.started) << outcome.errorNumber;
    EXPECT_EQ(outcome.exitCode, 5u);  // it ended within the wait
    std::string problem;
    const std::vector<StandinInvocation> runs = ParseStandinLog(ReadWholeFile(log), problem);
    ASSERT_EQ(runs.size(), 1u) << problem;
    EXPECT_EQ(runs[0].arguments, arguments);

    // A missing program comes back as not started.
    EXPECT_FALSE(StartProgram({scratch / "missing"}, scratch.Path()).started);
}

TEST(OwnProgramPath, NamesThisTestProgram) {
    const std::string own = OwnProgramPath();
    ASSERT_FALSE(own.empty());
    // The file name includes ProgramFileSuffix, and the path must be absolute.
    EXPECT_EQ(fs::path(own).filename().string(),
              std::string("program_start_test") + ProgramFileSuffix());
    EXPECT_TRUE(fs::path(own).is_absolute()) << own;
}

}  // namespace
