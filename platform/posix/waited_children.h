#pragma once

#include <csignal>

#include <sys/types.h>

/// The children the launcher is waiting for, kept where the interruption handler reaches them
/// without a lock: a fixed table of process ids, each slot an atomic.

/// How long an interruption waits for the children it passed on to before ending them.
constexpr int kInterruptionGraceMs = 2000;

/// Holds `child` in the table from construction until Forget or destruction. The child stays
/// unreaped while it is held, so its id cannot name another process. When an interruption
/// came before (a child started while the handler runs), the child is given it at once.
/// With `group`, the child leads a process group of its own: an interruption goes to the
/// whole group, also one from the terminal (which does not reach that group), and once the
/// child has ended or the grace is over the group gets SIGKILL, so that nothing the child
/// started runs on.
class WaitedChild {
public:
    explicit WaitedChild(pid_t child, bool group = false);
    ~WaitedChild() { Forget(); }
    WaitedChild(const WaitedChild&) = delete;
    WaitedChild& operator=(const WaitedChild&) = delete;
    /// Takes the child out of the table; call before reaping it.
    void Forget();

private:
    int slot_;
};

/// The start of a child, from construction to End: the calling thread takes no interruption
/// meanwhile (one that comes is taken at End, when the child is in the table), and a handler
/// running on another thread waits for End before it looks at the table. After an
/// interruption no child is started any more: the constructor then never returns (the
/// handler is about to end the process).
class ChildStart {
public:
    ChildStart();
    ~ChildStart() { End(); }
    ChildStart(const ChildStart&) = delete;
    ChildStart& operator=(const ChildStart&) = delete;
    void End();
    /// The thread's signal mask from before, which the child must start with.
    const sigset_t& SavedMask() const { return saved_; }

private:
    sigset_t saved_;
    bool open_;
};

/// Makes EndWaitedChildren wait `milliseconds` instead of kInterruptionGraceMs: shorter for a
/// program that is itself a child of one that waits kInterruptionGraceMs for it.
void SetWaitedChildrenGrace(int milliseconds);

/// For the interruption handler, async-signal-safe: records `signalNumber` as the run's
/// interruption (no child starts from then on), waits for the starts under way, sends it to
/// every waited child when `passOn` (and to every group child), waits up to the grace for
/// them all to end and kills (SIGKILL) those still running and every group child's group.
void EndWaitedChildren(int signalNumber, bool passOn);
