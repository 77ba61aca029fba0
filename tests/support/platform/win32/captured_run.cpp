/*
 * Starts a program with standard input from NUL and its output and error going to two files, waits
 * up to a time limit, and reports whether it started, whether it timed out and its exit code. Each
 * word is quoted into one command line, and the three handles reach the child by inheritance
 * through STARTUPINFOA. The interruption parameter and the last one are ignored, and
 * CanInterruptCapturedRun reports false.
 */
#include "support/platform/captured_run.h"

#include <windows.h>

#include "platform/command_line_split.h"
#include "platform/win32/handle.h"

namespace {

// The handle is inheritable so that CreateProcessA, called with inheritance on, can pass it to the
// child. The share flags let others read and write the file meanwhile.
HANDLE OpenInheritable(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

CapturedRun RunCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingDirectory, const std::string& outputPath,
                        const std::string& errorPath, uint32_t timeoutMs, Interruption,
                        const std::string&) {
    CapturedRun run;
    std::string commandLine = QuoteCommandLineArgument(program);
    for (const std::string& argument : arguments) {
        commandLine += ' ';
        commandLine += QuoteCommandLineArgument(argument);
    }
    Handle input(OpenInheritable("NUL", GENERIC_READ, OPEN_EXISTING));
    Handle output(OpenInheritable(outputPath, GENERIC_WRITE, CREATE_ALWAYS));
    Handle error(OpenInheritable(errorPath, GENERIC_WRITE, CREATE_ALWAYS));
    if (output.get() == nullptr || error.get() == nullptr) {
        run.errorNumber = GetLastError();
        return run;
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.get();
    startup.hStdError = error.get();
    PROCESS_INFORMATION created{};
    // CreateProcessA may change the command-line buffer it is given, so it gets a writable copy.
    std::string writable = commandLine;
    if (!CreateProcessA(program.c_str(), &writable[0], nullptr, nullptr, TRUE, 0, nullptr,
                        workingDirectory.c_str(), &startup, &created)) {
        run.errorNumber = GetLastError();
        return run;
    }
    run.started = true;
    Handle process(created.hProcess);
    Handle thread(created.hThread);
    // On a timeout the process is ended with exit code 1 and then awaited without limit, so the
    // code read below is final and not STILL_ACTIVE.
    if (WaitForSingleObject(process.get(), timeoutMs) == WAIT_TIMEOUT) {
        run.timedOut = true;
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), INFINITE);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    run.status = exitCode;
    return run;
}

uint32_t StatusOfMainResult(int result) { return static_cast<uint32_t>(result); }

bool CanInterruptCapturedRun() { return false; }

const char* ProgramFileSuffix() { return ".exe"; }

const char* TextFileLineEnd() { return "\r\n"; }
