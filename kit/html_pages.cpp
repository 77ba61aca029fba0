/*
 * Builds the kit's HTML pages: HTML escaping, URL paths, the shared page start and the annotated
 * source page. AnnotatedSourcePage first records where each source line starts and how long it is.
 * It then sorts every finding and every path step into those on a line of this source, kept in
 * multimaps by line number, and those elsewhere. It writes one table row per line, followed by
 * that line's step notes and then its findings, and lists the rest after the table. Escaping goes
 * through AppendEscapedHtml, so long lines are written straight into the page without temporary
 * copies.
 */
#include "kit/html_pages.h"

#include <map>

#include "environment/paths.h"
#include "kit/kit_files.h"
#include "platform/ascii_text.h"

namespace {

// The one style sheet every page inlines; its class names match those the rows set: "n" for line
// numbers, "finding" with the diagnostic kind, "step" and "notice".
const char kStyle[] =
    "body{font-family:sans-serif;margin:1em}"
    "table{border-collapse:collapse}"
    "td,th{padding:0 .5em;vertical-align:top;text-align:left}"
    ".src td{font-family:monospace;white-space:pre}"
    ".n{color:#888;text-align:right;user-select:none}"
    ".finding td{font-family:sans-serif;white-space:normal}"
    ".error{background:#fdd}.warning{background:#ffd}.note{background:#def}"
    ".step td{font-family:sans-serif;white-space:normal;background:#eef;color:#335}"
    ".notice{background:#fcc;padding:.5em}"
    "th{cursor:pointer;background:#eee}";

/// Appends the `size` bytes at `text` to `out` as EscapeHtml writes them: the runs between
/// the bytes to escape are copied whole.
void AppendEscapedHtml(std::string& out, const char* text, size_t size) {
    // `copied` marks the first byte not yet appended. Each escaped byte first flushes the run
    // before it: "a<b" appends "a", then "&lt;", then "b" after the loop.
    size_t copied = 0;
    for (size_t i = 0; i < size; ++i) {
        const char* reference = nullptr;
        switch (text[i]) {
            case '&': reference = "&amp;"; break;
            case '<': reference = "&lt;"; break;
            case '>': reference = "&gt;"; break;
            case '"': reference = "&quot;"; break;
            case '\'': reference = "&#39;"; break;
            // A zero byte becomes the two visible characters backslash and 0, so it shows in the
            // page instead of ending the text.
            case '\0': reference = "\\0"; break;
            // Ordinary bytes stay in the pending run; `continue` goes on to the next byte without
            // flushing.
            default: continue;
        }
        out.append(text + copied, i - copied);
        out += reference;
        copied = i + 1;
    }
    // Flushes the tail after the last escaped byte, or the whole text when nothing needed
    // escaping.
    out.append(text + copied, size - copied);
}

/// "[number] kind (severity): message check-id" as HTML; the severity only when it is not
/// the kind itself.
std::string FindingText(const Finding& f) {
    // The kind is "error", "note" or "warning". A severity "error" equals its kind and is left
    // out, while "style" shows as "warning (style)".
    const std::string kind = DiagnosticKind(f.severity);
    std::string text = "<b>[" + std::to_string(f.number) + "]</b> " + kind +
                       (kind == f.severity ? std::string() : " (" + EscapeHtml(f.severity) + ")") +
                       ": " + EscapeHtml(f.message) + " <i>" + EscapeHtml(f.checkId) + "</i>";
    // The engines appear only when named; the second engine's number, check id and name follow
    // after a comma.
    if (!f.engine.empty()) text += " " + EscapeHtml(f.engine);
    if (!f.alsoReportedBy.engine.empty()) {
        text += ", <b>[" + std::to_string(f.alsoReportedBy.number) + "]</b> <i>" +
                EscapeHtml(f.alsoReportedBy.checkId) + "</i> " +
                EscapeHtml(f.alsoReportedBy.engine);
    }
    return text;
}

/// Step `n` of the path of `f` as HTML: "(n) message", and the finding it leads to.
std::string StepText(const Finding& f, size_t n) {
    // `n` counts from 1, as the reader sees it, so callers pass 1 up to the number of steps.
    const PathStep& step = f.steps[n - 1];
    return "<b>(" + std::to_string(n) + ")</b> " + EscapeHtml(step.message) +
           " <small>step " + std::to_string(n) + " of " + std::to_string(f.steps.size()) +
           " to [" + std::to_string(f.number) + "] line " + std::to_string(f.line) + "</small>";
}

}  // namespace

std::string PageStart(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" +
           EscapeHtml(title) + "</title>\n<style>" + kStyle + "</style></head>\n<body>\n";
}

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscapedHtml(out, text.data(), text.size());
    return out;
}

std::string AnnotatedSourcePage(const std::string& source, const std::string& sourceText,
                                const std::vector<Finding>& findings,
                                const std::string& findingsProblem,
                                const std::string& listingLink) {
    // Where each line starts and how long it is without its LF or CR LF, as SplitLines
    // reads them, without copying a long source line by line.
    std::vector<std::pair<size_t, size_t>> lines;
    // A last line without LF still counts. A text ending in LF gives no empty last line, because
    // `position` then equals the size. For example, "a\r\nb" gives the spans (0,1) and (3,1).
    for (size_t position = 0; position < sourceText.size();) {
        size_t end = sourceText.find('\n', position);
        if (end == std::string::npos) end = sourceText.size();
        size_t length = end - position;
        // A CR is dropped only when it stands right before the LF or at the end of the text.
        if (length > 0 && sourceText[end - 1] == '\r') --length;
        lines.emplace_back(position, length);
        position = end + 1;
    }
    // Paths are compared in absolute form, so a finding that names the source relatively still
    // lands under its line.
    const std::string sourcePath = AbsolutePath(source);
    std::multimap<size_t, const Finding*> underLine;
    std::vector<const Finding*> elsewhere;
    // A multimap keeps equal keys in insertion order, so notes on one line follow the order of the
    // findings and of their steps.
    std::multimap<size_t, std::string> stepsUnderLine;  // in the order of the findings
    std::vector<std::string> stepsElsewhere;
    for (const Finding& f : findings) {
        for (size_t n = 1; n <= f.steps.size(); ++n) {
            const PathStep& step = f.steps[n - 1];
            if (step.line >= 1 && static_cast<size_t>(step.line) <= lines.size() &&
                AbsolutePath(step.file) == sourcePath) {
                stepsUnderLine.emplace(static_cast<size_t>(step.line), StepText(f, n));
            } else {
                stepsElsewhere.push_back(EscapeHtml(step.file) + ":" +
                                         std::to_string(step.line) + ": " + StepText(f, n));
            }
        }
        // Findings use the same rule as steps: within 1 to the number of lines and in this source,
        // else in the list of other files.
        if (f.line >= 1 && static_cast<size_t>(f.line) <= lines.size() &&
            AbsolutePath(f.file) == sourcePath) {
            underLine.emplace(static_cast<size_t>(f.line), &f);
        } else {
            elsewhere.push_back(&f);
        }
    }
    std::string page = PageStart(FileNamePart(source) + " (annotated source)");
    // The page is the source, escaped, and about 50 bytes of markup a line.
    page.reserve(page.size() + sourceText.size() + sourceText.size() / 8 + 64 * lines.size() +
                 256 * findings.size() + 1024);
    // The link is percent-encoded and then escaped, so blanks, "#" and "?" in its file name stay
    // part of the name.
    page += "<p><a href=\"" + EscapeHtml(UrlPath(listingLink)) + "\">Warning listing</a></p>\n";
    page += "<h1>" + EscapeHtml(sourcePath) + "</h1>\n";
    if (!findingsProblem.empty()) {
        page += "<p class=\"notice\">No findings shown: " + EscapeHtml(findingsProblem) + "</p>\n";
    }
    // The count covers all findings passed in, including those listed after the table.
    page += "<p>" + std::to_string(findings.size()) + " finding(s)</p>\n<table class=\"src\">\n";
    for (size_t n = 1; n <= lines.size(); ++n) {
        const std::string number = std::to_string(n);
        page += "<tr id=\"L";
        page += number;
        page += "\"><td class=\"n\">";
        page += number;
        page += "</td><td>";
        AppendEscapedHtml(page, sourceText.data() + lines[n - 1].first, lines[n - 1].second);
        page += "</td></tr>\n";
        // Under each source line, its step notes come before its findings.
        const auto steps = stepsUnderLine.equal_range(n);
        for (auto it = steps.first; it != steps.second; ++it) {
            page += "<tr class=\"step\"><td class=\"n\">&#8627;</td><td>" + it->second +
                    "</td></tr>\n";
        }
        const auto range = underLine.equal_range(n);
        for (auto it = range.first; it != range.second; ++it) {
            const Finding& f = *it->second;
            // The row's class joins "finding" with the kind, so the style's .error, .warning and
            // .note backgrounds apply.
            page += "<tr class=\"finding " + std::string(DiagnosticKind(f.severity)) +
                    "\"><td class=\"n\">&#9650;</td><td>" + FindingText(f) + "</td></tr>\n";
        }
    }
    page += "</table>\n";
    if (!elsewhere.empty()) {
        page += "<h2>Findings in other files</h2>\n<ul>\n";
        for (const Finding* f : elsewhere) {
            page += "<li class=\"" + std::string(DiagnosticKind(f->severity)) + "\">" +
                    EscapeHtml(f->file) + ":" + std::to_string(f->line) + ": " + FindingText(*f) +
                    "</li>\n";
        }
        page += "</ul>\n";
    }
    if (!stepsElsewhere.empty()) {
        page += "<h2>Steps in other files</h2>\n<ul>\n";
        for (const std::string& step : stepsElsewhere) page += "<li>" + step + "</li>\n";
        page += "</ul>\n";
    }
    page += "</body></html>\n";
    return page;
}

// Bytes are read as unsigned, so values above 127 give two hex digits: a blank becomes "%20" and
// the byte 0xE9 becomes "%E9".
std::string UrlPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}
