#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// Child processes: starting a command line and waiting for it.

/// The exit code the platform reports for a process that is still running.
constexpr uint32_t kProcessStillRunning = 259;

/// How an attempt to run a command line ended.
struct ProcessOutcome {
    bool started = false;      ///< false when the platform refused to start the program
    uint32_t exitCode = 0;     ///< the child's exit code, once started
    uint32_t errorNumber = 0;  ///< the platform's error number, when not started
};

/// Starts the program that `commandLine` names first as a child process in
/// `workingDirectory`, with the start-up settings and priority of the current process and
/// `environment` ("name=value" texts, see EnvironmentWith) or, without one, the current
/// process's environment, and waits for it:
/// - with `wait` until it ends; the child inherits the current process's open handles.
///   Meanwhile it is one of the children an interruption of Tavk passes on to
///   (interrupt.h). Several threads may each wait for a child of their own at once;
/// - without `wait` at most three seconds; exitCode is kProcessStillRunning for a child that
///   still runs, which is then left running. Such a child inherits no open file beyond the
///   standard input, output and error.
/// exitCode is the child's exit status; on POSIX a child ended by a signal gives 128 plus the
/// signal number.
///
/// The command line ends at its first zero byte, if it holds one, on every platform.
/// On Windows the command line goes to the system unchanged. On POSIX it is split as the
/// Microsoft C runtime would split it (SplitCommandLine) and those arguments are passed;
/// a relative program is taken from the current directory (not `workingDirectory`), and a
/// program that does not exist and has no extension is looked for with ".exe" appended.
/// A program that is missing or not executable, and a `workingDirectory` that does not exist
/// or is empty, give started false with the platform's error number (errno on POSIX,
/// GetLastError on Windows).
///
/// `startOver`, when given, is called once the attempt to start the child is over, whether
/// the child started or not, and before any waiting; a caller that decides under a lock
/// whether a child may start at all releases the lock there.
ProcessOutcome RunProcess(const std::string& commandLine, const std::string& workingDirectory,
                          bool wait, const std::vector<std::string>* environment = nullptr,
                          const std::function<void()>& startOver = nullptr);

/// Starts the program file `program` with `arguments` (those after the program's name, each
/// passed as it is: no command line is composed and split again) in `workingDirectory`,
/// with the current process's environment, and waits until it ends, as RunProcess does with
/// `wait`. On POSIX the program leads a process group of its own, out of reach of the
/// terminal's Ctrl-C: an interruption of the current process (interrupt.h) is passed on to
/// that whole group, whatever sent it, and once the grace is over (or the program has
/// ended) the group is killed, so that nothing the program started runs on. On Windows
/// the arguments are composed into a command line with QuoteCommandLineArgument and run
/// as RunProcess runs one. A non-empty `errorFile`, an absolute path of a file the caller
/// created, receives the program's standard error, opened without following a link (on
/// POSIX; on Windows the program is then not started and the error is
/// ERROR_NOT_SUPPORTED).
ProcessOutcome RunProgramInGroup(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& workingDirectory,
                                 const std::string& errorFile = std::string());
