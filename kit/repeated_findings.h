#pragma once

#include <cstddef>
#include <vector>

#include "kit/listing.h"

/// Findings that repeat one listed before them: the same file, line, column, check id and
/// message.

/// Drops from `findings` each finding that repeats one before it, keeping the order of the
/// rest; the engine reports a finding once per run, but may give a whole-program check's
/// finding twice when it keeps a cache. Returns how many were dropped.
size_t DropRepeats(std::vector<Finding>& findings);

/// Drops from each source of `sources` the findings that an earlier source already lists,
/// so that a finding in a header that several sources include is listed once, under the
/// first of them, as the engine lists it when it analyses them in one run. Returns how many
/// were dropped.
size_t DropRepeatedFindings(std::vector<ListedSource>& sources);
