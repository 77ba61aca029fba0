/*
 * Renders the warning listing as a single HTML page. ListingPage walks every finding once. Each
 * finding becomes a row of the findings table and is also tallied in a map keyed by message
 * number, which holds the check ids seen and a count. The page then gets the totals, the sources
 * with links to their annotated pages and any read problem, the findings table and the per-number
 * table. An inline script appended at the end sorts the findings table by the data-key of each
 * cell.
 */
#include "kit/listing_page.h"

#include <map>
#include <set>

#include "kit/html_pages.h"
#include "kit/kit_files.h"

namespace {

const char kSortScript[] =
    "<script>\n"
    "document.querySelectorAll('#findings th').forEach(function(th,col){\n"
    " th.title='Sort by this column';\n"
    " th.addEventListener('click',function(){\n"
    "  var body=document.querySelector('#findings tbody');\n"
    "  var rows=Array.prototype.slice.call(body.rows);\n"
    "  var up=th.dataset.dir!=='up'; th.dataset.dir=up?'up':'down';\n"
    "  rows.sort(function(a,b){var x=a.cells[col].dataset.key,y=b.cells[col].dataset.key;\n"
    "   var n=Number(x)-Number(y); var c=isNaN(n)?(x<y?-1:x>y?1:0):n; return up?c:-c;});\n"
    "  rows.forEach(function(r){body.appendChild(r);});\n"
    " });\n"
    "});\n"
    "</script>\n";

/// A cell whose sort key is `key`.
std::string Cell(const std::string& key, const std::string& html) {
    // The key is escaped because it sits inside a quoted attribute; `html` is inserted as given,
    // already escaped by the caller.
    return "<td data-key=\"" + EscapeHtml(key) + "\">" + html + "</td>";
}

/// " (cppcheck, clang)": the engines that reported `f` when it names them, else empty.
std::string EngineNote(const Finding& f) {
    // A finding with no engine gets no note, even when alsoReportedBy names one.
    if (f.engine.empty()) return std::string();
    std::string engines = f.engine;
    if (!f.alsoReportedBy.engine.empty()) engines += ", " + f.alsoReportedBy.engine;
    return " <small>(" + EscapeHtml(engines) + ")</small>";
}

}  // namespace

std::string ListingPage(const std::vector<ListedSource>& sources) {
    // Number: its check ids (more than one only for the catch-all number) and its count.
    std::map<int32_t, std::pair<std::set<std::string>, size_t>> perNumber;
    std::string rows;
    for (const ListedSource& source : sources) {
        const std::string sourcePath = AbsolutePath(source.file);
        for (const Finding& f : source.findings) {
            // operator[] creates an empty set and a zero count at a number's first finding.
            auto& entry = perNumber[f.number];
            entry.first.insert(f.checkId);
            ++entry.second;
            std::string link = UrlPath(source.annotatedLink);
            // The line anchor is added only when the finding lies in the listed source itself, and
            // a finding in an included header links to the top of the page. Comparing absolute
            // forms makes "./a.c" and "a.c" match.
            if (AbsolutePath(f.file) == sourcePath) link += "#L" + std::to_string(f.line);
            rows += "<tr class=\"" + std::string(DiagnosticKind(f.severity)) + "\">" +
                    Cell(f.file, "<a href=\"" + EscapeHtml(link) + "\">" + EscapeHtml(f.file) +
                                     "</a>") +
                    Cell(std::to_string(f.line), std::to_string(f.line)) +
                    Cell(std::to_string(f.number), std::to_string(f.number)) +
                    Cell(f.severity, EscapeHtml(f.severity)) +
                    Cell(f.checkId, EscapeHtml(f.checkId) + EngineNote(f)) +
                    Cell(f.message, EscapeHtml(f.message)) + "</tr>\n";
        }
    }
    std::string page = PageStart("Warning listing");
    // Sources whose findings file could not be read are counted among the source files and add no
    // findings.
    page += "<h1>Warning listing</h1>\n<p>" + std::to_string(CountFindings(sources)) +
            " finding(s) in " + std::to_string(sources.size()) + " source file(s)</p>\n";
    page += "<h2>Sources</h2>\n<ul>\n";
    for (const ListedSource& source : sources) {
        page += "<li><a href=\"" + EscapeHtml(UrlPath(source.annotatedLink)) + "\">" +
                EscapeHtml(source.file) + "</a>: " + std::to_string(source.findings.size()) +
                " finding(s)";
        if (!source.problem.empty()) {
            page += " <span class=\"notice\">" + EscapeHtml(source.problem) + "</span>";
        }
        page += "</li>\n";
    }
    page += "</ul>\n<h2>Findings</h2>\n<table id=\"findings\"><thead><tr><th>File</th>"
            "<th>Line</th><th>Number</th><th>Severity</th><th>Check</th><th>Message</th>"
            "</tr></thead>\n<tbody>\n" + rows + "</tbody></table>\n";
    page += "<h2>Findings per message number</h2>\n<table id=\"counts\"><tr><th>Number</th>"
            "<th>Check</th><th>Count</th></tr>\n";
    // std::map yields numbers in ascending order and std::set yields ids in ascending order, so
    // ids "b" and "a" under one number show as "a, b".
    for (const auto& entry : perNumber) {
        std::string ids;
        for (const std::string& id : entry.second.first) ids += (ids.empty() ? "" : ", ") + id;
        page += "<tr><td>" + std::to_string(entry.first) + "</td><td>" + EscapeHtml(ids) +
                "</td><td>" +
                std::to_string(entry.second.second) + "</td></tr>\n";
    }
    // The script comes after the table in the body, so the table exists when the script runs.
    return page + "</table>\n" + kSortScript + "</body></html>\n";
}
