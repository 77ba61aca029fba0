#pragma once

#include <string>

#include "driver/settings.h"
#include "driver/tool_launcher.h"

struct EnvironmentRecord;

/// The steps that follow the analysis: the post-analysis command and the annotated source
/// step for each file, then the warning listing and the display, once.

/// The output directory of the post-analysis step for `entry`: its "-op" line, quotes
/// stripped.
std::string PostAnalysisDirectory(const FileEntry& entry);

/// Runs the post-analysis program of the personality via file for `entry`: expands its
/// parameters and waits for it, in PostAnalysisDirectory(entry), which it gets as the
/// exported output directory (traced with -debug as a change of the output directory would
/// be). Tavk's own environment is not changed.
void RunPostAnalysisCommand(const FileEntry& entry, const std::string& runViaFileName,
                            const EnvironmentRecord& environment);

/// Starts vudmir.exe (or selvot.exe in message-browser mode) for one entry, when enabled,
/// with `variables` over Tavk's environment.
void AnnotatedSourceStep(const FileEntry& entry, const std::string& runViaFileName,
                         const EnvironmentRecord& environment,
                         const ToolVariables& variables = ToolVariables());

/// Writes the run list file and starts kafnel.exe (or selvot.exe), when enabled. False when
/// the run list file cannot be opened for writing.
bool WarningListingStep(const std::string& runViaFileName, const EnvironmentRecord& environment);

/// Shows the output file in the HTML browser or the editor, when asked to.
void DisplayStep(const EnvironmentRecord& environment);
