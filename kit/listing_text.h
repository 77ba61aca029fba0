#pragma once

#include <string>
#include <vector>

#include "kit/listing.h"

/// The warning listing as text (warnings.txt): one diagnostic line per finding followed by
/// the notes of its path (DiagnosticLines), sources in run order.
std::string ListingText(const std::vector<ListedSource>& sources);
