#pragma once

#include <windows.h>

/// The children the launcher is waiting for, for the console control handler, which runs on
/// a thread of its own.

/// How long an interruption waits for the children before ending them.
constexpr DWORD kInterruptionGraceMs = 2000;

/// Holds the process `child` among the waited children from construction until Forget or
/// destruction; the handle must stay open that long. A child started after an interruption
/// is ended at once.
class WaitedChild {
public:
    explicit WaitedChild(HANDLE child);
    ~WaitedChild() { Forget(); }
    WaitedChild(const WaitedChild&) = delete;
    WaitedChild& operator=(const WaitedChild&) = delete;
    void Forget();

private:
    HANDLE child_;
};

/// Brackets the start of a child: between the two calls the control handler waits before it
/// looks at the waited children. After an interruption no child is started any more:
/// BeginChildStart then never returns (the handler is about to end the process).
void BeginChildStart();
void EndChildStart();

/// Makes EndWaitedChildren wait `milliseconds` instead of kInterruptionGraceMs.
void SetWaitedChildrenGrace(DWORD milliseconds);

/// For the console control handler: waits up to kInterruptionGraceMs for every waited child
/// (the console has given them the interruption itself) and ends those still running with
/// STATUS_CONTROL_C_EXIT. Children that register later are ended at once.
void EndWaitedChildren();
