#include "support/platform/current_process.h"

#include <windows.h>

namespace {

/// Lets an unhandled exception end the process with its code instead of starting a debugger.
LONG WINAPI EndWithExceptionCode(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

}  // namespace

std::optional<std::string> RawCommandLine() { return std::string(GetCommandLineA()); }

void CrashProcess() {
    SetUnhandledExceptionFilter(EndWithExceptionCode);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    TerminateProcess(GetCurrentProcess(), EXCEPTION_ACCESS_VIOLATION);
    ExitProcess(EXCEPTION_ACCESS_VIOLATION);
}
