#pragma once

/// The exit statuses of the kit's programs, named once here; the README's kit table and
/// tavk-kit(1) list the same names. An interrupted analyser ends by the signal instead:
/// 128 + its number (129, 130, 143).
enum KitExitStatus : int {
    /// The program did its work; an analysis with or without findings.
    kStatusDone = 0,
    /// A source, a findings file or the run list file is unusable.
    kStatusBadSource = 1,
    /// An option or value is unusable, or an output cannot be written.
    kStatusBadOptions = 2,
    /// The engine ended with an error on a source.
    kStatusEngineFailed = 3,
    /// The engine cannot run at all: Tavk's run ends at once.
    kStatusNoEngine = 99,
};
