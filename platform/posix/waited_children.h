#pragma once

#include <sys/types.h>

/// The children the launcher is waiting for, kept where the interruption handler reaches them
/// without a lock: a fixed table of process ids, each slot an atomic.

/// How long an interruption waits for the children it passed on to before ending them.
constexpr int kInterruptionGraceMs = 2000;

/// Holds `child` in the table from construction until Forget or destruction. The child stays
/// unreaped while it is held, so its id cannot name another process. When an interruption
/// came before (a child started while the handler runs), the child is given it at once.
class WaitedChild {
public:
    explicit WaitedChild(pid_t child);
    ~WaitedChild() { Forget(); }
    WaitedChild(const WaitedChild&) = delete;
    WaitedChild& operator=(const WaitedChild&) = delete;
    /// Takes the child out of the table; call before reaping it.
    void Forget();

private:
    int slot_;
};

/// Brackets the start of a child: between the two calls the interruption handler waits
/// before it looks at the table. After an interruption no child is started any more:
/// BeginChildStart then never returns (the handler is about to end the process).
void BeginChildStart();
void EndChildStart();

/// For the interruption handler, async-signal-safe: records `signalNumber` as the run's
/// interruption (no child starts from then on), waits for the starts under way, sends it to
/// every waited child when `passOn`, waits up to kInterruptionGraceMs for them all to end
/// and kills (SIGKILL) those still running.
void EndWaitedChildren(int signalNumber, bool passOn);
