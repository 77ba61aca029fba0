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

std::atomic<pid_t> g_children[kSlots];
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
        if (child > 0 && !HasEnded(child)) return false;
    }
    return true;
}

}  // namespace

WaitedChild::WaitedChild(pid_t child) : slot_(-1) {
    for (int i = 0; i < kSlots; ++i) {
        pid_t free = 0;
        if (g_children[i].compare_exchange_strong(free, child)) {
            slot_ = i;
            break;
        }
    }
    if (int interruption = g_interruption.load()) kill(child, interruption);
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

void EndWaitedChildren(int signalNumber, bool passOn) {
    g_interruption.store(signalNumber);
    for (int waited = 0; waited < kInterruptionGraceMs && g_starting.load() > 0; waited += 10) {
        nanosleep(&kStep, nullptr);
    }
    if (passOn) {
        for (std::atomic<pid_t>& slot : g_children) {
            pid_t child = slot.load();
            if (child > 0) kill(child, signalNumber);
        }
    }
    for (int waited = 0; waited < kInterruptionGraceMs && !AllEnded(); waited += 10) {
        nanosleep(&kStep, nullptr);
    }
    for (std::atomic<pid_t>& slot : g_children) {
        pid_t child = slot.load();
        if (child > 0 && !HasEnded(child)) kill(child, SIGKILL);
    }
}
