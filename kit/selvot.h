#pragma once

#include <string>
#include <vector>

/// selvot.exe, the message browser: started as kafnel.exe is (`words` hold "-list") it
/// writes the warning listing and each source's annotated source, started as vudmir.exe is
/// it writes the annotated source; then it shows each page it wrote in the user's browser.
/// Returns the exit status (exit_status.h).
int RunMessageBrowser(const std::vector<std::string>& words);
