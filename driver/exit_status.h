#pragma once

#include <cstdint>

/// The exit statuses of a Tavk run, named once here; the README's table lists the same names.
/// A run ended by an interruption ends by the signal instead (see interrupt.h).
enum ExitStatus : int {
    /// The run went through; or -ip or the source is missing and the failure message is set.
    kExitSuccess = 0,
    /// The run did not start: the usage was shown, an args or list file could not be opened
    /// or held a line that is too long, a file name held a line break, a -jobs value is out
    /// of range, or the run via file found no free name or its name was too long.
    kExitNotStarted = 1,
    /// -ip or the source is missing and the failure message is empty.
    kExitMissingInput = 2,
    /// No usable installation: none found, or its TempDir is empty or no existing folder.
    kExitNoInstallation = 3,
    /// An analyser returned kAnalyserStop.
    kExitAnalyserStopped = 99,
    /// The run via file or the run list file could not be written (255 on POSIX).
    kExitWriteFailed = -1,
};

/// The analyser's exit status that ends the run, which then ends with the same status.
constexpr uint32_t kAnalyserStop = static_cast<uint32_t>(kExitAnalyserStopped);
