#include "platform/interrupt.h"

#include <windows.h>

#include "platform/win32/waited_children.h"

namespace {

/// The name the handler deletes. The handler runs on a thread of its own, so the name is
/// guarded by a critical section that setting it takes too.
CRITICAL_SECTION g_guard;
std::string g_path;
bool g_armed = false;
bool g_installed = false;

/// Waits for the tools being waited for (the console gave them the interruption too), ends
/// those that outlast the grace time, deletes the file and lets the next handler, the system's own, end the process with
/// STATUS_CONTROL_C_EXIT. Other events (log-off, shut-down) are left to it unchanged.
BOOL WINAPI OnInterruption(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        EndWaitedChildren();
        EnterCriticalSection(&g_guard);
        if (g_armed) DeleteFileA(g_path.c_str());
        g_armed = false;
        LeaveCriticalSection(&g_guard);
    }
    return FALSE;
}

}  // namespace

void DeleteOnInterruption(const std::string& path) {
    if (!g_installed) {
        InitializeCriticalSection(&g_guard);
        // A program started with Ctrl-C disabled keeps it so; Ctrl-Break still counts.
        SetConsoleCtrlHandler(OnInterruption, TRUE);
        g_installed = true;
    }
    EnterCriticalSection(&g_guard);
    g_path = path;
    g_armed = true;
    LeaveCriticalSection(&g_guard);
}

void ForgetOnInterruption() {
    if (!g_installed) return;
    EnterCriticalSection(&g_guard);
    g_armed = false;
    LeaveCriticalSection(&g_guard);
}

void SetInterruptionGrace(int milliseconds) {
    SetWaitedChildrenGrace(static_cast<DWORD>(milliseconds));
}
