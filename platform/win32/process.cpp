#include "platform/process.h"

#include <vector>

#include <windows.h>

#include "platform/win32/handle.h"

namespace {

constexpr DWORD kLeaveRunningAfterMs = 3000;

/// With `wait` until the process ends, in one wait that does not wake Tavk while the tool
/// runs; without, at most three seconds. A wait that fails ends the waiting.
void WaitForChild(HANDLE process, bool wait) {
    WaitForSingleObject(process, wait ? INFINITE : kLeaveRunningAfterMs);
}

}  // namespace

ProcessOutcome RunProcess(const std::string& commandLine, const std::string& workingDirectory,
                          bool wait) {
    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    DWORD priorityClass = GetPriorityClass(GetCurrentProcess());

    PROCESS_INFORMATION created{};
    BOOL ok;
    DWORD error = 0;
    {
        std::vector<char> writable(commandLine.begin(), commandLine.end());
        writable.push_back('\0');
        ok = CreateProcessA(nullptr, writable.data(), nullptr, nullptr, wait ? TRUE : FALSE,
                            priorityClass, nullptr, workingDirectory.c_str(), &startup, &created);
        if (!ok) error = GetLastError();
    }
    ProcessOutcome outcome;
    if (!ok) {
        outcome.errorNumber = error;
        return outcome;
    }
    Handle process(created.hProcess);
    Handle thread(created.hThread);
    WaitForChild(process.get(), wait);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    outcome.started = true;
    outcome.exitCode = exitCode;
    return outcome;
}
