/*
 * Runs a program with posix_spawn in a given working directory. Its standard input comes from
 * /dev/null, and its output and error go to files that are created or truncated. The child is
 * polled every 5 ms and killed once the timeout has passed. Also gives the POSIX exit-status
 * masking, program suffix and line end.
 */
#include "platform/captured_run.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

/// The file actions of one spawn, released at the end of the scope.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// A normal exit gives its exit code. An end by signal gives 128 plus the signal number (SIGKILL 9
// gives 137). Any other status gives 0.
uint32_t DecodeStatus(int status) {
    if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
    return 0;
}

}  // namespace

CapturedRun RunCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingDirectory, const std::string& outputPath,
                        const std::string& errorPath, uint32_t timeoutMs) {
    CapturedRun run;
    // argv points into texts (the program, then the arguments), so texts must outlive the spawn.
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    FileActions actions;
    const int writeFlags = O_WRONLY | O_CREAT | O_TRUNC;
    // Each step runs only if the previous ones succeeded; the first error number is returned with
    // started still false.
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
        error = posix_spawn_file_actions_addchdir_np(actions.get(), workingDirectory.c_str());
    }
    pid_t child = 0;
    if (error == 0) {
        error = posix_spawn(&child, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    }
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
        // A wait failure other than EINTR returns a started run that has no status.
        if (ended < 0 && errno != EINTR) return run;
        // Time is counted as 5 ms per step. With timeoutMs 12, the kill comes at the fourth check
        // (15 ≥ 12). SIGKILL is sent once, and the loop still collects the killed child's status.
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

// Only the low eight bits remain: 257 gives 1, and -1 gives 255.
uint32_t StatusOfMainResult(int result) { return static_cast<uint32_t>(result) & 0xFFu; }

const char* ProgramFileSuffix() { return ""; }

const char* TextFileLineEnd() { return "\n"; }
