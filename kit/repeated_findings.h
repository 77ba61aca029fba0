#pragma once

#include <cstddef>
#include <vector>

#include "kit/html_pages.h"

/// Drops from each source of `sources` the findings that an earlier source already lists
/// with the same file, line, column, check id and message, so that a finding in a header
/// that several sources include is listed once, under the first of them, as the engine
/// lists it when it analyses them in one run. Returns how many were dropped.
size_t DropRepeatedFindings(std::vector<ListedSource>& sources);
