#pragma once

#include <string>

struct EnvironmentRecord;

/// The file loop of a run: one file unit for each entry of g_fileList, that is the analyser
/// (with g_analyse), the post-analysis program (when a personality via file asks for one)
/// and the annotated source step, in this order, each waited for.
///
/// Units start in the order of g_fileList. Up to g_jobs run at once, each on a thread of its
/// own; with 1 they run on the calling thread, one after another. Each tool gets the
/// environment a run of one unit at a time would give it: the output directory that the
/// post-analysis step of the unit before exported (the installation's at first), and within
/// a unit the one of its own post-analysis step; Tavk's environment is not changed meanwhile.
/// With g_jobs above 1 and standard error a terminal, a progress line "[done/total] file"
/// stands on standard error while the units run.
///
/// When an analyser returns 99, no unit starts any more and no running unit starts another
/// step; the tools already running are waited for, not ended. The result is then false.
/// Otherwise it is true, and the output directory of the last post-analysis step is
/// exported into Tavk's environment (without a trace) for the steps after the loop.
bool RunFileUnits(const std::string& runViaFileName, EnvironmentRecord& environment);
