#pragma once

#include <ostream>
#include <string>

/// The lines a run writes while file units run at once: each goes out whole, and the
/// progress line of a parallel run on a terminal stays below them.

/// Writes `text` and a line end to `stream`, flushed, as one piece that no other line written
/// through here enters; `text` may hold line ends of its own (lines that belong together).
/// A progress line on standard error is cleared first and drawn again after.
void WriteRunLine(std::ostream& stream, const std::string& text);

/// The self-updating line "[done/total] file" on standard error for a run of `total` file
/// units, `file` being the unit started last. Shown only when standard error is a terminal;
/// otherwise every operation does nothing, so that the output is that of a run without it.
class ProgressLine {
public:
    /// Shows the line when `wanted` and standard error is a terminal.
    ProgressLine(bool wanted, size_t total);
    /// Clears the line.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void UnitStarted(const std::string& file);
    void UnitEnded();
};
