#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Running a program from a test as a user would, and capturing what it writes. For the
/// end-to-end tests: the program under test runs as a child process with an argument list,
/// a working directory and the test process's current environment.

/// How a captured run ended.
struct CapturedRun {
    bool started = false;      ///< false when the program could not be started
    bool timedOut = false;     ///< true when it was ended for running too long
    uint32_t status = 0;       ///< its exit status (POSIX: 128 + signal for a signal)
    uint32_t errorNumber = 0;  ///< the platform's error number when not started
    bool interrupted = false;  ///< true when the interruption asked for was sent
};

/// An interruption a captured run can be given while it runs, as a user or a service
/// manager gives it.
enum class Interruption {
    kNone,
    kInterrupt,  ///< SIGINT, as Ctrl-C in a terminal
    kTerminate,  ///< SIGTERM
};

/// True where RunCaptured can send an interruption: POSIX. Windows cannot aim a console
/// control event at one child reliably (Wine in particular), so it sends none.
bool CanInterruptCapturedRun();

/// Starts `program` (a path) with `arguments` (those after the program name) in
/// `workingDirectory`, standard input from the null device, standard output into the file
/// `outputPath` and standard error into the file `errorPath` (both created or truncated),
/// and waits for it to end. A program still running after `timeoutMs` is ended and the
/// result says timedOut. On Windows the command line is composed with
/// QuoteCommandLineArgument, so that the program's C runtime gives back exactly `arguments`.
/// With an `interruption` (where CanInterruptCapturedRun), the program gets it once, as soon
/// as the file `trigger` exists; it starts with the default action for that signal even
/// when the test runs with it ignored.
CapturedRun RunCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingDirectory, const std::string& outputPath,
                        const std::string& errorPath, uint32_t timeoutMs = 60000,
                        Interruption interruption = Interruption::kNone,
                        const std::string& trigger = std::string());

/// The exit status the platform reports for a process whose main returned `result`: the low
/// eight bits on POSIX (-1 gives 255), the whole 32-bit value on Windows (-1 gives
/// 0xFFFFFFFF).
uint32_t StatusOfMainResult(int result);

/// What the names of program files end in: ".exe" on Windows, nothing elsewhere.
const char* ProgramFileSuffix();

/// What a text file's line end is on disk when Tavk writes "\n": CR LF on Windows, LF
/// elsewhere.
const char* TextFileLineEnd();
