#pragma once

#include <string>
#include <vector>

/// Shows `file` in the user's browser: starts xdg-open when the PATH holds it, without
/// waiting for it to end, otherwise prints where the file is. True unless xdg-open could not
/// be started, which is reported behind "<program>: ".
bool ShowFile(const std::string& program, const std::string& file);

/// kitshow `<file>`: the browser and editor that a kit installation's INI names. Shows the
/// one file `words` name; returns the exit status (exit_status.h).
int RunKitshow(const std::vector<std::string>& words);
