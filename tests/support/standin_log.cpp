#include "support/standin_log.h"

#include "platform/ascii_text.h"
#include "support/standin_log_format.h"

#include <cstdlib>

namespace {

std::string UnescapeLogValue(const std::string& text) {
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must be present. For example, \x0A becomes a newline byte, and i skips
        // the three characters after the backslash. A shorter tail is copied as it is.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            value += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            value += text[i];
        }
    }
    return value;
}

/// Adds one "key=value" or "key!" line to the record; false for a line the log never holds.
bool AddLine(StandinInvocation& record, const std::string& line) {
    // env.HOME! gives the name HOME with no value. A line containing an equals sign is a key=value
    // line even when it ends with !.
    if (line.size() > 4 && line.compare(0, 4, "env.") == 0 && line.back() == '!' &&
        line.find('=') == std::string::npos) {
        record.variables.emplace_back(line.substr(4, line.size() - 5), std::nullopt);
        return true;
    }
    size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = line.substr(0, equals);
    const std::string value = UnescapeLogValue(line.substr(equals + 1));
    if (key == "program") {
        record.program = value;
    } else if (key == "commandline") {
        record.commandLine = value;
    } else if (key == "running") {
        record.running = std::atoi(value.c_str());
    } else if (key == "cwd") {
        record.cwd = value;
    } else if (key == "arg") {
        record.arguments.push_back(value);
    } else if (key.compare(0, 4, "env.") == 0) {
        record.variables.emplace_back(key.substr(4), value);
    } else if (key == "file" || key == "file.missing") {
        record.files.push_back(StandinFile{value, key == "file.missing", {}});
    } else if (key == "line" && !record.files.empty() && !record.files.back().missing) {
        record.files.back().lines.push_back(value);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::vector<StandinInvocation> ParseStandinLog(const std::string& text, std::string& problem) {
    std::vector<StandinInvocation> invocations;
    problem.clear();
    std::optional<StandinInvocation> open;
    for (const std::string& line : SplitLines(text)) {
        // A second [invocation] while a record is open, or an [end] with none open, reaches the
        // error branch. AddLine refuses such a line because it has no equals sign.
        if (line == "[invocation]" && !open) {
            open.emplace();
        } else if (line == "[end]" && open) {
            invocations.push_back(*open);
            open.reset();
        } else if (!open || !AddLine(*open, line)) {
            problem = "unexpected log line: " + line;
            return invocations;
        }
    }
    // Records completed before the cut are still returned.
    if (open) problem = "record without [end]";
    return invocations;
}

std::string FormatInvocations(const std::vector<StandinInvocation>& invocations) {
    std::string text;
    for (const StandinInvocation& record : invocations) {
        text += "[invocation]\nprogram=" + EscapeLogValue(record.program) + "\n";
        text += "cwd=" + EscapeLogValue(record.cwd) + "\n";
        for (const std::string& argument : record.arguments) {
            text += "arg=" + EscapeLogValue(argument) + "\n";
        }
        for (const auto& [name, value] : record.variables) {
            // Names are written unescaped. An unset variable is written as env.NAME!, the form
            // AddLine reads back.
            text += "env." + name + (value ? "=" + EscapeLogValue(*value) : "!") + "\n";
        }
        for (const StandinFile& file : record.files) {
            text += (file.missing ? "file.missing=" : "file=") + EscapeLogValue(file.path) + "\n";
            for (const std::string& line : file.lines) {
                text += "line=" + EscapeLogValue(line) + "\n";
            }
        }
        text += "[end]\n";
    }
    return text;
}
