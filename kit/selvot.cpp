/*
 * Runs the message browser. Whether "-list" is among the words picks the warning listing writer or
 * the annotated source writer, and each page written is then shown. A page that fails to show
 * turns a done status into the bad-source status, but never replaces an earlier failure.
 */
#include "kit/selvot.h"

#include <algorithm>

#include "kit/exit_status.h"
#include "kit/kafnel.h"
#include "kit/kitshow.h"
#include "kit/vudmir.h"

int RunMessageBrowser(const std::vector<std::string>& words) {
    const char* const program = "selvot.exe";
    std::vector<std::string> written;
    const bool listing = std::find(words.begin(), words.end(), "-list") != words.end();
    int status = listing ? WriteWarningListing(program, words, true, written)
                         : WriteAnnotatedSources(program, words, written);
    for (const std::string& page : written) {
        if (!ShowFile(program, page) && status == kStatusDone) status = kStatusBadSource;
    }
    return status;
}
