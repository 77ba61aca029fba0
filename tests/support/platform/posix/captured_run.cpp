/*
 * Starts a program through posix_spawn with standard input from /dev/null and standard output and
 * error sent to files. It then polls for the child's end every 5 ms instead of blocking, so the
 * same loop can send the requested signal once the trigger file appears and can SIGKILL the child
 * after the timeout. The remaining functions give the fixed POSIX answers to the platform
 * questions.
 */
#include "support/platform/captured_run.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/spawn.h"

// Passed to posix_spawn, so the child gets the test process's environment as it is at the moment
// of the call.
extern char** environ;

namespace {

// Only called when an interruption was asked for; any value other than kInterrupt gives SIGTERM.
int SignalOf(Interruption interruption) {
    return interruption == Interruption::kInterrupt ? SIGINT : SIGTERM;
}

}  // namespace

CapturedRun RunCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingDirectory, const std::string& outputPath,
                        const std::string& errorPath, uint32_t timeoutMs,
                        Interruption interruption, const std::string& trigger) {
    CapturedRun run;
    // argv[0] is the program path itself; texts owns the strings, and it is not resized
    // afterwards, so the pointers taken into it stay valid until posix_spawn.
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    SpawnActions actions;
    const int writeFlags = O_WRONLY | O_CREAT | O_TRUNC;
    // Each action is added only while the previous ones succeeded, so the first failing error
    // number is the one reported in errorNumber.
    int error = posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    if (error == 0) {
        error = posix_spawn_file_actions_addopen(actions.get(), 1, outputPath.c_str(),
                                                 writeFlags, 0644);
    }
    if (error == 0) {
        error = posix_spawn_file_actions_addopen(actions.get(), 2, errorPath.c_str(),
                                                 writeFlags, 0644);
    }
    if (error == 0) {
        // File actions run in order in the child, so the chdir comes after the opens and relative
        // outputPath and errorPath resolve against the test's own directory.
        error = posix_spawn_file_actions_addchdir_np(actions.get(), workingDirectory.c_str());
    }
    SpawnAttributes attributes;
    // Without this, a signal ignored in the test process would stay ignored in the child across
    // exec.
    if (error == 0 && interruption != Interruption::kNone) {
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SignalOf(interruption));
        error = posix_spawnattr_setsigdefault(attributes.get(), &defaults);
        if (error == 0) error = posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGDEF);
    }
    pid_t child = 0;
    if (error == 0) {
        error = posix_spawn(&child, program.c_str(), actions.get(), attributes.get(), argv.data(),
                            environ);
    }
    // started stays false and status stays 0.
    if (error != 0) {
        run.errorNumber = static_cast<uint32_t>(error);
        return run;
    }
    run.started = true;

    const timespec step{0, 5 * 1000 * 1000};
    uint32_t waitedMs = 0;
    int status = 0;
    for (;;) {
        pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        // A waitpid failure other than EINTR returns with started true and status 0.
        if (ended < 0 && errno != EINTR) return run;
        // The signal is sent at most once; interrupted records whether kill succeeded.
        if (interruption != Interruption::kNone && !run.interrupted && FileExists(trigger)) {
            run.interrupted = kill(child, SignalOf(interruption)) == 0;
        }
        // waitedMs counts 5 ms sleeps, not elapsed time: 60000 ms allows 12000 rounds. After
        // SIGKILL, the loop keeps waiting so that the killed child is reaped.
        if (waitedMs >= timeoutMs && !run.timedOut) {
            run.timedOut = true;
            kill(child, SIGKILL);
        }
        nanosleep(&step, nullptr);
        waitedMs += 5;
    }
    run.status = DecodeStatus(status);
    return run;
}

// Keeps the low eight bits: -1 gives 255, and 256 gives 0.
uint32_t StatusOfMainResult(int result) { return static_cast<uint32_t>(result) & 0xFFu; }

bool CanInterruptCapturedRun() { return true; }

const char* ProgramFileSuffix() { return ""; }

const char* TextFileLineEnd() { return "\n"; }
