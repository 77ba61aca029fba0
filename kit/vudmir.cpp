/*
 * Writes an annotated page for each named source. WriteAnnotatedSources selects the product, reads
 * the configuration twice and calls WriteAnnotatedSource once per source. That call reads the
 * source text and its findings, sorts the findings by line and writes the page with a link to the
 * run's listing. An unreadable source gets no page. A missing or damaged findings file still gives
 * a page but changes the status. A failed folder or file write returns kStatusBadOptions.
 */
#include "kit/vudmir.h"

#include "kit/exit_status.h"
#include "kit/findings.h"
#include "kit/html_pages.h"
#include "kit/kit_configuration.h"
#include "kit/kit_files.h"
#include "kit/listing.h"
#include "kit/problems.h"

int WriteAnnotatedSource(const std::string& program, const std::string& source,
                         const std::string& folder, const std::string& listingFolder,
                         std::string& page) {
    std::string text;
    std::string problem;
    if (!ReadFileText(AbsolutePath(source), false, text, problem)) {
        ReportProblem(program, "cannot read the source '" + source + "' (it " + problem +
                                   "); no annotated source written");
        return kStatusBadSource;
    }
    // The findings read reuses problem, and whatever it leaves there becomes the page's notice, so
    // it must start empty.
    problem.clear();
    int status = kStatusDone;
    std::vector<Finding> findings;
    if (!ReadFindingsFile(FindingsFileName(folder, source), findings, problem)) {
        ReportProblem(program, problem + "; the annotated source shows no findings");
        status = kStatusBadSource;
    }
    SortByLine(findings);
    std::string writeProblem;
    const std::string file = AnnotatedSourceName(folder, source);
    const std::string listing = LinkFrom(folder, JoinFolder(listingFolder, kListingPage));
    if (!MakeFolder(folder, writeProblem) ||
        !WriteWholeFile(file, AnnotatedSourcePage(source, text, findings, problem, listing),
                        writeProblem)) {
        ReportProblem(program, writeProblem);
        return kStatusBadOptions;
    }
    page = file;
    return status;
}

int WriteAnnotatedSources(const std::string& program, const std::vector<std::string>& words,
                          std::vector<std::string>& written) {
    if (!SelectKitProductOfWords(program, words)) return kStatusBadOptions;
    // The run's own folder (for the link to the listing) comes from the run via file alone.
    KitConfiguration run;
    // Only a second word beginning with "-via" counts. For {product, -viarun.via, a.cpp} runWords
    // is {-viarun.via}; for {product, a.cpp} the run is read with no words.
    const bool hasRunVia = words.size() > 1 && words[1].compare(0, 4, "-via") == 0;
    const std::vector<std::string> runWords =
        hasRunVia ? std::vector<std::string>{words[1]} : std::vector<std::string>();
    if (!ReadToolConfiguration(program, runWords, run)) {
        return kStatusBadOptions;
    }
    KitConfiguration configuration;
    if (!ReadToolConfiguration(program, std::vector<std::string>(words.begin() + 1, words.end()),
                               configuration)) {
        return kStatusBadOptions;
    }
    if (configuration.words.empty()) {
        ReportProblem(program, "no source file was named; nothing was written");
        return kStatusBadOptions;
    }
    int status = kStatusDone;
    for (const std::string& source : configuration.words) {
        std::string page;
        const int result =
            WriteAnnotatedSource(program, source, configuration.outputFolder, run.outputFolder,
                                 page);
        // Keeps the first status that is not done, so a later success cannot hide an earlier
        // failure; every source is still tried.
        if (status == kStatusDone) status = result;
        // Records each page that was written, even one whose status is not done.
        if (!page.empty()) written.push_back(page);
    }
    return status;
}
