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

/// The start of a page titled `title`, up to and with its body's opening tag: the kit's
/// one style, inline.
std::string PageStart(const std::string& title);

/// The annotated source of `source` (its text `sourceText`): every line with its number and
/// an anchor "L<n>", the findings of `source` under their lines, the findings that lie in
/// other files or outside the text in a list at the end, the steps of the findings' paths as
/// numbered notes under their lines (those elsewhere in a list of their own), with the engines
/// that reported each finding when they are named, `findingsProblem` (when not empty)
/// in a notice at the top, and a link to `listingLink`. Readable without JavaScript.
std::string AnnotatedSourcePage(const std::string& source, const std::string& sourceText,
                                const std::vector<Finding>& findings,
                                const std::string& findingsProblem,
                                const std::string& listingLink);
