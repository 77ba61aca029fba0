#pragma once

/// The exit statuses of the kit's programs, named once here; the README's kit table and
/// tavk-kit(1) list the same names. An interrupted analyser ends by the signal instead:
/// 128 + its number (129, 130, 143).
enum KitExitStatus : int {
    kStatusDone = 0,          ///< the work is done; an analysis with or without findings
    kStatusBadSource = 1,     ///< a source, a findings file or the run list file is unusable
    kStatusBadOptions = 2,    ///< an option or value is unusable, or an output unwritable
    kStatusEngineFailed = 3,  ///< the engine ended with an error on a source
    kStatusNoEngine = 99,     ///< the engine cannot run at all: Tavk's run ends at once
};
