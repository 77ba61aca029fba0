// Benchmark 5: tavkopts over a large via file of option lines.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

namespace fs = std::filesystem;

// 50 MiB is 52,428,800 bytes, the most the loops below will write.
constexpr long kOptionFileBytes = 50L * 1024 * 1024;

/// Benchmark 5: tavkopts over a 50 MiB via file of option lines.
void OptionReader(Bench& bench) {
    const std::string root = bench.work + "/option-reader";
    const std::string path = root + "/big.via";
    fs::create_directories(root);
    {
        // This line is 32 bytes, so whole 1 MiB blocks of it come out exact.
        const std::string line = "-maxerrors 12 -nomsg 1,2 -d FOO\n";
        std::ofstream via(path, std::ios::binary);
        std::string block;
        while (block.size() + line.size() <= 1 << 20) block += line;
        long written = 0;
        // Writes whole blocks while they fit; with these sizes, 50 blocks reach the limit exactly
        // and the single-line loop after it adds nothing.
        while (written + static_cast<long>(block.size()) <= kOptionFileBytes) {
            via << block;
            written += static_cast<long>(block.size());
        }
        while (written + static_cast<long>(line.size()) <= kOptionFileBytes) {
            via << line;
            written += static_cast<long>(line.size());
        }
    }
    // The stream was closed at the end of the block above, so its size is read, and tavkopts reads
    // it, from a flushed file; the size is measured rather than assumed.
    const double mebibytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
    Command tavkopts{{bench.Program("tavkopts"), "ZAR", "-via", path}, root, {{"HOME", root}}};
    std::vector<std::vector<Measurement>> measured = Interleave({tavkopts}, bench.Runs(3));
    const double seconds = MedianSeconds(measured[0]);
    bench.rows.push_back({"5. Option reader: tavkopts over a " + Fixed(mebibytes, 0) +
                              " MiB via file",
                          Fixed(seconds * 1e3, 0) + " ms, " +
                              Fixed(MedianPeakKiB(measured[0]) / 1024, 1) + " MiB peak",
                          "", Fixed(mebibytes / seconds, 1) + " MiB/s", "(none)", ""});
}
