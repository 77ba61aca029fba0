/*
 * Writes whole run lines and a self-redrawing progress line on standard error under one mutex.
 * Each write clears the drawn progress text, writes its line, then redraws, so progress stays
 * below the output. ProgressLine resets and activates the shared state; its unit calls update and
 * redraw it, and its destructor clears it.
 */
#include "driver/run_output.h"

#include <iostream>
#include <mutex>

#include "platform/terminal.h"

namespace {

/// The longest text of a progress line, so that it fits a terminal line and "\r" returns
/// to its start.
constexpr size_t kProgressWidth = 72;

// Taken by every public operation here; the helpers below expect it already held.
std::mutex g_outputGuard;

/// The progress line; shown only while `active`. Guarded by g_outputGuard.
struct Progress {
    bool active = false;
    size_t done = 0;
    size_t total = 0;
    std::string file;
    size_t drawnWidth = 0;
} g_progress;

void ClearProgress() {
    if (g_progress.drawnWidth == 0) return;
    // Overwrites exactly the width drawn last with blanks, so a shorter new line leaves no old
    // characters behind.
    std::cerr << '\r' << std::string(g_progress.drawnWidth, ' ') << '\r' << std::flush;
    g_progress.drawnWidth = 0;
}

void DrawProgress() {
    if (!g_progress.active) return;
    std::string text = "[" + std::to_string(g_progress.done) + "/" +
                       std::to_string(g_progress.total) + "] ";
    std::string file = g_progress.file;
    const size_t room = kProgressWidth > text.size() ? kProgressWidth - text.size() : 0;
    // For example, with "[3/10] " (7 characters), room is 65, so a 100-character file becomes
    // "..." and its last 62 characters, 65 in all.
    if (file.size() > room) file = "..." + file.substr(file.size() - room + 3);
    text += file;
    ClearProgress();
    std::cerr << text << std::flush;
    g_progress.drawnWidth = text.size();
}

}  // namespace

void WriteRunLine(std::ostream& stream, const std::string& text) {
    std::lock_guard<std::mutex> lock(g_outputGuard);
    ClearProgress();
    stream << text + "\n" << std::flush;
    DrawProgress();
}

ProgressLine::ProgressLine(bool wanted, size_t total) {
    std::lock_guard<std::mutex> lock(g_outputGuard);
    g_progress = Progress();
    // Inactive means DrawProgress draws nothing, and since drawnWidth stays 0, ClearProgress
    // writes nothing either.
    g_progress.active = wanted && StandardErrorIsTerminal();
    g_progress.total = total;
}

ProgressLine::~ProgressLine() {
    std::lock_guard<std::mutex> lock(g_outputGuard);
    ClearProgress();
    g_progress.active = false;
}

void ProgressLine::UnitStarted(const std::string& file) {
    std::lock_guard<std::mutex> lock(g_outputGuard);
    g_progress.file = file;
    DrawProgress();
}

void ProgressLine::UnitEnded() {
    std::lock_guard<std::mutex> lock(g_outputGuard);
    ++g_progress.done;
    DrawProgress();
}
