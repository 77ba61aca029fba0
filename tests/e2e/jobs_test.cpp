// Several file units at once (-jobs): how many tools really run at once, an analyser's 99
// while others run, a slow analyser beside quick ones, and an interruption while several
// tools run. The runs with -jobs that must equal the runs without are the Jobs cases of
// end_to_end_test and result_steps_test.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/end_to_end.h"
#include "support/scratch_directory.h"
#include "support/standin_log.h"

namespace fs = std::filesystem;

namespace {

const char kRunVia[] = "tmp{sep}_Tavk1ZAR.via";

std::string AnnotateCall(const std::string& file) {
    return Record("vudmir.exe", "{temp}", "arg=ZAR\narg=-via{runvia}\narg=" + file + "\n", "{env}",
                  "file={runvia}\n");
}

/// A list file of `count` sources f0.c ...; the run takes them from the last to the first.
CaseFile ListOf(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "f" + std::to_string(i) + ".c\n";
    return {"files.lst", lines};
}

std::string Source(int index) { return "f" + std::to_string(index) + ".c"; }

/// A run with -jobs whose units may run at once and which leaves no run via file.
EndToEndCase UnitsAtOnce(const std::string& name, const std::vector<std::string>& arguments,
                         const std::vector<CaseVariable>& variables, int sources, int status,
                         const std::string& output, const std::string& invocations) {
    return Case(name)
        .Arguments(arguments)
        .Files({ListOf(sources)})
        .Variables(variables)
        .Status(status)
        .Output(output)
        .Invocations(invocations)
        .AbsentAfter({kRunVia})
        .UnitsAtOnce(true);
}

/// The most stand-ins any of `invocations` saw running at its start.
int MostAtOnce(const std::vector<StandinInvocation>& invocations) {
    int most = 0;
    for (const StandinInvocation& invocation : invocations) {
        EXPECT_TRUE(invocation.running.has_value()) << invocation.program;
        most = std::max(most, invocation.running.value_or(0));
    }
    return most;
}

size_t FilesIn(const std::string& folder) {
    std::error_code ignored;
    size_t count = 0;
    for (fs::directory_iterator entry(folder, ignored), end; entry != end;
         entry.increment(ignored)) {
        ++count;
    }
    return count;
}

TEST(Jobs, RunsUpToTheGivenNumberOfToolsAtOnce) {
    const struct {
        const char* jobs;
        int most;   // at most this many at once
        int least;  // and at least this many at some moment
    } cases[] = {{"1", 1, 1}, {"2", 2, 2}, {"4", 4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("-jobs ") + c.jobs);
        ScratchDirectory marks(std::string("jobs_running_") + c.jobs);
        std::string output = kInitialising;
        std::string invocations;
        for (int i = 5; i >= 0; --i) {
            output += "Analysing... " + Source(i) + "\nGenerating Annotated Source...\n";
            invocations += AnalyserCall(Source(i)) + AnnotateCall(Source(i));
        }
        const EndToEndCase testCase = UnitsAtOnce(
            std::string("AtOnce") + c.jobs,
            {"ZAR", "-jobs", c.jobs, "-nokafnel", "-messages", "-ip", "x", "-list", "files.lst"},
            {{"TAVK_STANDIN_SLEEP", "ZAR:300"}, {"TAVK_STANDIN_RUNNING", marks / "running"}}, 6,
            0, output, invocations);
        std::vector<StandinInvocation> ran;
        RunEndToEndCase(testCase, {}, &ran);
        const int most = MostAtOnce(ran);
        EXPECT_LE(most, c.most);
        EXPECT_GE(most, c.least);
    }
}

// The analyser of the third file returns 99 while the fourth's still runs: that one is waited
// for and then starts no further step, no other unit starts, no warning listing; status 99
// and the run via file stays.
TEST(Jobs, AnalyserStatus99StopsNewUnitsAndWaitsForRunningOnes) {
    ScratchDirectory marks("jobs_stop");
    const EndToEndCase testCase =
        Case("Stop99")
            .Arguments({"ZAR", "-jobs", "2", "-messages", "-ip", "x", "-list", "files.lst"})
            .Files({ListOf(6)})
            .Variables({{"TAVK_STANDIN_SLEEP", "ZAR:600;ZAR@f3.c:100"},
                        {"TAVK_STANDIN_EXIT", "ZAR@f3.c:99"},
                        {"TAVK_STANDIN_RUNNING", marks / "running"}})
            .Status(99)
            .Output(std::string(kInitialising) +
                    "Analysing... f5.c\nGenerating Annotated Source...\n" +
                    "Analysing... f4.c\nGenerating Annotated Source...\n" +
                    "Analysing... f3.c\nAnalysing... f2.c\n")
            .Invocations(AnalyserCall("f5.c") + AnnotateCall("f5.c") + AnalyserCall("f4.c") +
                         AnnotateCall("f4.c") + AnalyserCall("f3.c") + AnalyserCall("f2.c"))
            .FilesAfter({{kRunVia, ""}})
            .UnitsAtOnce(true);
    RunEndToEndCase(testCase);
    EXPECT_EQ(FilesIn(marks / "running"), 0u) << "a tool was left running";
}

// An analyser returns 99 at once while the three beside it sleep, again and again: the units
// that started beside it may have started their analysers, but no analyser of a later unit
// starts, neither when a worker's slow unit ends nor when a worker comes late to its first.
TEST(Jobs, NoAnalyserStartsAfterStatus99) {
    const std::vector<std::string> firstFour = {"f11.c", "f10.c", "f9.c", "f8.c"};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const EndToEndCase testCase =
            Case("Stop99AtOnce" + std::to_string(round))
                .Arguments({"ZAR", "-jobs", "4", "-ip", "x", "-list", "files.lst"})
                .Files({ListOf(12)})
                .Variables({{"TAVK_STANDIN_SLEEP", "ZAR:400;ZAR@f10.c:0"},
                            {"TAVK_STANDIN_EXIT", "ZAR@f10.c:99"}})
                .Status(99)
                .Output("")
                .Invocations("*")
                .FilesAfter({{kRunVia, ""}})
                .UnitsAtOnce(true);
        std::vector<StandinInvocation> ran;
        RunEndToEndCase(testCase, {}, &ran);
        bool stopperRan = false;
        for (const StandinInvocation& invocation : ran) {
            ASSERT_EQ(invocation.program, "ZAR") << "a unit went on to another step";
            ASSERT_GE(invocation.arguments.size(), 2u);
            const std::string& source = invocation.arguments[1];
            EXPECT_NE(std::find(firstFour.begin(), firstFour.end(), source), firstFour.end())
                << "the analyser of " << source << " started after the 99";
            stopperRan = stopperRan || source == "f10.c";
        }
        EXPECT_TRUE(stopperRan);
        EXPECT_LE(ran.size(), firstFour.size());
    }
}

// The first unit's analyser takes long; the other units all pass it on the second worker.
// The warning listing waits for every unit and lists the files in list order.
TEST(Jobs, SlowAnalyserBesideQuickOnes) {
    ScratchDirectory marks("jobs_slow");
    std::string invocations;
    std::string listLines;
    for (int i = 4; i >= 0; --i) {
        invocations += AnalyserCall(Source(i)) + AnnotateCall(Source(i));
        listLines += "line={cr}\nline=\"" + Source(i) + "\"{cr}\n";
    }
    invocations +=
        "[invocation]\nprogram=kafnel.exe\ncwd={temp}\narg=ZAR\narg=-via\narg={runvia}\n"
        "arg=-list\narg={temp}{sep}_Tavklist.lst\n{env}file={runvia}\nfile={temp}{sep}"
        "_Tavklist.lst\n" +
        listLines + "[end]\n";
    const EndToEndCase testCase = UnitsAtOnce(
        "Slow", {"ZAR", "-jobs", "2", "-ip", "x", "-list", "files.lst"},
        {{"TAVK_STANDIN_SLEEP", "ZAR@f4.c:1500"}, {"TAVK_STANDIN_RUNNING", marks / "running"}}, 5,
        0, "", invocations);
    std::vector<StandinInvocation> ran;
    RunEndToEndCase(testCase, {}, &ran);
    ASSERT_EQ(ran.size(), 11u);
    EXPECT_EQ(ran[9].program, "vudmir.exe");
    EXPECT_EQ(ran[9].arguments.back(), "f4.c") << "the quick units went on beside the slow one";
    EXPECT_EQ(ran.back().program, "kafnel.exe");
    EXPECT_EQ(ran.back().running, 1) << "the warning listing started before every unit ended";
}

// An interruption sent to Tavk alone while one or two analysers run: each gets it, Tavk
// waits for them, deletes the run via file and ends by the signal; no tool goes on running
// after it and no unit starts after it.
TEST(Jobs, InterruptionPassesOnToEveryRunningTool) {
    const struct {
        const char* jobs;
        Interruption interruption;
        int status;
    } cases[] = {{"1", Interruption::kTerminate, 143}, {"2", Interruption::kInterrupt, 130},
                 {"2", Interruption::kTerminate, 143}};
    for (const auto& c : cases) {
        const std::string name = std::string("Interrupted") + c.jobs + "_" +
                                 std::to_string(c.status);
        SCOPED_TRACE(name);
        ScratchDirectory marks("jobs_" + name);
        const std::string running = marks / "running";
        EndToEndCase testCase = UnitsAtOnce(
            name, {"ZAR", "-jobs", c.jobs, "-ip", "x", "-list", "files.lst"},
            {{"TAVK_STANDIN_SLEEP", "ZAR:3000"}, {"TAVK_STANDIN_RUNNING", running}}, 4, c.status,
            "", "*");
        testCase.interruption = c.interruption;
        const auto start = std::chrono::steady_clock::now();
        std::vector<StandinInvocation> ran;
        RunEndToEndCase(testCase, {}, &ran);
        if (testing::Test::IsSkipped()) return;
        // Well below the two seconds after which Tavk kills the tools that outlast it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500))
            << "the analysers did not end on the interruption passed on to them";
        EXPECT_GE(ran.size(), 1u);
        EXPECT_LE(ran.size(), std::stoul(c.jobs)) << "a unit started after the interruption";
        const size_t leftMarks = FilesIn(running);
        EXPECT_GE(leftMarks, ran.size()) << "ended by the signal, the analysers leave their marks";
        // A tool still running would remove its mark when its sleep is over.
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        EXPECT_EQ(FilesIn(running), leftMarks) << "a tool went on running after Tavk ended";
    }
}

}  // namespace
