#include "platform/posix/waited_children.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <initializer_list>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// More than the most file units a run has at once, each waiting for one child.
constexpr int kSlots = 128;

/// A process id, or the negated id of a child that leads a process group of its own.
std::atomic<pid_t> g_children[kSlots];
std::atomic<int> g_graceMs{kInterruptionGraceMs};
/// The signal that interrupted the run, 0 before.
std::atomic<int> g_interruption{0};
/// Starts of children under way.
std::atomic<int> g_starting{0};

const timespec kStep{0, 10 * 1000 * 1000};

static_assert(std::atomic<pid_t>::is_always_lock_free, "the handler reads the table");

/// True when `child` has ended (or is no child of this process); leaves it unreaped.
bool HasEnded(pid_t child) {
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0) {
        return ended.si_pid != 0;
    }
    return errno != EINTR;
}

bool AllEnded() {
    for (std::atomic<pid_t>& slot : g_children) {
        pid_t child = slot.load();
        if (child != 0 && !HasEnded(child < 0 ? -child : child)) return false;
    }
    return true;
}

}  // namespace

WaitedChild::WaitedChild(pid_t child, bool group) : slot_(-1) {
    // kill() takes a negated id as the process group of that id.
    const pid_t entry = group ? -child : child;
    for (int i = 0; i < kSlots; ++i) {
        pid_t free = 0;
        if (g_children[i].compare_exchange_strong(free, entry)) {
            slot_ = i;
            break;
        }
    }
    if (int interruption = g_interruption.load()) kill(entry, interruption);
}

void WaitedChild::Forget() {
    if (slot_ >= 0) g_children[slot_].store(0);
    slot_ = -1;
}

ChildStart::ChildStart() : open_(true) {
    sigset_t interruptions;
    sigemptyset(&interruptions);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        sigaddset(&interruptions, signalNumber);
    }
    pthread_sigmask(SIG_BLOCK, &interruptions, &saved_);
    ++g_starting;
    if (g_interruption.load() == 0) return;
    End();
    for (;;) pause();
}

void ChildStart::End() {
    if (!open_) return;
    open_ = false;
    --g_starting;
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

void SetWaitedChildrenGrace(int milliseconds) { g_graceMs.store(milliseconds); }

void EndWaitedChildren(int signalNumber, bool passOn) {
    g_interruption.store(signalNumber);
    const int grace = g_graceMs.load();
    for (int waited = 0; waited < grace && g_starting.load() > 0; waited += 10) {
        nanosleep(&kStep, nullptr);
    }
    for (std::atomic<pid_t>& slot : g_children) {
        pid_t child = slot.load();
        if (child < 0 || (child > 0 && passOn)) kill(child, signalNumber);
    }
    for (int waited = 0; waited < grace && !AllEnded(); waited += 10) {
        nanosleep(&kStep, nullptr);
    }
    // A group's leader stays unreaped while it is held, so its group's id names no other.
    for (std::atomic<pid_t>& slot : g_children) {
        pid_t child = slot.load();
        if (child < 0 || (child > 0 && !HasEnded(child))) kill(child, SIGKILL);
    }
}
