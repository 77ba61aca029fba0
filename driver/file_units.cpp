#include "driver/file_units.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <shared_mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "driver/exit_status.h"
#include "driver/post_analysis.h"
#include "driver/quote_path.h"
#include "driver/result_steps.h"
#include "driver/run_output.h"
#include "driver/settings.h"
#include "driver/tool_launcher.h"
#include "environment/environment_record.h"

namespace {

/// What the units of one run share.
class FileUnits {
public:
    FileUnits(const std::string& runViaFileName, const EnvironmentRecord& environment)
        : runViaFileName_(runViaFileName),
          environment_(environment),
          postAnalysis_(g_analyse && !g_shellExe.empty()),
          progress_(g_jobs > 1, g_fileList.size()) {
        for (const FileEntry& entry : g_fileList) {
            entries_.push_back(&entry);
            if (postAnalysis_) outputDirectories_.push_back(PostAnalysisDirectory(entry));
        }
    }

    /// Takes units in list order until none is left or the run stops.
    void Work() {
        for (;;) {
            if (stopped_.load()) return;
            const size_t index = next_++;
            if (index >= entries_.size()) return;
            progress_.UnitStarted(entries_[index]->file);
            if (!RunUnit(index)) Stop();
            progress_.UnitEnded();
        }
    }

    size_t Count() const { return entries_.size(); }
    bool Stopped() const { return stopped_.load(); }

    /// The output directory the run leaves exported; empty when no post-analysis step ran.
    const std::string* LastOutputDirectory() const {
        return outputDirectories_.empty() ? nullptr : &outputDirectories_.back();
    }

private:
    /// The variables for a tool that sees the output directory of the post-analysis step of
    /// unit `index` (-1: none ran yet); none where that is the exported one.
    ToolVariables VariablesAfter(long index) const {
        if (index < 0 || !postAnalysis_) return ToolVariables();
        const std::string& directory = outputDirectories_[static_cast<size_t>(index)];
        if (directory == environment_.outputPath) return ToolVariables();
        return environment_.VariableAssignments(directory);
    }

    /// Stops the run: once this returns, no analyser starts any more (see RunUnit).
    void Stop() {
        std::unique_lock<std::shared_mutex> noStarts(startGate_);
        stopped_.store(true);
    }

    /// One unit; false when its analyser stopped the run.
    bool RunUnit(size_t index) {
        const FileEntry& entry = *entries_[index];
        const long unit = static_cast<long>(index);
        if (g_analyse) {
            const std::string parameters = "-via" + QuotePath(runViaFileName_) + " " +
                                           QuotePath(entry.file) + " " + entry.viaLine;
            const ToolVariables variables = VariablesAfter(unit - 1);
            // "Is the run stopped?" and the analyser's start are one decision: the check and
            // the start happen under the gate shared, Stop takes it alone. Analysers of
            // several units still start at once; none starts after a 99 was seen.
            std::shared_lock<std::shared_mutex> start(startGate_);
            if (stopped_.load()) return true;
            if (g_messages) WriteRunLine(std::cout, "Analysing... " + entry.file);
            const uint32_t result =
                RunTool(environment_.BinDirectory, environment_.productId, parameters,
                        environment_.TempDir, true, variables, [&start] { start.unlock(); });
            if (result == kAnalyserStop) return false;
            if (stopped_.load()) return true;
            if (postAnalysis_) RunPostAnalysisCommand(entry, runViaFileName_, environment_);
        }
        if (stopped_.load()) return true;
        AnnotatedSourceStep(entry, runViaFileName_, environment_,
                            VariablesAfter(postAnalysis_ ? unit : unit - 1));
        return true;
    }

    const std::string& runViaFileName_;
    const EnvironmentRecord& environment_;
    const bool postAnalysis_;
    std::vector<const FileEntry*> entries_;
    std::vector<std::string> outputDirectories_;  ///< per unit, with a post-analysis step
    std::atomic<size_t> next_{0};
    std::atomic<bool> stopped_{false};
    std::shared_mutex startGate_;  ///< held shared by a start, alone by Stop
    ProgressLine progress_;
};

}  // namespace

bool RunFileUnits(const std::string& runViaFileName, EnvironmentRecord& environment) {
    FileUnits units(runViaFileName, environment);
    const size_t workers = std::min<size_t>(g_jobs, units.Count());
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) {
        try {
            threads.emplace_back([&units] { units.Work(); });
        } catch (const std::system_error&) {
            break;  // the system gives no more threads: fewer units run at once
        }
    }
    units.Work();
    for (std::thread& thread : threads) thread.join();
    if (units.Stopped()) return false;
    if (const std::string* directory = units.LastOutputDirectory()) {
        environment.SetOutputPath(*directory, false);
    }
    return true;
}
