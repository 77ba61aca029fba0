/*
 * Keeps the mutex-guarded list of children the launcher waits for, and a flag the console control
 * handler sets on interruption. Once the flag is set, children that register are ended at once,
 * and BeginChildStart blocks forever. EndWaitedChildren first waits for starts under way, then
 * gives each child what is left of one grace time.
 */
#include "platform/win32/waited_children.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

/// The exit status of a program ended by Ctrl-C.
constexpr UINT kControlCExit = 0xC000013A;

std::mutex g_guard;
std::vector<HANDLE> g_children;
std::atomic<bool> g_interrupted{false};
/// Starts of children under way.
std::atomic<int> g_starting{0};
std::atomic<DWORD> g_graceMs{kInterruptionGraceMs};

}  // namespace

WaitedChild::WaitedChild(HANDLE child) : child_(child) {
    std::lock_guard<std::mutex> lock(g_guard);
    if (g_interrupted) TerminateProcess(child, kControlCExit);
    g_children.push_back(child);
}

void WaitedChild::Forget() {
    if (child_ == nullptr) return;
    std::lock_guard<std::mutex> lock(g_guard);
    g_children.erase(std::remove(g_children.begin(), g_children.end(), child_), g_children.end());
    child_ = nullptr;
}

void BeginChildStart() {
    // The start is counted before the flag is read, so either the handler waits for this start or
    // this start sees the flag.
    ++g_starting;
    if (!g_interrupted.load()) return;
    --g_starting;
    for (;;) Sleep(INFINITE);
}

void EndChildStart() { --g_starting; }

void SetWaitedChildrenGrace(DWORD milliseconds) { g_graceMs.store(milliseconds); }

void EndWaitedChildren() {
    g_interrupted.store(true);
    const DWORD grace = g_graceMs.load();
    const DWORD start = GetTickCount();
    while (g_starting.load() > 0 && GetTickCount() - start < grace) Sleep(10);
    // Held to the end: no handle is closed and no child forgotten meanwhile.
    std::lock_guard<std::mutex> lock(g_guard);
    for (HANDLE child : g_children) {
        DWORD waited = GetTickCount() - start;
        // There is one deadline for all children. With 2000 ms of grace and 500 gone, 1500 remain;
        // past the deadline, each child gets a zero wait.
        DWORD left = waited < grace ? grace - waited : 0;
        if (WaitForSingleObject(child, left) != WAIT_OBJECT_0) {
            TerminateProcess(child, kControlCExit);
        }
    }
}
