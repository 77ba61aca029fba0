// selvot.exe, the kit's message browser: started as kafnel.exe is (with -list) it writes the
// warning listing, started as vudmir.exe is it writes the annotated source; then it shows
// the page it wrote in the user's browser.

#include <algorithm>

#include "kit/kit_tools.h"

int main(int argc, char** argv) {
    const char* const program = "selvot.exe";
    const std::vector<std::string> words(argv + 1, argv + argc);
    std::vector<std::string> written;
    const bool listing = std::find(words.begin(), words.end(), "-list") != words.end();
    int status = listing ? WriteWarningListing(program, words, true, written)
                         : WriteAnnotatedSources(program, words, written);
    for (const std::string& page : written) {
        if (!ShowFile(program, page) && status == kStatusDone) status = kStatusBadSource;
    }
    return status;
}
