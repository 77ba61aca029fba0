#pragma once

#include <string>

/// Which engines the analyser runs on each source: cppcheck, the clang static analyzer, or
/// both. The installation's INI file chooses with "Engines=" in its [Kit] section; the
/// variable TAVK_KIT_ENGINES, when set and not empty, overrides it for a run (Tavk's tools
/// inherit it). Without either, cppcheck runs alone, as in every installation before.

/// The variable that overrides the installation's choice.
constexpr const char* kEnginesVariable = "TAVK_KIT_ENGINES";

struct EngineSelection {
    bool cppcheck = true;
    bool clang = false;
    /// True when both run: each finding then names its engine.
    bool Both() const { return cppcheck && clang; }
};

/// Reads a list of engines, "cppcheck", "clang" or both separated by a comma (in any
/// order, blanks around names ignored, each name once). False, with `problem` saying what
/// is wrong, for an empty list, an unknown or repeated name.
bool ParseEngineList(const std::string& text, EngineSelection& selection, std::string& problem);

/// The variable that turns cppcheck's cache (engine_cache.h) on or off for a run.
constexpr const char* kCacheVariable = "TAVK_KIT_CACHE";

/// Whether cppcheck keeps its cache for this run: TAVK_KIT_CACHE, else Cache= in [Kit] of
/// `iniFile`, else yes. The cache makes re-runs cheap but costs a first run the engine's
/// work of filling it; a run that is never repeated (a one-off check in CI) may go without.
/// The words are "yes" and "no", in any case. False, with `problem` naming where the word
/// came from, for any other word.
bool SelectCache(const std::string& iniFile, bool& cache, std::string& problem);

/// The engines of this run: TAVK_KIT_ENGINES, else Engines= in [Kit] of `iniFile` (a full
/// path; a missing file or key counts as absent), else cppcheck. False, with `problem`
/// naming where the bad list came from, when the list given is not one ParseEngineList
/// reads.
bool SelectEngines(const std::string& iniFile, EngineSelection& selection,
                   std::string& problem);
