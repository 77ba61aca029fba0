// Runs of tavk in conditions of the machine rather than of its input.
// - Two runs at once on one installation share its TempDir and so the run list file, which
//   one run holds from writing it until its listing tool has returned. A second run waits
//   for it (saying so when the wait is long), and a run that dies lets the next one go on.
// - A standard output whose reader has gone ends a run as an interruption does (POSIX).
// - A full disk (a file size limit in its place) is reported, and no tool gets the
//   incomplete file (POSIX).

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/platform/captured_run.h"
#include "platform/path_separator.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

/// A ZAR installation whose analyser and kafnel.exe are the stand-in, with its TempDir, a TMP
/// folder, a list file per run and the variables every run shares. The first listing tool
/// sleeps four seconds, every analyser a third of a second.
class SharedInstallation {
public:
    explicit SharedInstallation(const std::string& name)
        : scratch_(name),
          install_(scratch_ / "ZAR"),
          temp_(install_ + kPathSeparator + "temp"),
          log_(scratch_ / "standin.log"),
          recorded_(scratch_ / "standin.recorded"),
          yvcPath_("YVCPATH", install_),
          tmp_("TMP", scratch_ / "tmp"),
          standinLog_("TAVK_STANDIN_LOG", log_),
          standinRecorded_("TAVK_STANDIN_RECORDED", recorded_),
          sleep_("TAVK_STANDIN_SLEEP", "kafnel:4000/0;ZAR:300"),
          registry_("TAVK_REGISTRY", "") {
        const std::string sep(1, kPathSeparator);
        scratch_.WriteFile("ZAR" + sep + "bin" + sep + "ZAR.ini",
                           "[DirLocations]\nBinDirectory=" + install_ + sep + "bin\nTempDir=" +
                               temp_ + "\nPersonalityDir=" + install_ + "\n");
        fs::create_directories(temp_);
        fs::create_directories(scratch_ / "tmp");
        for (const char* tool : {"kafnel.exe", "ZAR.exe"}) {
            const fs::path copy = fs::path(install_) / "bin" / tool;
            fs::copy_file(fs::absolute(std::string("standin") + ProgramFileSuffix()), copy);
            fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add);
        }
        scratch_.WriteFile("a.lst", "a1.c\na2.c\n");
        scratch_.WriteFile("b.lst", "b1.c\n");
    }

    /// Runs tavk over `listFile` without the analysis and the annotated sources; an
    /// `interruption` is sent once the first tool's record is in the log.
    CapturedRun Run(const std::string& listFile, const std::string& name,
                    Interruption interruption = Interruption::kNone) const {
        const std::string program = fs::absolute(std::string("tavk") + ProgramFileSuffix()).string();
        return RunCaptured(program,
                           {"ZAR", "-noanalyse", "-novudmir", "-ip", "x", "-list", listFile},
                           scratch_.Path(), scratch_ / (name + ".out"), scratch_ / (name + ".err"),
                           60000, interruption, recorded_);
    }

    /// Waits until the listing tool of the first run has started (its record is written
    /// before it sleeps).
    void AwaitFirstListingTool() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ReadWholeFile(log_).find("program=kafnel.exe") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    /// Runs `shellCommand` with a POSIX shell in the scratch folder, "{tavk}" in it standing
    /// for the program; false where there is no such shell.
    bool RunShell(std::string shellCommand) const {
        if (std::system("sh -c 'exit 0'") != 0) return false;
        const std::string program = fs::absolute(std::string("tavk") + ProgramFileSuffix()).string();
        shellCommand.replace(shellCommand.find("{tavk}"), 6, "'" + program + "'");
        return std::system(("cd '" + scratch_.Path() + "' && " + shellCommand).c_str()) >= 0;
    }

    /// Anything left in TMP (a run via file) or in TempDir (a run list file).
    std::vector<std::string> FilesLeft() const {
        std::vector<std::string> names;
        for (const std::string& folder : {scratch_ / "tmp", temp_}) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    std::string Read(const std::string& name) const { return ReadWholeFile(scratch_ / name); }
    std::string Write(const std::string& name, const std::string& content) const {
        return scratch_.WriteFile(name, content);
    }
    std::string RunViaFile() const { return scratch_ / "tmp" + kPathSeparator + "_Tavk1ZAR.via"; }
    std::string Error(const std::string& name) const { return ReadWholeFile(scratch_ / (name + ".err")); }
    std::string Log() const { return ReadWholeFile(log_); }
    std::string ListFile() const { return temp_ + kPathSeparator + "_Tavklist.lst"; }

private:
    ScratchDirectory scratch_;
    std::string install_;
    std::string temp_;
    std::string log_;
    std::string recorded_;  ///< made by each stand-in once its record is in the log
    ScopedVariable yvcPath_;
    ScopedVariable tmp_;
    ScopedVariable standinLog_;
    ScopedVariable standinRecorded_;
    ScopedVariable sleep_;
    ScopedVariable registry_;
};

/// The run list file's lines as the listing tool's record shows them, one record after the
/// other.
std::vector<std::string> ListingsSeen(const std::string& log) {
    std::vector<std::string> listings;
    for (size_t at = log.find("program=kafnel.exe"); at != std::string::npos;
         at = log.find("program=kafnel.exe", at + 1)) {
        const size_t end = log.find("[end]", at);
        const size_t list = log.find("_Tavklist.lst\nline=", at);
        listings.push_back(list < end ? log.substr(list, end - list) : std::string());
    }
    return listings;
}

std::string Quoted(const std::string& file) { return "line=\"" + file + "\""; }

TEST(ConcurrentRuns, TheSecondRunWaitsForTheFirstRunsListingTool) {
    SharedInstallation installation("concurrent_runs_wait");
    CapturedRun first;
    std::thread firstRun([&] { first = installation.Run("a.lst", "first"); });
    installation.AwaitFirstListingTool();
    const CapturedRun second = installation.Run("b.lst", "second");
    firstRun.join();

    EXPECT_EQ(first.status, 0u);
    EXPECT_EQ(second.status, 0u);
    EXPECT_EQ(installation.Error("first"), "");
    std::string waited = installation.Error("second");
    for (size_t cr = waited.find('\r'); cr != std::string::npos; cr = waited.find('\r')) {
        waited.erase(cr, 1);
    }
    EXPECT_EQ(waited, "Waiting for another run of Tavk to finish with '" +
                          installation.ListFile() + "'\n");
    // Each listing tool read the list of its own run.
    const std::vector<std::string> listings = ListingsSeen(installation.Log());
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_NE(listings[0].find(Quoted("a2.c")), std::string::npos) << listings[0];
    EXPECT_NE(listings[0].find(Quoted("a1.c")), std::string::npos) << listings[0];
    EXPECT_EQ(listings[0].find(Quoted("b1.c")), std::string::npos) << listings[0];
    EXPECT_NE(listings[1].find(Quoted("b1.c")), std::string::npos) << listings[1];
    EXPECT_EQ(listings[1].find(Quoted("a1.c")), std::string::npos) << listings[1];
}

TEST(ConcurrentRuns, ARunThatDiesLetsTheNextRunGoOn) {
    if (!CanInterruptCapturedRun()) GTEST_SKIP() << "a captured run cannot be ended here";
    SharedInstallation installation("concurrent_runs_death");
    // Ended as soon as its listing tool has written its record; the tool sleeps on without it.
    const CapturedRun first = installation.Run("a.lst", "first", Interruption::kTerminate);
    ASSERT_TRUE(first.interrupted);
    EXPECT_EQ(first.status, 143u);

    const CapturedRun second = installation.Run("b.lst", "second");
    EXPECT_EQ(second.status, 0u);
    // No wait: the first run's listing tool, which sleeps on, holds nothing.
    EXPECT_EQ(installation.Error("second"), "");
    const std::vector<std::string> listings = ListingsSeen(installation.Log());
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_NE(listings[1].find(Quoted("b1.c")), std::string::npos) << listings[1];
}

TEST(ClosedOutput, EndsTheRunAsAnInterruptionDoes) {
    SharedInstallation installation("closed_output");
    // The reader ends at once; the second progress line comes a third of a second later,
    // while the first file's analyser sleeps.
    const bool ran = installation.RunShell(
        "{ {tavk} ZAR -messages x -novudmir -nokafnel -ip x -list a.lst; echo $? >status.txt; "
        "} | true");
    if (!ran) GTEST_SKIP() << "no POSIX shell here";
    EXPECT_EQ(installation.Read("status.txt"), "141\n");
    EXPECT_EQ(installation.FilesLeft(), std::vector<std::string>());
}

TEST(FullDisk, TheIncompleteFileIsReportedAndReachesNoTool) {
    SharedInstallation installation("full_disk");
    installation.Write("p.via", "-op " + std::string(70000, 'o') + "\n");
    installation.Write("c.lst", "-via \"p.via\"\nc.c\n");
    // Files written from the shell may hold at most a few kilobytes; a write past that fails
    // as on a full disk.
    const std::string limited = "ulimit -f 8 && trap '' XFSZ && ";
    const bool ran = installation.RunShell(limited + "{tavk} ZAR -ip x -via " +
                                           std::string(10000, 'v') +
                                           " -list a.lst >via.out 2>via.err; echo $? >via.status");
    if (!ran) GTEST_SKIP() << "no POSIX shell here";
    installation.RunShell(limited + "{tavk} ZAR -noanalyse -novudmir -ip x -list c.lst "
                                    ">list.out 2>list.err; echo $? >list.status");
    EXPECT_EQ(installation.Read("via.status"), "255\n");
    EXPECT_EQ(installation.Read("via.err"),
              "Error: cannot write '" + installation.RunViaFile() + "'\n");
    EXPECT_EQ(installation.Read("list.status"), "255\n");
    EXPECT_EQ(installation.Read("list.err"),
              "Error: cannot write '" + installation.ListFile() + "'\n");
    // No tool ran, and neither incomplete file is left; the second run's complete run via
    // file stays, as after every run that ends with -1.
    EXPECT_EQ(installation.Log(), "");
    EXPECT_EQ(installation.FilesLeft(), std::vector<std::string>({"_Tavk1ZAR.via"}));
}

}  // namespace
