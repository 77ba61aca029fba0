/*
 * Starts a program from a command line with CreateProcessA, using this process's startup
 * information and priority class, and an optional environment block. The launcher then waits for
 * the program, or gives it three seconds. A waited child is registered with the waited children
 * between BeginChildStart and EndChildStart, so an interruption during the start or during the
 * wait can still end it. RunProgramInGroup builds the command line from quoted words and always
 * waits.
 */
#include "platform/process.h"

#include <optional>
#include <vector>

#include <windows.h>

#include "platform/command_line_split.h"
#include "platform/win32/handle.h"
#include "platform/win32/waited_children.h"

namespace {

constexpr DWORD kLeaveRunningAfterMs = 3000;

/// With `wait` until the process ends, in one wait that does not wake Tavk while the tool
/// runs; without, at most three seconds. A wait that fails ends the waiting.
void WaitForChild(HANDLE process, bool wait) {
    WaitForSingleObject(process, wait ? INFINITE : kLeaveRunningAfterMs);
}

/// An environment block as CreateProcessA takes it: each "name=value" text ended by a zero,
/// and one more zero after the last (two for an empty environment).
std::vector<char> EnvironmentBlock(const std::vector<std::string>& environment) {
    std::vector<char> block;
    for (const std::string& variable : environment) {
        block.insert(block.end(), variable.begin(), variable.end());
        block.push_back('\0');
    }
    // With no variables, the block gets one zero here and one more below. {"A=1"} gives "A=1\0\0",
    // and {} gives "\0\0".
    if (block.empty()) block.push_back('\0');
    block.push_back('\0');
    return block;
}

}  // namespace

ProcessOutcome RunProcess(const std::string& commandLine, const std::string& workingDirectory,
                          bool wait, const std::vector<std::string>* environment,
                          const std::function<void()>& startOver) {
    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    DWORD priorityClass = GetPriorityClass(GetCurrentProcess());

    PROCESS_INFORMATION created{};
    BOOL ok;
    DWORD error = 0;
    {
        // CreateProcessA may write into the command line, so it gets a zero-ended copy of its own.
        std::vector<char> writable(commandLine.begin(), commandLine.end());
        writable.push_back('\0');
        std::vector<char> block;
        if (environment != nullptr) block = EnvironmentBlock(*environment);
        BeginChildStart();
        // Handles are inherited only by a child that is waited for.
        ok = CreateProcessA(nullptr, writable.data(), nullptr, nullptr, wait ? TRUE : FALSE,
                            priorityClass, environment != nullptr ? block.data() : nullptr,
                            workingDirectory.c_str(), &startup, &created);
        if (!ok) error = GetLastError();
    }
    ProcessOutcome outcome;
    if (!ok) {
        EndChildStart();
        if (startOver) startOver();
        outcome.errorNumber = error;
        return outcome;
    }
    Handle process(created.hProcess);
    Handle thread(created.hThread);
    std::optional<WaitedChild> waited;
    // The child is registered before EndChildStart, so the control handler finds it once its wait
    // for starts is over.
    if (wait) waited.emplace(process.get());
    EndChildStart();
    if (startOver) startOver();
    WaitForChild(process.get(), wait);
    waited.reset();
    DWORD exitCode = 0;
    // A child that is not waited for and is still running reports STILL_ACTIVE here. If the call
    // itself fails, the code stays 0.
    GetExitCodeProcess(process.get(), &exitCode);
    outcome.started = true;
    outcome.exitCode = exitCode;
    return outcome;
}

ProcessOutcome RunProgramInGroup(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& workingDirectory,
                                 const std::string& errorFile) {
    // An error file is not supported here: nothing is started, and the outcome carries
    // ERROR_NOT_SUPPORTED.
    if (!errorFile.empty()) {
        ProcessOutcome refused;
        refused.errorNumber = ERROR_NOT_SUPPORTED;
        return refused;
    }
    std::string commandLine = QuoteCommandLineArgument(program);
    for (const std::string& argument : arguments) {
        commandLine += " " + QuoteCommandLineArgument(argument);
    }
    return RunProcess(commandLine, workingDirectory, true);
}
