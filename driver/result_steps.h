#pragma once

#include <string>

#include "driver/settings.h"

struct EnvironmentRecord;

/// The steps that follow the analysis: the post-analysis command and the annotated source
/// step for each file, then the warning listing and the display, once.

/// Runs the post-analysis program of the personality via file for `entry`: expands its
/// parameters, points the exported output directory at the entry's "-op" line and waits for it.
void RunPostAnalysisCommand(const FileEntry& entry, const std::string& runViaFileName,
                            EnvironmentRecord& environment);

/// Starts vudmir.exe (or selvot.exe in message-browser mode) for one entry, when enabled.
void AnnotatedSourceStep(const FileEntry& entry, const std::string& runViaFileName,
                         const EnvironmentRecord& environment);

/// Writes the run list file and starts kafnel.exe (or selvot.exe), when enabled. False when
/// the run list file cannot be opened for writing.
bool WarningListingStep(const std::string& runViaFileName, const EnvironmentRecord& environment);

/// Shows the output file in the HTML browser or the editor, when asked to.
void DisplayStep(const EnvironmentRecord& environment);
