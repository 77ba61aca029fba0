#pragma once

#include <string>
#include <vector>

#include "kit/listing.h"

/// The warning listing as a page (warnings.html): a table of every finding (sortable by
/// file, line, number and severity with a click on the heading), the count per message
/// number, and a link to each annotated source. Self-contained and escaped as html_pages.h
/// says.
std::string ListingPage(const std::vector<ListedSource>& sources);
