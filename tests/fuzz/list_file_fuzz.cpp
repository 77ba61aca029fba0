// The list file reader over arbitrary bytes: the input, cut at its zero bytes, gives the list
// file "files.lst" and the via files its "-via" lines may name, "a.via", "b.via" and the
// personality folder's "p/c.via". Every source line must become an entry whatever the bytes,
// and reading must reach the end of each file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/file_lists.h"
#include "driver/settings.h"
#include "fuzz_files.h"
#include "support/process_state.h"

namespace {

const char* const kFileNames[] = {"files.lst", "a.via", "b.via", "p/c.via"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterWorkFolder("list-file-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!fuzz::WriteFixtureFiles(input, kFileNames)) return 0;

    ResetProcessState();
    if (!ReadListFile("\"files.lst\"")) __builtin_trap();  // the file exists: it must open
    for (const FileEntry& entry : g_fileList) {
        if (entry.file.empty()) __builtin_trap();  // an empty name is never an entry
    }
    ResetProcessState();
    return 0;
}
