/*
 * Concatenates the DiagnosticLines of each finding, source by source, in their stored order.
 */
#include "kit/listing_text.h"

std::string ListingText(const std::vector<ListedSource>& sources) {
    std::string text;
    for (const ListedSource& source : sources) {
        for (const Finding& f : source.findings) text += DiagnosticLines(f);
    }
    return text;
}
