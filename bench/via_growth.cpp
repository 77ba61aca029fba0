// Benchmark 3: how the time grows with the number of via files, nested and flat.

#include <functional>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

/// Benchmark 3: 2,000 and 20,000 via files, nested (each names the next) and flat (all named
/// on the command line, by one via file, or by the via lines of a list file). Each via file
/// holds two option lines besides its nested line; tavk runs in the personality folder, so
/// that the via scan and the -op search both read every file.
void ViaGrowth(Bench& bench) {
    const std::string root = bench.work + "/via-growth";
    Installation installation(root, PathView{});
    const std::string& folder = installation.personality;
    WriteFile(folder + "/a.c", "int a;\n");
    auto name = [](const char* kind, long count, long i) {
        char text[64];
        std::snprintf(text, sizeof text, "%s%ld_%06ld.via", kind, count, i);
        return std::string(text);
    };
    const long counts[] = {2000, 20000};
    const std::string options = "-maxerrors 12\n-d FOO\n";
    for (long count : counts) {
        std::string all, list;
        for (long i = 0; i < count; ++i) {
            const std::string next = i + 1 < count ? "-via " + name("n", count, i + 1) + "\n" : "";
            WriteFile(folder + "/" + name("n", count, i), options + next);
            WriteFile(folder + "/" + name("f", count, i), options);
            all += "-via " + name("f", count, i) + "\n";
            list += "-via \"" + name("f", count, i) + "\"\nsrc" + std::to_string(i) + ".c\n";
        }
        WriteFile(folder + "/" + name("all", count, 0), all);
        WriteFile(folder + "/" + name("list", count, 0), list);
    }

    using Arguments = std::vector<std::string>;
    struct Layout {
        const char* label;
        std::function<Arguments(long)> arguments;
    };
    const Layout layouts[] = {
        {"nested", [&](long count) {
             return Arguments{"-source", "a.c", "-via", name("n", count, 0)};
         }},
        {"flat, command line", [&](long count) {
             Arguments arguments = {"-source", "a.c"};
             for (long i = 0; i < count; ++i) {
                 arguments.push_back("-via");
                 arguments.push_back(name("f", count, i));
             }
             return arguments;
         }},
        {"flat, one via file", [&](long count) {
             return Arguments{"-source", "a.c", "-via", name("all", count, 0)};
         }},
        {"flat, list file", [&](long count) { return Arguments{"-list", name("list", count, 0)}; }},
    };
    const Arguments stepsOff = {"-noanalyse", "-novudmir", "-nokafnel"};
    for (const Layout& layout : layouts) {
        std::vector<Command> commands;
        for (long count : counts) {
            Arguments arguments = layout.arguments(count);
            arguments.insert(arguments.end(), stepsOff.begin(), stepsOff.end());
            commands.push_back(installation.Tavk(bench.Program("tavk"), arguments, folder));
        }
        std::vector<std::vector<Measurement>> measured = Interleave(commands, bench.Runs(5));
        const double small = MedianSeconds(measured[0]), large = MedianSeconds(measured[1]);
        bench.rows.push_back({std::string("3. Via growth: ") + layout.label,
                              "20,000: " + Fixed(large * 1e3, 1) + " ms",
                              "2,000: " + Fixed(small * 1e3, 1) + " ms",
                              "x" + Fixed(large / small, 2), "<= x" + Fixed(kGrowthTarget, 0),
                              Verdict(large / small <= kGrowthTarget)});
    }
}
