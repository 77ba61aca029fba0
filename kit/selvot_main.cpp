// selvot.exe, the kit's message browser: started as kafnel.exe is (with -list) it writes the
// warning listing, started as vudmir.exe is it writes the annotated source; then it shows
// the page it wrote in the user's browser.

#include "kit/selvot.h"

int main(int argc, char** argv) {
    return RunMessageBrowser(std::vector<std::string>(argv + 1, argv + argc));
}
