#include "platform/process.h"

#include <cerrno>
#include <ctime>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/command_line_split.h"
#include "platform/path_separator.h"
#include "platform/posix/spawn.h"
#include "platform/posix/waited_children.h"

extern char** environ;

namespace {

constexpr int kLeaveRunningAfterMs = 3000;

/// A file descriptor, closed at the end of the scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool HasExtension(const std::string& path) {
    for (size_t i = path.size(); i > 0; --i) {
        char c = path[i - 1];
        if (c == '.') return true;
        if (IsPathSeparator(c)) return false;
    }
    return false;
}

/// The current directory, or "." when the system cannot give it.
std::string CurrentDirectory() {
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

/// The file to execute for `program`: relative to the current directory, with ".exe"
/// appended when only that form exists.
std::string ResolveProgram(const std::string& program) {
    std::string path = program;
    if (!path.empty() && path[0] != '/') path = CurrentDirectory() + '/' + path;
    if (!FileExists(path) && !HasExtension(path) && FileExists(path + ".exe")) path += ".exe";
    return path;
}

/// Blocks until the child ends; `waited` holds it among the waited children meanwhile (an
/// interruption passes on to it). A child that cannot be waited for gives 0.
uint32_t WaitUntilEnd(pid_t child, WaitedChild& waited) {
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) != 0) {
        if (errno != EINTR) break;
    }
    waited.Forget();
    int status = 0;
    for (;;) {
        if (waitpid(child, &status, 0) == child) return DecodeStatus(status);
        if (errno != EINTR) return 0;
    }
}

long MillisecondsSince(const timespec& start) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

/// Waits up to `limitMs` for the child to end, sleeping in the kernel on a process file
/// descriptor; where the system has none, checks every 10 ms.
void WaitAtMost(pid_t child, int limitMs) {
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    Descriptor process(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
    if (process.get() >= 0) {
        pollfd ready{process.get(), POLLIN, 0};
        for (;;) {
            long remaining = limitMs - MillisecondsSince(start);
            if (remaining <= 0) return;
            int result = poll(&ready, 1, static_cast<int>(remaining));
            if (result >= 0 || errno != EINTR) return;
        }
    }
    while (MillisecondsSince(start) < limitMs) {
        siginfo_t ended{};
        int result = waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT);
        if (result == 0 ? ended.si_pid != 0 : errno != EINTR) return;
        const timespec step{0, 10 * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
}

/// The exit code of a child given at most three seconds, or kProcessStillRunning.
uint32_t WaitOrLeaveRunning(pid_t child) {
    WaitAtMost(child, kLeaveRunningAfterMs);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return DecodeStatus(status);
    return kProcessStillRunning;
}

/// Starts `program` (a file path) with `arguments` (the program's name first), waits as
/// RunProcess describes, and with `group` makes it lead a process group of its own. A
/// non-empty `errorFile` (absolute) receives the child's standard error.
ProcessOutcome Spawn(const std::string& program, std::vector<std::string> arguments,
                     const std::string& workingDirectory, bool wait,
                     const std::vector<std::string>* environment, bool group,
                     const std::function<void()>& startOver,
                     const std::string& errorFile = std::string()) {
    ProcessOutcome outcome;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    SpawnActions actions;
    int error = posix_spawn_file_actions_addchdir_np(actions.get(), workingDirectory.c_str());
    if (error == 0 && !wait) error = posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    if (error == 0 && !errorFile.empty()) {
        error = posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, errorFile.c_str(),
                                                 O_WRONLY | O_TRUNC | O_NOFOLLOW, 0);
    }
    std::vector<char*> envp;
    if (environment != nullptr) {
        for (const std::string& variable : *environment) {
            envp.push_back(const_cast<char*>(variable.c_str()));
        }
        envp.push_back(nullptr);
    }
    pid_t child = 0;
    ChildStart start;
    // The child starts with the signal mask the thread had before the start blocked the
    // interruptions.
    SpawnAttributes attributes;
    short flags = POSIX_SPAWN_SETSIGMASK;
    if (group) flags |= POSIX_SPAWN_SETPGROUP;  // group 0: a new group led by the child
    if (error == 0) error = posix_spawnattr_setsigmask(attributes.get(), &start.SavedMask());
    if (error == 0) error = posix_spawnattr_setflags(attributes.get(), flags);
    if (error == 0 && group) error = posix_spawnattr_setpgroup(attributes.get(), 0);
    if (error == 0) {
        error = posix_spawn(&child, program.c_str(), actions.get(), attributes.get(),
                            argv.data(), environment != nullptr ? envp.data() : environ);
    }
    if (error != 0) {
        start.End();
        if (startOver) startOver();
        outcome.errorNumber = static_cast<uint32_t>(error);
        return outcome;
    }
    outcome.started = true;
    if (!wait) {
        start.End();
        if (startOver) startOver();
        outcome.exitCode = WaitOrLeaveRunning(child);
        return outcome;
    }
    WaitedChild waited(child, group);
    start.End();
    if (startOver) startOver();
    outcome.exitCode = WaitUntilEnd(child, waited);
    return outcome;
}

}  // namespace

ProcessOutcome RunProcess(const std::string& commandLine, const std::string& workingDirectory,
                          bool wait, const std::vector<std::string>* environment,
                          const std::function<void()>& startOver) {
    // The command line ends at a zero byte, as the text CreateProcessA takes does on Windows.
    std::vector<std::string> arguments =
        SplitCommandLine(commandLine.substr(0, commandLine.find('\0')));
    const std::string program = ResolveProgram(arguments[0]);
    return Spawn(program, std::move(arguments), workingDirectory, wait, environment, false,
                 startOver);
}

ProcessOutcome SpawnProgram(const std::string& program, std::vector<std::string> arguments,
                            const std::string& workingDirectory, bool wait,
                            const std::vector<std::string>* environment) {
    return Spawn(program, std::move(arguments), workingDirectory, wait, environment, false,
                 nullptr);
}

ProcessOutcome RunProgramInGroup(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& workingDirectory,
                                 const std::string& errorFile) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Spawn(program, std::move(argv), workingDirectory, true, nullptr, true, nullptr,
                 errorFile);
}
