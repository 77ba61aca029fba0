// The list file reader over arbitrary bytes: the input, cut at its zero bytes, gives the list
// file "files.lst" and the via files its "-via" lines may name, "a.via", "b.via" and the
// personality folder's "p/c.via". Every source line must become an entry whatever the bytes,
// and reading must reach the end of each file. Lines are short-limited, so that a line too
// long is refused (and only then does the reading fail). The last piece, which keeps any
// further zero bytes, is read as a list file too: a name ends at its first zero byte.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "driver/file_lists.h"
#include "driver/settings.h"
#include "line_reader_fuzz.h"

namespace fuzz {

const char kTargetName[] = "list-file-fuzz";
const char* const kFixtureFiles[kFixtureFileCount] = {"files.lst", "a.via", "b.via", "p/c.via"};

void ReadFixture(const std::string& input) {
    const std::vector<std::string> pieces = SplitInput(input, kFixtureFileCount);
    // The file exists: it is refused only for a line too long.
    const bool tooLong = HasLineLongerThan(pieces[0], kFuzzLineLimit);
    if (ReadListFile("\"files.lst\"") == tooLong) __builtin_trap();
    ReadListFile("p/c.via");
    for (const FileEntry& entry : g_fileList) {
        if (entry.file.empty()) __builtin_trap();  // an empty name is never an entry
        if (entry.file.find('\0') != std::string::npos) __builtin_trap();
    }
}

}  // namespace fuzz
