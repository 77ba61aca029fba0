// The post-analysis parameter expansion over arbitrary bytes: the input, cut at its zero
// bytes, gives the template, the file, the shell file, the product id and the run via file
// name. Each placeholder is expanded at most once, so the result can be no longer than the
// template plus each value once and the quotes and blanks around them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/post_analysis.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> parts = fuzz::SplitInput(input, 5);
    const std::string result = ExpandShellParams(parts[0], parts[1], parts[2], parts[3], parts[4]);
    const size_t limit = parts[0].size() + parts[1].size() + parts[2].size() + parts[3].size() +
                         parts[4].size() + 2 * 4;
    if (result.size() > limit) __builtin_trap();
    bool hasPlaceholder = false;
    for (size_t i = 0; i + 1 < parts[0].size(); ++i) {
        if (parts[0][i] == '%' && std::string("FfSsQqPp").find(parts[0][i + 1]) != std::string::npos) {
            hasPlaceholder = true;
        }
    }
    if (!hasPlaceholder && result != parts[0]) __builtin_trap();  // nothing to expand
    return 0;
}
