/*
 * The POSIX answers: no raw command line is kept, and a crash ends by SIGSEGV.
 */
#include "support/platform/current_process.h"

#include <csignal>

#include <unistd.h>

std::optional<std::string> RawCommandLine() { return std::nullopt; }

void CrashProcess() {
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
    _exit(128 + SIGSEGV);
}
