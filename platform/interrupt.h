#pragma once

#include <string>

/// What becomes of the run via file when Tavk is interrupted while a tool runs: the user
/// presses Ctrl-C, the terminal or a service manager ends it. The file is deleted before the
/// process ends, and the process ends with the status an interrupted program conventionally
/// has:
/// - POSIX: SIGINT, SIGTERM and SIGHUP end it by that same signal (a shell shows 130, 143
///   and 129), and so does SIGPIPE, a write to a standard output whose reader has gone
///   (141). A signal that was ignored when Tavk started stays ignored: with SIGPIPE ignored,
///   such writes fail unseen and the run goes on.
/// - Windows has no such signal: a write to a closed standard output fails unseen and the
///   run goes on.
/// - Windows: Ctrl-C, Ctrl-Break and the closing of the console end it as the system's own
///   handler does, with the status STATUS_CONTROL_C_EXIT (0xC000013A).
/// Tools that are waited for share the terminal and get the interruption themselves; tools
/// started without waiting are left alone.

/// From now on an interruption deletes the file `path` (which the caller has created) before
/// the process ends. The handlers are installed on the first call; a later call names
/// another file instead.
void DeleteOnInterruption(const std::string& path);

/// From now on an interruption deletes nothing; the handlers stay and still end the process
/// with the conventional status.
void ForgetOnInterruption();
