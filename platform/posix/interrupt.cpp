#include "platform/interrupt.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "platform/posix/waited_children.h"

namespace {

/// SIGPIPE counts too: a run whose standard output was closed (a pipe into "head") ends as
/// an interrupted one does instead of leaving its run via file behind.
const int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

/// The name the handler deletes, prepared outside it: the handler only reads the buffer, and
/// only while g_armed is set.
std::unique_ptr<char[]> g_path;

/// Set by the main thread once g_path holds the name, read by the handler on whichever thread
/// the interruption arrives. A volatile sig_atomic_t is only safe for a handler on the thread
/// that writes it; a lock-free atomic is safe from a handler on any thread (it takes no lock
/// the interrupted thread might hold), and its sequentially consistent store orders the
/// writing of g_path before the handler can see 1.
std::atomic<int> g_armed{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads g_armed without a lock");
bool g_installed = false;

/// Set by the first interruption; a second one, on another thread, waits for it to end the
/// process.
std::atomic<int> g_handling{0};

/// Runs on the interrupted thread with every other interruption blocked: passes the
/// interruption on to the tools being waited for (unless it came from the terminal, which
/// has given it to them already), waits for them, deletes the file, then lets the signal's
/// default action end the process, so its status tells the signal.
extern "C" void OnInterruption(int signalNumber, siginfo_t* info, void*) {
    if (g_handling.exchange(1) != 0) {
        for (;;) pause();
    }
    EndWaitedChildren(signalNumber, info == nullptr || info->si_code != SI_KERNEL);
    if (g_armed.load() != 0) unlink(g_path.get());
    struct sigaction defaultAction;
    std::memset(&defaultAction, 0, sizeof defaultAction);
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signalNumber, &defaultAction, nullptr);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signalNumber);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);  // only if the default action did not end the process
}

void InstallHandlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnInterruption;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kInterruptions) sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : kInterruptions) {
        struct sigaction previous;
        if (sigaction(signalNumber, nullptr, &previous) != 0) continue;
        if (previous.sa_handler == SIG_IGN) continue;
        sigaction(signalNumber, &action, nullptr);
    }
    g_installed = true;
}

}  // namespace

void DeleteOnInterruption(const std::string& path) {
    g_armed.store(0);
    std::unique_ptr<char[]> name(new char[path.size() + 1]);
    std::memcpy(name.get(), path.c_str(), path.size() + 1);
    g_path.swap(name);
    if (!g_installed) InstallHandlers();
    g_armed.store(1);
}

void ForgetOnInterruption() { g_armed.store(0); }

void SetInterruptionGrace(int milliseconds) { SetWaitedChildrenGrace(milliseconds); }
