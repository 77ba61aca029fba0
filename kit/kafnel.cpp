#include "kit/kafnel.h"

#include <iostream>

#include "kit/exit_status.h"
#include "kit/kit_configuration.h"
#include "kit/kit_files.h"
#include "kit/listing.h"
#include "kit/listing_page.h"
#include "kit/listing_text.h"
#include "kit/problems.h"
#include "kit/repeated_findings.h"
#include "kit/run_list.h"
#include "kit/sarif_listing.h"
#include "kit/vudmir.h"

namespace {

/// Takes "-list <file>" out of `options` and returns the file's name; the empty text when
/// `options` name none.
std::string TakeListFile(std::vector<std::string>& options) {
    for (size_t i = 0; i + 1 < options.size(); ++i) {
        if (options[i] == "-list") {
            const std::string listFile = options[i + 1];
            const auto at = options.begin() + static_cast<long>(i);
            options.erase(at, at + 2);
            return listFile;
        }
    }
    return std::string();
}

/// Reads the run list file `listFile` into `entries`. False, reported, when it cannot be
/// read or is damaged.
bool ReadRunListFile(const std::string& program, const std::string& listFile,
                     std::vector<RunListEntry>& entries) {
    std::string text;
    std::string problem;
    if (!ReadFileText(listFile, true, text, problem)) {
        ReportProblem(program, "cannot read the run list file '" + listFile + "': it " +
                                   problem + "; nothing was written");
        return false;
    }
    if (!ParseRunList(text, entries, problem)) {
        ReportProblem(program, "the run list file '" + listFile + "' is damaged: " + problem +
                            "; nothing was written");
        return false;
    }
    return true;
}

/// The listing of `entries` for the run's output folder `runFolder`, each findings file
/// that cannot be read reported; with `withAnnotatedSources` each source's annotated
/// source is written as its findings are read. Returns the status.
int ListSources(const std::string& program, const std::vector<RunListEntry>& entries,
                const std::string& runFolder, bool withAnnotatedSources,
                std::vector<ListedSource>& sources) {
    int status = kStatusDone;
    for (const RunListEntry& entry : entries) {
        const std::string folder = SourceOutputFolder(entry, runFolder);
        sources.push_back(ListSource(entry, folder, runFolder));
        if (!sources.back().problem.empty()) {
            ReportProblem(program, sources.back().problem);
            status = kStatusBadSource;
        }
        if (withAnnotatedSources) {
            std::string page;
            WriteAnnotatedSource(program, entry.file, folder, runFolder, page);
        }
    }
    DropRepeatedFindings(sources);
    return status;
}

/// Writes the listing's text, page and SARIF files into `folder`. False, reported, when
/// one cannot be written.
bool WriteListingFiles(const std::string& program, const std::string& folder,
                       const std::vector<ListedSource>& sources) {
    std::string problem;
    if (!MakeFolder(folder, problem) ||
        !WriteWholeFile(JoinFolder(folder, kListingText), ListingText(sources), problem) ||
        !WriteWholeFile(JoinFolder(folder, kListingPage), ListingPage(sources), problem) ||
        !WriteWholeFile(JoinFolder(folder, kListingSarif), ListingSarif(sources, TAVK_VERSION),
                        problem)) {
        ReportProblem(program, problem);
        return false;
    }
    return true;
}

/// Prints where the listing in `folder` is and how many findings it holds.
void PrintListingFiles(const std::string& folder, const std::vector<ListedSource>& sources) {
    std::cout << "Warning listing: " << JoinFolder(folder, kListingText) << "\n"
              << "Warning listing page: " << JoinFolder(folder, kListingPage) << "\n"
              << "Warning listing in SARIF: " << JoinFolder(folder, kListingSarif) << "\n"
              << CountFindings(sources) << " finding(s) in " << sources.size()
              << " source file(s)\n"
              << std::flush;
}

}  // namespace

int WriteWarningListing(const std::string& program, const std::vector<std::string>& words,
                        bool withAnnotatedSources, std::vector<std::string>& written) {
    if (!SelectKitProductOfWords(program, words)) return kStatusBadOptions;
    std::vector<std::string> options(words.begin() + 1, words.end());
    const std::string listFile = TakeListFile(options);
    if (listFile.empty()) {
        ReportProblem(program, "no run list file was named (-list <file>); nothing was written");
        return kStatusBadOptions;
    }
    KitConfiguration run;
    if (!ReadToolConfiguration(program, options, run)) return kStatusBadOptions;
    std::vector<RunListEntry> entries;
    if (!ReadRunListFile(program, listFile, entries)) return kStatusBadSource;
    std::vector<ListedSource> sources;
    const int status =
        ListSources(program, entries, run.outputFolder, withAnnotatedSources, sources);
    if (!WriteListingFiles(program, run.outputFolder, sources)) return kStatusBadOptions;
    PrintListingFiles(run.outputFolder, sources);
    written.push_back(JoinFolder(run.outputFolder, kListingPage));
    return status;
}
