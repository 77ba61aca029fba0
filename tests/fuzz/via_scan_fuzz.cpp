// The via scan and the post-analysis block over arbitrary bytes. The input, cut at its zero
// bytes, gives the command line's via file "top.via" and the personality folder's "a.via",
// "b.via" and "setup.p_s"; the scan follows whatever nested "-via" lines they hold, reads the
// personality via file's post-analysis block, and must end (names only grow the list once
// each). The last piece is also read directly as a post-analysis block from memory.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "driver/pipeline.h"
#include "driver/post_analysis.h"
#include "driver/settings.h"
#include "line_reader_fuzz.h"

namespace fuzz {

const char kTargetName[] = "via-scan-fuzz";
const char* const kFixtureFiles[kFixtureFileCount] =
    {"top.via", "pers/a.via", "pers/b.via", "pers/setup.p_s"};

void ReadFixture(const std::string& input) {
    g_viaFiles = {"./top.via", "setup.P_S"};
    ScanViaFiles("pers");
    // Every name is listed once: a list that grew past the lines read would mean a loop.
    if (g_viaFiles.size() > 2 + input.size()) __builtin_trap();

    std::istringstream block(SplitInput(input, kFixtureFileCount).back());
    ReadPostAnalysisSettings(block);
    if (!block.eof()) __builtin_trap();  // the block is read to the end of the stream
}

}  // namespace fuzz
