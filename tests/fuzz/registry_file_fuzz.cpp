// The registry export file reader over arbitrary bytes: any text parses, every key it lists
// can be found again by its own path, its subkeys are keys of the list, and the lookups Tavk
// makes (a product key, its version subkeys and their "Path" value, the HTML association)
// answer without a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/registry_file.h"

namespace {

const char* const kLookups[] = {
    "SOFTWARE\\HN:YV\\YV C Source Code Analyser",
    "SOFTWARE\\HN:YV\\",
    "SOFTWARE\\Classes\\htmlfile\\shell\\opennew\\command",
    "",
    "\\\\",
};

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const RegistryFile file = RegistryFile::Parse(input);
    const auto& keys = file.Keys();
    for (const RegistryFile::Key& key : keys) {
        Check(file.Find(key.path) == &key);
        for (size_t subkey : key.subkeys) Check(subkey < keys.size());
        for (const RegistryFile::Value& value : key.values) {
            Check(RegistryFile::ValueOf(key, value.name).has_value());
        }
    }
    for (const char* path : kLookups) {
        if (const RegistryFile::Key* key = file.Find(path)) {
            RegistryFile::ValueOf(*key, "Path");
            RegistryFile::ValueOf(*key, "");
            for (size_t subkey : key->subkeys) RegistryFile::ValueOf(keys[subkey], "Path");
        }
    }
    return 0;
}
