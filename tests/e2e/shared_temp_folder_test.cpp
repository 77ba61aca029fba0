// An installation whose TempDir every user may write (mode 1777, as the kit installs it):
// each user's runs keep their files in a folder of their own in it, TempDir/tavk-<uid>, made
// 0700. Another user can neither read nor lock nor write what a run keeps there, nor slip it
// a file, and a name planted in that folder's place stops the run before it starts a tool.
// A TempDir that only its owner may write is used as it is. POSIX: the tests that need a
// second user run as root and are skipped otherwise.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/path_separator.h"
#include "support/platform/captured_run.h"
#include "support/platform/second_user.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"
#include "support/standin_log.h"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kOwnerOnly = fs::perms::owner_all;

/// A ZAR installation of stand-in tools whose TempDir has the mode given, with TMP naming
/// that same TempDir (so that the run via file is made there too), a list of two sources
/// and a stand-in log that every user may append to. Everything is reachable by every user.
class Installation {
public:
    Installation(const std::string& name, fs::perms tempMode)
        : scratch_(name),
          install_(scratch_ / "ZAR"),
          temp_(install_ + "/temp"),
          log_(scratch_ / "standin.log"),
          yvcPath_("YVCPATH", install_),
          tmp_("TMP", temp_),
          standinLog_("TAVK_STANDIN_LOG", log_),
          standinEnv_("TAVK_STANDIN_ENV", "YVCOUTPATH"),
          registry_("TAVK_REGISTRY", "") {
        scratch_.WriteFile("ZAR/bin/ZAR.ini", "[DirLocations]\nBinDirectory=" + install_ +
                                                  "/bin\nTempDir=" + temp_ +
                                                  "\nPersonalityDir=" + install_ + "\n");
        fs::create_directories(temp_);
        fs::permissions(temp_, tempMode);
        for (const char* tool : {"kafnel.exe", "vudmir.exe", "ZAR"}) {
            const fs::path copy = fs::path(install_) / "bin" / tool;
            fs::copy_file(fs::absolute("standin"), copy);
            fs::permissions(copy, fs::perms::owner_all | fs::perms::group_exec |
                                      fs::perms::others_exec | fs::perms::others_read);
        }
        scratch_.WriteFile("a.lst", "a1.c\na2.c\n");
        scratch_.WriteFile("standin.log", "");
        fs::permissions(log_, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                  ~fs::perms::others_exec);
        opened_ = OpenPathToEveryone(scratch_.Path()) &&
                  OpenPathToEveryone(fs::absolute("tavk").string());
    }

    /// False when another user could not be given the way to the installation.
    bool Opened() const { return opened_; }

    /// The command that runs tavk over a.lst with `more` arguments after the product, as the
    /// current user or, with `user`, as that user.
    std::vector<std::string> Command(const std::vector<std::string>& more,
                                     const TestUser* user = nullptr) const {
        std::vector<std::string> arguments{"ZAR"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        arguments.insert(arguments.end(), {"-ip", "x", "-list", "a.lst"});
        const std::string tavk = fs::absolute("tavk").string();
        if (user == nullptr) arguments.insert(arguments.begin(), tavk);
        return user == nullptr ? arguments : CommandAsUser(*user, tavk, arguments);
    }

    struct Result {
        CapturedRun run;
        std::string output;
        std::string error;
    };

    /// Runs `command` (program first) in the scratch folder.
    Result Run(const std::vector<std::string>& command) const {
        Result result;
        const std::string capture = scratch_ / "capture.";
        result.run = RunCaptured(command[0], {command.begin() + 1, command.end()},
                                 scratch_.Path(), capture + "out", capture + "err", 60000);
        result.output = ReadWholeFile(capture + "out");
        result.error = ReadWholeFile(capture + "err");
        std::remove((capture + "out").c_str());
        std::remove((capture + "err").c_str());
        return result;
    }

    /// Runs the shell command `command` as `user`; true when it ended with status 0.
    bool RunShellAs(const TestUser& user, const std::string& command) const {
        const Result result = Run(CommandAsUser(user, "/bin/sh", {"-c", command}));
        return result.run.started && result.run.status == 0;
    }

    /// The tools that ran, in order, as the log has them.
    std::vector<StandinInvocation> Invocations() const {
        std::string problem;
        std::vector<StandinInvocation> invocations = ParseStandinLog(ReadWholeFile(log_), problem);
        EXPECT_EQ(problem, "");
        return invocations;
    }

    const std::string& Temp() const { return temp_; }
    std::string Path(const std::string& relative) const { return scratch_ / relative; }

private:
    ScratchDirectory scratch_;
    std::string install_;
    std::string temp_;
    std::string log_;
    ScopedVariable yvcPath_;
    ScopedVariable tmp_;
    ScopedVariable standinLog_;
    ScopedVariable standinEnv_;
    ScopedVariable registry_;
    bool opened_ = false;
};

/// The folder every tool of the run worked in, or "" when they did not agree or none ran.
std::string ToolsFolder(const std::vector<StandinInvocation>& invocations) {
    std::string folder;
    for (const StandinInvocation& invocation : invocations) {
        if (!folder.empty() && invocation.cwd != folder) return "";
        folder = invocation.cwd;
    }
    return folder;
}

/// The value of the run's argument after `name` in the listing tool's invocation.
std::string ListingArgument(const std::vector<StandinInvocation>& invocations,
                            const std::string& name) {
    for (const StandinInvocation& invocation : invocations) {
        if (invocation.program != "kafnel.exe") continue;
        for (size_t i = 0; i + 1 < invocation.arguments.size(); ++i) {
            if (invocation.arguments[i] == name) return invocation.arguments[i + 1];
        }
    }
    return "";
}

fs::perms ModeOf(const std::string& path) {
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

// A TempDir that other users may write (its group or everyone) gives each user a folder of
// their own, named in the -debug trace; one that only its owner may write is used as it is,
// with no such line.
TEST(SharedTempFolder, OnlyATempDirOthersMayWriteGetsAFolderPerUser) {
    if (kPathSeparator != '/') GTEST_SKIP() << "folders are shared this way on POSIX only";
    const struct {
        const char* name;
        fs::perms mode;
        bool perUser;
    } cases[] = {
        {"owner_only", kOwnerOnly, false},
        {"readable_by_all", kOwnerOnly | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec, false},
        {"group_writable", kOwnerOnly | fs::perms::group_all, true},
        {"sticky_for_all", fs::perms::all | fs::perms::sticky_bit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation(std::string("shared_temp_mode_") + c.name, c.mode);
        const Installation::Result result = installation.Run(installation.Command({"-debug"}));
        EXPECT_EQ(result.run.status, 0u);
        const std::vector<StandinInvocation> ran = installation.Invocations();
        ASSERT_EQ(ran.size(), 5u);
        const std::string folder = ToolsFolder(ran);
        const std::string runList = ListingArgument(ran, "-list");
        const std::string runVia = ListingArgument(ran, "-via");
        const std::regex traced("(^|\n)A private TempDir: ([^\n]*)\n");
        std::smatch line;
        const bool tracedOne = std::regex_search(result.output, line, traced);
        if (!c.perUser) {
            EXPECT_EQ(folder, installation.Temp());
            EXPECT_EQ(runList, installation.Temp() + "/_Tavklist.lst");
            EXPECT_EQ(runVia, installation.Temp() + "/_Tavk1ZAR.via");
            EXPECT_FALSE(tracedOne) << result.output;
            continue;
        }
        EXPECT_TRUE(std::regex_match(folder, std::regex(installation.Temp() + "/tavk-[0-9]+")))
            << folder;
        EXPECT_EQ(ModeOf(folder), kOwnerOnly);
        EXPECT_EQ(runList, folder + "/_Tavklist.lst");
        EXPECT_EQ(runVia, folder + "/_Tavk1ZAR.via") << "TMP names the shared TempDir";
        ASSERT_TRUE(tracedOne) << result.output;
        EXPECT_EQ(line[2].str(), folder);
        // The default output folder, which the tools are told, is the user's own too.
        for (const StandinInvocation& invocation : ran) {
            for (const auto& [name, value] : invocation.variables) {
                if (name == "YVCOUTPATH") {
                    EXPECT_EQ(value.value_or(""), folder);
                }
            }
        }
    }
}

/// The test account `index`, or the reason the test is skipped.
#define TEST_USER_OR_SKIP(index, user)                                        \
    TestUser user;                                                            \
    {                                                                         \
        std::string why;                                                      \
        if (!GetTestUser(index, user, why)) GTEST_SKIP() << why;              \
    }

// Root runs first, then an ordinary user: each in a folder of their own, each run whole.
TEST(SharedTempFolder, AnOrdinaryUserRunsAfterRoot) {
    TEST_USER_OR_SKIP(1, user);
    Installation installation("shared_temp_after_root", fs::perms::all | fs::perms::sticky_bit);
    ASSERT_TRUE(installation.Opened());
    const Installation::Result root = installation.Run(installation.Command({}));
    const Installation::Result ordinary = installation.Run(installation.Command({}, &user));
    EXPECT_EQ(root.run.status, 0u) << root.error;
    EXPECT_EQ(ordinary.run.status, 0u) << ordinary.error;
    EXPECT_EQ(ordinary.error, "");
    const std::vector<StandinInvocation> ran = installation.Invocations();
    ASSERT_EQ(ran.size(), 10u);
    const std::vector<StandinInvocation> first(ran.begin(), ran.begin() + 5);
    const std::vector<StandinInvocation> second(ran.begin() + 5, ran.end());
    EXPECT_EQ(ToolsFolder(first), installation.Temp() + "/tavk-0");
    const std::string own = installation.Temp() + "/tavk-" + std::to_string(user.uid);
    EXPECT_EQ(ToolsFolder(second), own);
    // The user's listing tool read the user's own list, whole.
    const StandinInvocation& listing = second.back();
    ASSERT_EQ(listing.program, "kafnel.exe");
    ASSERT_EQ(listing.files.size(), 2u);
    EXPECT_EQ(listing.files[1].path, own + "/_Tavklist.lst");
    EXPECT_EQ(listing.files[1].lines, (std::vector<std::string>{"", "\"a2.c\"", "", "\"a1.c\""}));
}

// What a second user can do to a run of root's in a shared TempDir: hold locks on whatever
// it may open there (the folder, an old run list file of its own), plant an rc file and a
// run list file of its own, and try to read, lock or write what root's run keeps. Root's run
// neither waits nor reads any of it, and its own files stay out of the user's reach.
TEST(SharedTempFolder, ASecondUserCannotReachARun) {
    TEST_USER_OR_SKIP(2, user);
    Installation installation("shared_temp_attacked", fs::perms::all | fs::perms::sticky_bit);
    ASSERT_TRUE(installation.Opened());
    ASSERT_EQ(installation.Run(installation.Command({})).run.status, 0u);
    const std::string temp = installation.Temp();
    const std::string rootList = temp + "/tavk-0/_Tavklist.lst";
    ASSERT_TRUE(fs::exists(rootList));

    const struct {
        const char* name;
        std::string command;
    } attempts[] = {
        {"read the run list file", "cat '" + rootList + "'"},
        {"lock the run list file", "flock -n '" + rootList + "' true"},
        {"write the run list file", "echo x >>'" + rootList + "'"},
        {"place an rc file beside it", "echo -nomsg 152 >'" + temp + "/tavk-0/.zarrc'"},
        {"remove root's folder", "rm -rf '" + temp + "/tavk-0'"},
    };
    for (const auto& attempt : attempts) {
        EXPECT_FALSE(installation.RunShellAs(user, attempt.command)) << attempt.name;
    }

    // Files of the user's own in the shared folder, and locks it holds for ten seconds.
    ASSERT_TRUE(installation.RunShellAs(
        user, "cd '" + temp + "' && echo -nomsg 152 >.zarrc && echo \"planted\" >_Tavklist.lst"));
    const std::string held = temp + "/held";
    ASSERT_TRUE(installation.RunShellAs(
        user, "(flock -n '" + temp + "/_Tavklist.lst' flock -n '" + temp + "' sh -c 'touch " +
                  held + "; sleep 10' &) >/dev/null 2>&1"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(held) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(fs::exists(held)) << "the second user's locks were not taken";

    const auto start = std::chrono::steady_clock::now();
    const Installation::Result again = installation.Run(installation.Command({}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "root's run waited for the second user";
    EXPECT_EQ(again.run.status, 0u);
    EXPECT_EQ(again.error, "");
    const std::vector<StandinInvocation> ran = installation.Invocations();
    ASSERT_EQ(ran.size(), 10u);
    const StandinInvocation& listing = ran.back();
    EXPECT_EQ(ToolsFolder({ran.begin() + 5, ran.end()}), temp + "/tavk-0")
        << "a tool worked where the planted rc file lies";
    ASSERT_EQ(listing.files.size(), 2u);
    EXPECT_EQ(listing.files[1].lines, (std::vector<std::string>{"", "\"a2.c\"", "", "\"a1.c\""}));
    EXPECT_EQ(ModeOf(rootList), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ModeOf(temp + "/tavk-0"), kOwnerOnly);
}

// Whatever stands at the name of root's own folder when another user got there first, the
// run refuses it with one message, status 3, no tool started and nothing written.
TEST(SharedTempFolder, APlantedFolderNameStopsTheRun) {
    TEST_USER_OR_SKIP(2, user);
    const struct {
        const char* name;
        const char* plant;  ///< run in TempDir; as the second user unless `byRoot`
        bool byRoot;
        const char* fault;
    } cases[] = {
        {"link", "ln -s /root tavk-0", false, "is a symbolic link"},
        {"dangling_link", "ln -s /nonexistent tavk-0", false, "is a symbolic link"},
        {"file", "touch tavk-0", false, "is not a folder"},
        {"pipe", "mkfifo tavk-0", false, "is not a folder"},
        {"foreign_folder", "mkdir -m 700 tavk-0", false, "belongs to another user (user id {uid})"},
        {"open_folder", "mkdir -m 755 tavk-0", true, "is open to other users (mode 0755)"},
        {"group_folder", "mkdir -m 770 tavk-0", true, "is open to other users (mode 0770)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation(std::string("shared_temp_planted_") + c.name,
                                  fs::perms::all | fs::perms::sticky_bit);
        ASSERT_TRUE(installation.Opened());
        const std::string temp = installation.Temp();
        const std::string plant = "cd '" + temp + "' && " + c.plant;
        if (c.byRoot) {
            ASSERT_EQ(std::system(plant.c_str()), 0);
        } else {
            ASSERT_TRUE(installation.RunShellAs(user, plant));
        }
        std::vector<std::string> before;
        for (const auto& entry : fs::directory_iterator(temp)) {
            before.push_back(entry.path().filename().string());
        }

        const Installation::Result result = installation.Run(installation.Command({}));
        EXPECT_EQ(result.run.status, 3u);
        std::string fault = c.fault;
        const size_t uid = fault.find("{uid}");
        if (uid != std::string::npos) fault.replace(uid, 5, std::to_string(user.uid));
        const std::string folder = temp + "/tavk-0";
        EXPECT_EQ(result.error, "Fatal: The TempDir " + temp +
                                    " of the installation of ZAR is shared by every user, and "
                                    "this user's own folder in it, " + folder + ", " + fault +
                                    ".\nRemove " + folder +
                                    "; the next run makes it anew, private to this user.\n");
        EXPECT_EQ(result.output, "");
        EXPECT_TRUE(installation.Invocations().empty()) << "a tool was started";
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(temp)) {
            after.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(after, before) << "the run wrote into the shared TempDir";
    }
}

}  // namespace
