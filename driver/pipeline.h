#pragma once

#include <string>

/// The whole run of Tavk, from the command line to the exit status.
int RunTavk(int argc, char** argv);

/// The via scan: reads every via file of g_viaFiles, those it adds at its back included,
/// and follows their nested "-via" lines. A name without a separator is read from
/// `personalityDir`; a file that cannot be opened gets "Cannot open: " on standard output.
/// A personality via file (".p_s") goes to ReadPostAnalysisSettings, which reads it to its
/// end, so its own "-via" lines are not followed.
void ScanViaFiles(const std::string& personalityDir);
