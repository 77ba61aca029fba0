#pragma once

#include <string>
#include <vector>

#include "kit/listing.h"

/// The warning listing as text (warnings.txt): one diagnostic line per finding, sources in
/// run order.
std::string ListingText(const std::vector<ListedSource>& sources);
