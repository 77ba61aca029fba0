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
#include "fuzz_files.h"

namespace {

const char* const kFileNames[] = {"args.txt", "more.txt", "files.lst", "p.via"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterWorkFolder("args-file-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (fuzz::MayNameASpecialFile(input)) return 0;
    const std::vector<std::string> pieces = fuzz::SplitInput(input, 4);
    for (size_t i = 0; i < pieces.size(); ++i) fuzz::WriteFixtureFile(kFileNames[i], pieces[i]);

    ResetDriverSettings();
    ReadArgsFile("args.txt");
    ResetDriverSettings();
    return 0;
}
