#pragma once

#include <string>
#include <vector>

#include "kit/findings.h"

/// The kit's HTML pages: self-contained files (style inline, no outside assets) in which
/// every text taken from a source, a finding or a file name is HTML-escaped.

/// `text` with &, <, >, " and ' written as character references and a zero byte as "\0".
std::string EscapeHtml(const std::string& text);

/// `path` as the path of a URL: every byte but letters, digits, "-._~/" written as %XX, so
/// that blanks, "#" and "?" in file names stay part of the name.
std::string UrlPath(const std::string& path);

/// The annotated source of `source` (its text `sourceText`): every line with its number and
/// an anchor "L<n>", the findings of `source` under their lines, the findings that lie in
/// other files or outside the text in a list at the end, `findingsProblem` (when not empty)
/// in a notice at the top, and a link to `listingLink`. Readable without JavaScript.
std::string AnnotatedSourcePage(const std::string& source, const std::string& sourceText,
                                const std::vector<Finding>& findings,
                                const std::string& findingsProblem,
                                const std::string& listingLink);

/// One source of a warning listing.
struct ListedSource {
    std::string file;            ///< the name as the run list file gives it
    std::string annotatedLink;   ///< its annotated source's path, relative to the listing
    std::vector<Finding> findings;  ///< in line order
    std::string problem;         ///< why its findings could not be read, or empty
};

/// The warning listing as a page: a table of every finding (sortable by file, line, number
/// and severity with a click on the heading), the count per message number, and a link to
/// each annotated source.
std::string ListingPage(const std::vector<ListedSource>& sources);

/// The warning listing as text: one diagnostic line per finding, sources in run order.
std::string ListingText(const std::vector<ListedSource>& sources);

/// The number of findings of `sources`.
size_t CountFindings(const std::vector<ListedSource>& sources);
