/*
 * Carries out the annotated-source and warning-listing programs, together with the product check
 * both of them start with. Each program first requires the first word to name ZAR or ZODED, then
 * reads configurations through ReadKitConfiguration. It reads the findings files from each
 * source's output folder and writes its pages through WriteWholeFile. WriteWarningListing reads
 * the run list file, builds one listed source per entry, drops findings already listed under an
 * earlier source, and writes the text, page and SARIF listings. WriteAnnotatedSources writes one
 * page per source word, and ShowFile opens a page with xdg-open.
 */
#include <filesystem>
#include <iostream>

#include "environment/products.h"
#include "kit/html_pages.h"
#include "kit/kit_configuration.h"
#include "kit/kit_files.h"
#include "kit/kit_tools.h"
#include "kit/repeated_findings.h"
#include "kit/run_list.h"
#include "kit/sarif_listing.h"
#include "platform/command_line_split.h"
#include "platform/process.h"

namespace {

const char kListingText[] = "warnings.txt";
const char kListingPage[] = "warnings.html";
const char kListingSarif[] = "warnings.sarif";

/// `target` as a link from a page in `folder`: relative when both lie on one tree.
std::string LinkFrom(const std::string& folder, const std::string& target) {
    const std::filesystem::path relative =
        std::filesystem::path(target).lexically_relative(folder);
    return relative.empty() ? target : relative.generic_string();
}

/// Reads the configuration of `words`, reporting a failure. The product must be selected.
bool ReadConfiguration(const std::string& program, const std::vector<std::string>& words,
                       KitConfiguration& configuration) {
    if (ReadKitConfiguration(g_products[g_currentProduct], program, words, configuration)) {
        return true;
    }
    // ReadKitConfiguration has already reported the cause; this line adds that nothing was
    // written.
    ReportProblem(program, "the options could not be read; nothing was written");
    return false;
}

bool SelectFromWords(const std::string& program, const std::vector<std::string>& words) {
    if (words.empty()) {
        ReportProblem(program, "the product (ZAR or ZODED) is missing from the command line");
        return false;
    }
    // Only the first word names the product; callers pass the words after it as options.
    return SelectKitProduct(program, words[0]);
}

/// Writes the annotated source of `source` from its findings in `folder`, with a link to the
/// listing in `listingFolder`; `page` receives its path when it was written. Returns the
/// status: a missing or damaged findings file still gives a page, with a notice.
int WriteAnnotatedSource(const std::string& program, const std::string& source,
                         const std::string& folder, const std::string& listingFolder,
                         std::string& page) {
    std::string text;
    std::string problem;
    // The source is read as an ordinary file (`written` false); a source that cannot be read gives
    // no page at all.
    if (!ReadFileText(AbsolutePath(source), false, text, problem)) {
        ReportProblem(program, "cannot read the source '" + source + "' (it " + problem +
                                   "); no annotated source written");
        return kStatusBadSource;
    }
    // `problem` is cleared so that only a findings-file failure reaches AnnotatedSourcePage as the
    // page's notice.
    problem.clear();
    int status = kStatusDone;
    std::vector<Finding> findings;
    // A missing or damaged findings file lowers the status, but a page is still written, showing
    // no findings.
    if (!ReadFindingsFile(FindingsFileName(folder, source), findings, problem)) {
        ReportProblem(program, problem + "; the annotated source shows no findings");
        status = kStatusBadSource;
    }
    SortByLine(findings);
    std::string writeProblem;
    const std::string file = AnnotatedSourceName(folder, source);
    // The link back to the listing is relative to the source's folder: folder /out/a with listing
    // folder /out gives "../warnings.html".
    const std::string listing = LinkFrom(folder, JoinFolder(listingFolder, kListingPage));
    // A source's own output folder may not exist yet, so it is created first; a write failure
    // returns kStatusBadOptions and leaves `page` empty.
    if (!MakeFolder(folder, writeProblem) ||
        !WriteWholeFile(file, AnnotatedSourcePage(source, text, findings, problem, listing),
                        writeProblem)) {
        ReportProblem(program, writeProblem);
        return kStatusBadOptions;
    }
    // `page` is set only after the write has succeeded.
    page = file;
    return status;
}

}  // namespace

bool SelectKitProduct(const std::string& program, const std::string& name) {
    // FindProduct may find any product in g_products; the id check then accepts only ZAR and
    // ZODED.
    if (FindProduct(name.c_str())) {
        const std::string id = g_products[g_currentProduct].id;
        if (id == "ZAR" || id == "ZODED") return true;
    }
    ReportProblem(program, "'" + name +
                               "' is no product of this kit; it analyses ZAR (C) and ZODED (C++)");
    return false;
}

int WriteAnnotatedSources(const std::string& program, const std::vector<std::string>& words,
                          std::vector<std::string>& written) {
    if (!SelectFromWords(program, words)) return kStatusBadOptions;
    // The run's own folder (for the link to the listing) comes from the run via file alone.
    KitConfiguration run;
    // Only a word right after the product counts as the run via file, and it must start with
    // "-via": "ZAR -viarun.via -d X a.c" gives the run words {"-viarun.via"}.
    const bool hasRunVia = words.size() > 1 && words[1].compare(0, 4, "-via") == 0;
    const std::vector<std::string> runWords =
        hasRunVia ? std::vector<std::string>{words[1]} : std::vector<std::string>();
    // Without such a word, only the rc file and defaults are read, so the run folder is the
    // product's OUTPATH or the current folder.
    if (!ReadConfiguration(program, runWords, run)) {
        return kStatusBadOptions;
    }
    KitConfiguration configuration;
    // The second read takes every word after the product, including the run via file, so the
    // source's options add to the run's; ReadKitConfiguration resets all options first, which
    // makes two reads in a row possible.
    if (!ReadConfiguration(program, std::vector<std::string>(words.begin() + 1, words.end()),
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
        // The first status other than done is kept, and the later sources are still written.
        if (status == kStatusDone) status = result;
        if (!page.empty()) written.push_back(page);
    }
    return status;
}

int WriteWarningListing(const std::string& program, const std::vector<std::string>& words,
                        bool withAnnotatedSources, std::vector<std::string>& written) {
    if (!SelectFromWords(program, words)) return kStatusBadOptions;
    std::vector<std::string> options(words.begin() + 1, words.end());
    std::string listFile;
    // `i + 1 < size` skips a final "-list" that has no value. Only the first -list is taken, and
    // both of its words are removed before the rest are read as options.
    for (size_t i = 0; i + 1 < options.size(); ++i) {
        if (options[i] == "-list") {
            listFile = options[i + 1];
            const auto at = options.begin() + static_cast<long>(i);
            options.erase(at, at + 2);
            break;
        }
    }
    if (listFile.empty()) {
        ReportProblem(program, "no run list file was named (-list <file>); nothing was written");
        return kStatusBadOptions;
    }
    KitConfiguration run;
    // The remaining words are the run's configuration, and its outputFolder is where the listings
    // go.
    if (!ReadConfiguration(program, options, run)) return kStatusBadOptions;

    std::string text;
    std::vector<RunListEntry> entries;
    std::string problem;
    // The run list file is one the kit wrote, so `written` is true and it is not read through a
    // link.
    if (!ReadFileText(listFile, true, text, problem)) {
        ReportProblem(program, "cannot read the run list file '" + listFile + "': it " +
                                   problem + "; nothing was written");
        return kStatusBadSource;
    }
    if (!ParseRunList(text, entries, problem)) {
        ReportProblem(program, "the run list file '" + listFile + "' is damaged: " + problem +
                            "; nothing was written");
        return kStatusBadSource;
    }
    int status = kStatusDone;
    std::vector<ListedSource> sources;
    for (const RunListEntry& entry : entries) {
        std::string folder = OutputFolderOfOpLine(entry.opLine);
        // A source whose -op line names a folder has its findings file and page there, made
        // absolute; a source with an empty folder uses the run's folder.
        folder = folder.empty() ? run.outputFolder : AbsolutePath(folder);
        ListedSource source;
        source.file = entry.file;
        source.annotatedLink =
            LinkFrom(run.outputFolder, AnnotatedSourceName(folder, entry.file));
        // A failed read is reported and lowers the status, but the source is still listed, and its
        // problem is shown on the page.
        if (!ReadFindingsFile(FindingsFileName(folder, entry.file), source.findings,
                              source.problem)) {
            ReportProblem(program, source.problem);
            status = kStatusBadSource;
        }
        SortByLine(source.findings);
        // For the message browser, each source's annotated page is written into its own folder,
        // linking back to the listing in the run folder.
        if (withAnnotatedSources) {
            std::string page;
            WriteAnnotatedSource(program, entry.file, folder, run.outputFolder, page);
        }
        sources.push_back(source);
    }
    // Repeats are dropped after every source has been read and sorted, so a header's finding stays
    // under the first source in run order, and the counts printed below come after the drop.
    DropRepeatedFindings(sources);
    const std::string textFile = JoinFolder(run.outputFolder, kListingText);
    const std::string pageFile = JoinFolder(run.outputFolder, kListingPage);
    const std::string sarifFile = JoinFolder(run.outputFolder, kListingSarif);
    // The writes run in order and stop at the first failure, so the files written before it have
    // already been replaced while the later ones keep their old content.
    if (!MakeFolder(run.outputFolder, problem) ||
        !WriteWholeFile(textFile, ListingText(sources), problem) ||
        !WriteWholeFile(pageFile, ListingPage(sources), problem) ||
        !WriteWholeFile(sarifFile, ListingSarif(sources, TAVK_VERSION), problem)) {
        ReportProblem(program, problem);
        return kStatusBadOptions;
    }
    std::cout << "Warning listing: " << textFile << "\n"
              << "Warning listing page: " << pageFile << "\n"
              << "Warning listing in SARIF: " << sarifFile << "\n"
              << CountFindings(sources) << " finding(s) in " << sources.size()
              << " source file(s)\n"
              << std::flush;
    // Only the page's path goes into `written`, since that is the file to show.
    written.push_back(pageFile);
    return status;
}

bool ShowFile(const std::string& program, const std::string& file) {
    const std::string opener = FindOnPath("xdg-open");
    // Without xdg-open on PATH, printing the path counts as success.
    if (opener.empty()) {
        std::cout << "Open " << file << " in a browser (no xdg-open here to open it).\n"
                  << std::flush;
        return true;
    }
    // Each part is quoted on its own, so a path containing spaces stays one argument.
    const std::string commandLine =
        QuoteCommandLineArgument(opener) + " " + QuoteCommandLineArgument(file);
    // Only whether the process started is checked.
    if (RunProcess(commandLine, AbsolutePath("."), false).started) return true;
    ReportProblem(program, "xdg-open could not be started; open " + file + " yourself");
    return false;
}
