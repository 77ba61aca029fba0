#pragma once

// The frame of the fuzz targets over Tavk's line readers (args files, list files, via
// files): a work folder of the target's own, a short line limit so that inputs reach the
// refusal of long lines, and each input cut into the target's fixture files and read from
// the process's start-up state. The target's one source includes this header, which defines
// the fuzzer's entry points, and gives the three things declared below.

#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/text_lines.h"
#include "fuzz_files.h"
#include "support/process_state.h"

namespace fuzz {

constexpr size_t kFixtureFileCount = 4;

/// The target's name, which its work folder bears.
extern const char kTargetName[];
/// The fixture files, relative to the work folder, in the order the input's pieces fill them.
extern const char* const kFixtureFiles[kFixtureFileCount];
/// Reads the fixture written from `input`; traps on a broken promise.
void ReadFixture(const std::string& input);

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterWorkFolder(fuzz::kTargetName);
    g_textLineLimit = fuzz::kFuzzLineLimit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!fuzz::WriteFixtureFiles(input, fuzz::kFixtureFiles)) return 0;
    ResetProcessState();
    fuzz::ReadFixture(input);
    ResetProcessState();
    return 0;
}
