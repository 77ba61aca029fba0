// tavk_bench: measures Tavk's own cost next to the cost of the programs it starts, and how
// that cost grows with the work. scripts/bench builds it and runs it; it prints one table and
// writes it, with a description of the machine, to the results file.
//
//   tavk_bench --build DIR [--windows-build DIR] --work DIR --results FILE [--rounds N]
//              [--only LIST]
//
// --build names the native build folder (tavk, tavkopts, standin, exit_zero, spawn_baseline);
// --windows-build a MinGW build folder with the same programs as .exe, run under Wine (the
// Windows row is left out without it); --work a scratch folder, emptied first; --rounds
// multiplies the number of runs of every benchmark (default 1; 0 runs each once, to try the
// harness); --only runs only the benchmarks named by their numbers (1 to 9, w for Wine, l and
// s for the kit over googletest's largest and smallest sources with the engine's cache, L and
// S for the same without it).
//
// Every program is timed as a whole process, from its creation to the end of wait4, with its
// standard output and error sent to /dev/null; the peak memory is wait4's ru_maxrss. A
// figure is the median of several runs; a ratio is the median of the ratios of runs made
// next to each other, so that the load of a shared machine touches both sides alike.
//
// This file holds the command line and the report; measure.h runs and measures programs,
// installation.h makes the installation they run in, report.h keeps the table, and each
// benchmark has a file of its own (benchmarks.h lists them).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "report.h"

namespace fs = std::filesystem;

namespace {

const char kExplanation[] =
    "What the rows measure (every figure a median; each program timed as a whole process,\n"
    "from its creation until wait4 returns, its output sent to /dev/null; peak memory is\n"
    "wait4's ru_maxrss):\n"
    "\n"
    "1. tavk over a list file of 500 sources (with one via line), every step on, in an\n"
    "   installation whose ZAR, vudmir.exe and kafnel.exe are bench/exit_zero; against\n"
    "   bench/spawn_baseline, which creates and waits for the same 1,001 processes (same\n"
    "   program, arguments and working directory, checked with the stand-in tool before the\n"
    "   timing) with posix_spawn and waitpid and does nothing else. The ratio is the median of\n"
    "   the ratios of runs made next to each other. 1w: the same with the Windows build, the\n"
    "   MinGW stand-ins and CreateProcessA under Wine.\n"
    "2. tavk -list over 10,000, 100,000 and 1,000,000 entries (a via line before every 1,000)\n"
    "   with -noanalyse -novudmir -nokafnel; bytes per entry are the peak memory above the\n"
    "   start-up figure of row 4, divided by the entries.\n"
    "3. tavk -source with 2,000 and 20,000 via files, every step off, run in the personality\n"
    "   folder so that the via scan and the -op search read every file.\n"
    "4. tavk -source with every step off, against bench/exit_zero, which does nothing; the\n"
    "   result is the median of the differences of runs made next to each other.\n"
    "5. tavkopts ZAR -via over a generated via file of lines\n"
    "   \"-maxerrors 12 -nomsg 1,2 -d FOO\".\n"
    "6. tavkopts ZAR -via over chains of 500 and 5,000 via files, each naming the next; every\n"
    "   file stays open while the ones it names are read.\n"
    "7. tavk -list over 200 sources, every step on, vudmir.exe and kafnel.exe being\n"
    "   bench/exit_zero, the analyser bench/busy_analyser (about 50 ms of processor time) or\n"
    "   bench/sleepy_analyser (asleep 50 ms); -jobs 2 or 16 against -jobs 1, the speed-up\n"
    "   being the median of the ratios of runs made next to each other. The third row is\n"
    "   row 1 with -jobs 1 given. On a shared machine other work takes processor time from\n"
    "   the -jobs 2 row above all: it needs both processors to itself.\n"
    "8. tavk ZODED -list over the googletest sources of /usr/src/googletest (less\n"
    "   gtest-all.cc) with the open analyser kit installed, every step on (analyser, vudmir.exe,\n"
    "   kafnel.exe); against cppcheck run directly on each source, one process per file, with\n"
    "   the options the kit's analyser passes it, its cache folder included (one for each\n"
    "   source). The ratio is the median of the rounds' ratios of tavk's time to the sum of\n"
    "   the direct runs, tavk running first in every second round. Each round starts tavk\n"
    "   from an empty output folder, so from an empty engine's cache, and each direct run\n"
    "   from an empty cache folder. The rows by size (--only l and s) do the same over\n"
    "   googletest's and googlemock's largest 20 and smallest 40 sources (every .cc file of\n"
    "   /usr/src/googletest less the two that include all others), with both projects'\n"
    "   include folders; L and S the same with the kit's cache turned off\n"
    "   (TAVK_KIT_CACHE=no) against the engine without a cache folder.\n"
    "8e. The same with both of the kit's engines (TAVK_KIT_ENGINES=cppcheck,clang) over the\n"
    "   googletest sources the clang static analyzer analyses in seconds (less gtest.cc and\n"
    "   gtest-death-test.cc), against cppcheck and clang run directly one after the other on\n"
    "   each source with the kit's options; and tavk with -jobs 2 against -jobs 1, which needs\n"
    "   both processors to itself.\n"
    "9. The kit's analyser ZAR -maxerrors 0 over one source for which a stand-in engine\n"
    "   reports 100,000 findings, with -nomsg 200-1000000 against no -nomsg: the filter by\n"
    "   message number must cost about the same whatever the width of the range.\n";

}  // namespace

int main(int argc, char** argv) {
    Bench bench;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--build") {
            bench.build = fs::absolute(value).string();
        } else if (option == "--windows-build") {
            bench.windowsBuild = fs::absolute(value).string();
        } else if (option == "--work") {
            bench.work = fs::absolute(value).string();
        } else if (option == "--results") {
            bench.results = value;
        } else if (option == "--only") {
            bench.only = value;
        } else if (option == "--rounds") {
            bench.rounds = std::max(0, std::atoi(value.c_str()));
        }
    }
    if (bench.build.empty() || bench.work.empty() || bench.results.empty()) {
        std::cerr << "usage: tavk_bench --build DIR [--windows-build DIR] --work DIR "
                     "--results FILE [--rounds N] [--only LIST]\n";
        return 2;
    }
    const std::vector<std::string> machine = MachineDescription();
    fs::remove_all(bench.work);
    fs::create_directories(bench.work);

    // Start-up first: the list growth counts memory above its peak.
    if (bench.Selected('4') || bench.Selected('2')) StartUp(bench);
    if (bench.Selected('1')) {
        PerFileOverhead(bench, "1. Per-file overhead: list of 500 sources, 1,001 processes", {});
    }
    if (bench.Selected('2')) ListGrowth(bench);
    if (bench.Selected('3')) ViaGrowth(bench);
    if (bench.Selected('5')) OptionReader(bench);
    if (bench.Selected('6')) OptionReaderNesting(bench);
    if (bench.Selected('7')) Parallel(bench);
    if (bench.Selected('8')) KitOverhead(bench);
    if (bench.Selected('e')) KitEngines(bench);
    if (bench.Selected('l')) KitOverheadBySize(bench, true, true);
    if (bench.Selected('L')) KitOverheadBySize(bench, true, false);
    if (bench.Selected('s')) KitOverheadBySize(bench, false, true);
    if (bench.Selected('S')) KitOverheadBySize(bench, false, false);
    if (bench.Selected('9')) MessageFilter(bench);
    if (bench.Selected('w')) WindowsPerFile(bench);

    // In the order of their numbers, whatever order they ran in.
    std::stable_sort(bench.rows.begin(), bench.rows.end(), [](const Row& a, const Row& b) {
        return a.benchmark[0] < b.benchmark[0];
    });
    const std::string table = Table(bench.rows);
    std::cout << table << std::flush;
    std::string report = "# Tavk benchmarks\n\nA run of scripts/bench on " + Today() +
                         ". Run scripts/bench again on a quiet machine to refresh it.\n\n"
                         "## Machine\n\n";
    for (const std::string& line : machine) report += "- " + line + "\n";
    report += "\n## Results\n\n" + table + "\n## How to read them\n\n" + kExplanation;
    WriteFile(bench.results, report);
    std::cout << "written to " << bench.results << "\n";
    return 0;
}
