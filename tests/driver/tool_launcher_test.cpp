/*
 * Exercises ComposeCommandLine and RunTool by running a copied test program from a bin folder and
 * reading the log it writes for each run. The fixture gives every test its own scratch folder
 * named after the test, with bin and work folders inside it, and points TAVK_STANDIN_LOG at a log
 * file there. InstallStandin must be called before RunTool, and Invocations then parses the log in
 * run order. Behaviour is steered per run through TAVK_STANDIN_EXIT, TAVK_STANDIN_SLEEP and
 * TAVK_STANDIN_CRASH, each set to a rule that names the tool.
 */
#include "driver/tool_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "driver/settings.h"
#include "platform/path_separator.h"
#include "support/captured_stream.h"
#include "support/platform/captured_run.h"
#include "support/process_state.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"
#include "support/standin_log.h"

namespace fs = std::filesystem;

namespace {

// The platform is decided by the path separator, and platform-specific expectations such as the
// crash code below rest on it.
constexpr bool kWindows = kPathSeparator == '\\';
const std::string kSep = kPathSeparatorText;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A bin folder to copy the stand-in tool into, a working directory and the stand-in's log.
class ToolLauncherTest : public ProcessStateTest {
protected:
    // scratch_ is declared before log_, so it already exists when log_ takes its path; keep that
    // member order.
    ToolLauncherTest()
        : scratch_(std::string("tool_launcher_") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          log_("TAVK_STANDIN_LOG", scratch_ / "standin.log") {
        fs::create_directories(Bin());
        fs::create_directories(Work());
    }

    std::string Bin() const { return scratch_ / "bin"; }
    std::string Work() const { return scratch_ / "work"; }

    /// Copies the stand-in tool into the bin folder as `name`.
    void InstallStandin(const std::string& name) const {
        // The source program is looked up relative to the current directory. overwrite_existing
        // lets a test install it again under a name already used.
        fs::copy_file(fs::absolute(std::string("standin") + ProgramFileSuffix()),
                      fs::path(Bin()) / name, fs::copy_options::overwrite_existing);
    }
    std::vector<StandinInvocation> Invocations() const {
        std::string problem;
        std::vector<StandinInvocation> invocations =
            ParseStandinLog(ReadWholeFile(scratch_ / "standin.log"), problem);
        EXPECT_EQ(problem, "");
        return invocations;
    }

    ScratchDirectory scratch_;
    ScopedVariable log_;
    /// The analyser's file name as installations have it.
    const std::string analyser_ = std::string("ZAR") + ProgramFileSuffix();
};

TEST(ComposeCommandLineTest, PutsTheQuotedProgramPathBeforeTheParameters) {
    struct Case {
        const char* directory;
        const char* program;
        const char* parameters;
        std::string expected;
    } cases[] = {
        {"C:\\yv\\bin", "zar.exe", "-via x.via", "\"C:\\yv\\bin" + kSep + "zar.exe\" -via x.via"},
        {"C:\\yv\\bin", "vudmir.exe", "", "\"C:\\yv\\bin" + kSep + "vudmir.exe\" "},
        {"/opt/yv/bin/", "kafnel", "a", "\"/opt/yv/bin/" + kSep + "kafnel\" a"},
        {"", "", "", "\"" + kSep + "\" "},
    };
    // The separator is always inserted, even after a directory that already ends in '/', and a
    // space always follows the quoted path, even with no parameters. All-empty input still gives
    // the quotes, the separator and the space.
    for (const Case& c : cases) {
        EXPECT_EQ(ComposeCommandLine(c.directory, c.program, c.parameters), c.expected)
            << c.directory << " | " << c.program << " | " << c.parameters;
    }
}

// One table, two splitters: natively Tavk's own split of the command line, under Wine the
// Windows C runtime of the stand-in. Both must hand the tool these arguments.
TEST_F(ToolLauncherTest, ToolReceivesTheArgumentsTheCommandLineMeans) {
    struct Case {
        const char* parameters;
        std::vector<std::string> args;
    } cases[] = {
        {"-via x.via", {"-via", "x.via"}},
        {"", {}},
        {"  lead \t trail  ", {"lead", "trail"}},
        {"\"my file.c\" -x", {"my file.c", "-x"}},
        {"-via\"run via.via\" -op", {"-viarun via.via", "-op"}},
        // A quoted directory ending in a backslash: the backslash escapes the closing quote.
        {"-od \"out dir\\\" -x", {"-od", "out dir\" -x"}},
        {"\"out dir\\\\\" -x", {"out dir\\", "-x"}},
        {"C:\\yv\\ trailing\\", {"C:\\yv\\", "trailing\\"}},
        {"a\\\\\\\"b c", {"a\\\"b", "c"}},
        {"a\\\\\"b c\" d", {"a\\b c", "d"}},
        {"a\\b\\\\ c\\\\\\\\\"d\"", {"a\\b\\\\", "c\\\\d"}},
        {"\"a \"\"b\"\" c\" d", {"a \"b\" c", "d"}},
        {"\"a\"\"b\" c", {"a\"b", "c"}},
        {"a\"\"b c", {"ab", "c"}},
        {"\"\"\"a\"\"\" \"\"", {"\"a\"", ""}},
        {"\"a\\\\\"\"b\"", {"a\\\"b"}},
        {"\"a\"\"\"\"b c", {"a\"\"b c"}},
        {"a\tb\t\"tab\tinside\"", {"a", "b", "tab\tinside"}},
        {"\"unterminated  blank", {"unterminated  blank"}},
        {"*.c ?", {"*.c", "?"}},
    };
    InstallStandin(analyser_);
    for (const Case& c : cases) {
        // Each run returns 0 and adds one log entry, so entry i belongs to case i.
        EXPECT_EQ(RunTool(Bin(), "ZAR", c.parameters, Work(), true), 0u) << c.parameters;
    }
    std::vector<StandinInvocation> invocations = Invocations();
    ASSERT_EQ(invocations.size(), std::size(cases));
    // Backslashes matter only before a quote. Three backslashes before a quote give one backslash
    // and a literal quote. Two give one backslash and let the quote open or close quoting. Inside
    // quotes, a doubled quote gives one literal quote and quoting continues.
    for (size_t i = 0; i < invocations.size(); ++i) {
        EXPECT_EQ(invocations[i].arguments, cases[i].args) << "[" << cases[i].parameters << "]";
    }
}

TEST_F(ToolLauncherTest, FindsTheProgramAsCallersNameIt) {
    struct Case {
        const char* installedAs;
        std::string directory;
        const char* program;
    } cases[] = {
        {"ZAR.exe", Bin(), "ZAR"},                    // no extension: ".exe" appended
        {"vudmir.exe", Bin() + kSep, "vudmir.exe"},  // a directory ending in a separator
    };
    for (const Case& c : cases) {
        InstallStandin(c.installedAs);
        CapturedStream errors(std::cerr);
        // Naming ZAR without an extension must still find ZAR.exe, and a directory that already
        // ends in a separator must still work. An empty error stream shows that no start failure
        // was reported.
        EXPECT_EQ(RunTool(c.directory, c.program, "", Work(), true), 0u) << c.program;
        EXPECT_EQ(errors.Text(), "");
    }
    std::vector<StandinInvocation> invocations = Invocations();
    ASSERT_EQ(invocations.size(), 2u);
    EXPECT_EQ(invocations[0].program, "ZAR");
    EXPECT_EQ(invocations[1].program, "vudmir.exe");
}

TEST_F(ToolLauncherTest, RunsTheToolInTheWorkingDirectory) {
    InstallStandin(analyser_);
    scratch_.WriteFile("work/run via.via", "-op x\r\n-via y\n");
    // Splitting removes the quote inside -via"run via.via", so the tool opens "run via.via"
    // relative to its working directory. The logged first line keeps its CR.
    RunTool(Bin(), "ZAR", "-via\"run via.via\"", Work(), true);
    std::vector<StandinInvocation> invocations = Invocations();
    ASSERT_EQ(invocations.size(), 1u);
    EXPECT_TRUE(fs::equivalent(invocations[0].cwd, Work())) << invocations[0].cwd;
    ASSERT_EQ(invocations[0].files.size(), 1u);
    EXPECT_EQ(invocations[0].files[0].path, "run via.via");
    EXPECT_FALSE(invocations[0].files[0].missing);
    EXPECT_EQ(invocations[0].files[0].lines, (std::vector<std::string>{"-op x\r", "-via y"}));
}

TEST_F(ToolLauncherTest, ReturnsTheToolsExitCode) {
    struct Case {
        const char* variable;
        const char* rule;
        uint32_t expected;
    } cases[] = {
        {"TAVK_STANDIN_EXIT", "zar:0", 0},
        {"TAVK_STANDIN_EXIT", "zar:7", 7},
        {"TAVK_STANDIN_EXIT", "zar:99", 99},
        // A crash: an access violation on Windows, 128 + SIGSEGV elsewhere.
        {"TAVK_STANDIN_CRASH", "zar:1", kWindows ? 0xC0000005u : 128u + 11u},
    };
    InstallStandin(analyser_);
    for (const Case& c : cases) {
        ScopedVariable behaviour(c.variable, c.rule);
        // Each ScopedVariable lasts only one iteration, so every case runs with just its own exit
        // or crash rule. Off Windows the crash expectation is 128 + 11 = 139.
        EXPECT_EQ(RunTool(Bin(), "ZAR", "", Work(), true), c.expected) << c.rule;
    }
}

TEST_F(ToolLauncherTest, ReportsAToolThatCannotBeStarted) {
    struct Case {
        const char* what;
        std::string directory;
        const char* program;
        std::string workingDirectory;
    } cases[] = {
        {"missing program", Bin(), "nosuchtool.exe", Work()},
        {"missing working directory", Bin(), "ZAR", scratch_ / "nowhere"},
        {"empty working directory", Bin(), "ZAR", ""},
        {"empty directory and program", "", "", Work()},
    };
    InstallStandin(analyser_);
    for (const Case& c : cases) {
        CapturedStream errors(std::cerr);
        // A start failure returns 0, not an error status. It writes "Failed to run " to std::cerr,
        // followed by the directory, the separator and the program as given, then "Error Code: "
        // and a non-zero decimal number ending the line.
        EXPECT_EQ(RunTool(c.directory, c.program, "-x", c.workingDirectory, true), 0u) << c.what;
        std::string expectedStart =
            "Failed to run " + c.directory + kSep + c.program + "\nError Code: ";
        std::string text = errors.Text();
        ASSERT_EQ(text.compare(0, expectedStart.size(), expectedStart), 0) << c.what << text;
        std::string number = text.substr(expectedStart.size());
        ASSERT_FALSE(number.empty()) << c.what;
        EXPECT_EQ(number.back(), '\n') << c.what;
        number.pop_back();
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << c.what;
        EXPECT_NE(std::stoul(number), 0u) << c.what;
    }
    // None of the four attempts started the tool, so the log has no entries.
    EXPECT_TRUE(Invocations().empty());
}

// The end of the start is told once, before any waiting and before a failure is reported:
// a caller that holds a lock for the start releases it there (-jobs does), so a second call
// or a late one would break it.
TEST_F(ToolLauncherTest, TellsTheEndOfTheStartOnceBeforeWaiting) {
    // The program (the stand-in, or one that does not exist) and whether it is waited for.
    const std::pair<const char*, bool> cases[] = {
        {"ZAR", true}, {"ZAR", false}, {"nosuchtool.exe", true}};
    InstallStandin(analyser_);
    // The tool sleeps for 2.5 s. A callback seen before 2 s therefore came at start time, and a
    // total of at least 2.5 s shows that RunTool still waited. That holds even without wait,
    // because RunTool waits up to three seconds, as the last test checks.
    ScopedVariable sleep("TAVK_STANDIN_SLEEP", "zar:2500");
    for (const auto& [program, wait] : cases) {
        SCOPED_TRACE(std::string(program) + (wait ? ", waited for" : ", not waited for"));
        const bool starts = std::string(program) == "ZAR";
        CapturedStream errors(std::cerr);
        int calls = 0;
        double secondsAtCall = -1;
        std::string errorsAtCall;
        const auto start = std::chrono::steady_clock::now();
        RunTool(Bin(), program, "", Work(), wait, ToolVariables(), [&] {
            ++calls;
            secondsAtCall = SecondsSince(start);
            // Copies the error text at call time. This shows that the failure message for
            // nosuchtool.exe is written only after the callback.
            errorsAtCall = errors.Text();
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(errorsAtCall, "");
        EXPECT_EQ(errors.Text().empty(), starts) << errors.Text();
        if (starts) {
            EXPECT_LT(secondsAtCall, 2.0) << "told only after the tool had run";
            EXPECT_GE(SecondsSince(start), 2.5);
        }
    }
}

TEST_F(ToolLauncherTest, DebugEchoesTheCommandLineBeforeTheAttempt) {
    InstallStandin(analyser_);
    // With g_debug set, RunTool echoes the composed command line to std::cerr before trying to
    // start the tool. For a program that cannot start, the echo comes before the failure report.
    g_debug = true;
    const std::string started = ComposeCommandLine(Bin(), "ZAR", "-via x.via");
    const std::string missing = ComposeCommandLine(Bin(), "missing.exe", "");
    {
        CapturedStream errors(std::cerr);
        RunTool(Bin(), "ZAR", "-via x.via", Work(), true);
        EXPECT_EQ(errors.Text(), "Command Line: " + started + "\n");
    }
    {
        CapturedStream errors(std::cerr);
        RunTool(Bin(), "missing.exe", "", Work(), true);
        std::string expectedStart =
            "Command Line: " + missing + "\nFailed to run " + Bin() + kSep + "missing.exe\n";
        EXPECT_EQ(errors.Text().compare(0, expectedStart.size(), expectedStart), 0)
            << errors.Text();
    }
}

TEST_F(ToolLauncherTest, WaitsUntilTheEndOrAtMostThreeSeconds) {
    struct Case {
        const char* sleepRule;
        const char* exitRule;
        bool wait;
        uint32_t expected;
        double minSeconds;
        double maxSeconds;
    } cases[] = {
        {"zar:3600", "zar:5", false, kProcessStillRunning, 2.5, 10},  // left running
        {"zar:0", "zar:7", false, 7, 0, 2.5},                 // ended before the three seconds
        {"zar:3300", "zar:9", true, 9, 3.2, 30},              // waited for beyond them
    };
    InstallStandin(analyser_);
    for (const Case& c : cases) {
        ScopedVariable sleep("TAVK_STANDIN_SLEEP", c.sleepRule);
        ScopedVariable exit("TAVK_STANDIN_EXIT", c.exitRule);
        auto start = std::chrono::steady_clock::now();
        // Without waiting, RunTool returns kProcessStillRunning for a tool still running after
        // about three seconds, or the tool's own code if it ended sooner. With waiting, it returns
        // the code after the full sleep, which here is beyond three seconds.
        EXPECT_EQ(RunTool(Bin(), "ZAR", "", Work(), c.wait), c.expected) << c.sleepRule;
        double seconds = SecondsSince(start);
        EXPECT_GE(seconds, c.minSeconds) << c.sleepRule;
        EXPECT_LE(seconds, c.maxSeconds) << c.sleepRule;
    }
    // Lets the child that was left running end before its folder goes.
    std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace
