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
/// Before that, the tools being waited for (several when file units run at once) are given
/// the interruption and waited for, at most two seconds; any still running then is ended:
/// - POSIX: a signal sent to Tavk alone (kill) is passed on to each of them; one from the
///   terminal (Ctrl-C, hang-up) has reached them already, as they share its process group,
///   and is not sent twice. Those still running after two seconds get SIGKILL.
/// - Windows: the console gives Ctrl-C and Ctrl-Break to every program attached to it, the
///   tools included; Tavk waits for them and ends those still running after two seconds
///   (TerminateProcess, status STATUS_CONTROL_C_EXIT).
/// A tool started after the interruption, while the handler waits, is given it at once.
/// Tools started without waiting are left alone.

/// From now on an interruption deletes the file `path` (which the caller has created) before
/// the process ends. The handlers are installed on the first call; a later call names
/// another file instead.
void DeleteOnInterruption(const std::string& path);

/// From now on an interruption deletes nothing; the handlers stay and still end the process
/// with the conventional status.
void ForgetOnInterruption();

/// From now on an interruption waits at most `milliseconds` for the tools instead of two
/// seconds: for a program that a waiting Tavk may itself end after two seconds, so that it
/// still ends its own children first.
void SetInterruptionGrace(int milliseconds);
