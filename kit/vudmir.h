#pragma once

#include <string>
#include <vector>

/// vudmir.exe: `<product> -via<run via file> [<via line>] <source>`. Writes
/// "<source file name>-<hash>.html" (see OutputNameStem) into the source's output folder;
/// its path goes into `written`. Returns the exit status (exit_status.h); messages go to
/// standard error behind "<program>: ".
int WriteAnnotatedSources(const std::string& program, const std::vector<std::string>& words,
                          std::vector<std::string>& written);

/// Writes the annotated source of `source` from its findings in `folder`, with a link to the
/// listing in `listingFolder`; `page` receives its path when it was written. Returns the
/// status: a missing or damaged findings file still gives a page, with a notice.
int WriteAnnotatedSource(const std::string& program, const std::string& source,
                         const std::string& folder, const std::string& listingFolder,
                         std::string& page);
