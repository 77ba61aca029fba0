#pragma once

#include <optional>
#include <string>

/// Facts about the current process, and its crash, for the stand-in tool: what a started
/// tool may want to report about how it was started, and how it ends when a test asks it to
/// crash.

/// The command line of the current process as the platform keeps it (Windows), or nothing
/// where the platform keeps none (POSIX).
std::optional<std::string> RawCommandLine();

/// Ends the current process as a crash would: on POSIX by the signal SIGSEGV with its default
/// action; on Windows by an unhandled access violation (exit code 0xC0000005), without the
/// error dialog.
[[noreturn]] void CrashProcess();
