// The args file reader over arbitrary bytes: the input, cut at its zero bytes, gives the args
// file "args.txt" and the files it may name, "more.txt", "files.lst" and "p.via", with every
// driver option handler taking what the lines give it. Nested -args lines, cycles and long
// lines must come to an end without a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/file_lists.h"
#include "driver/settings.h"
#include "driver/text_lines.h"
#include "fuzz_files.h"
#include "support/process_state.h"

namespace {

const char* const kFileNames[] = {"args.txt", "more.txt", "files.lst", "p.via"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterWorkFolder("args-file-fuzz");
    g_textLineLimit = fuzz::kFuzzLineLimit;  // so that inputs reach the refusal of long lines
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!fuzz::WriteFixtureFiles(input, kFileNames)) return 0;

    ResetProcessState();
    ReadArgsFile("args.txt");
    ResetProcessState();
    return 0;
}
