#pragma once

// The installation the benchmarks run tavk in, and the files they write and read.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "measure.h"

/// Writes `content` to `path`, making its folders; stops the benchmark when it cannot.
void WriteFile(const std::string& path, const std::string& content);

/// The content of `path`; empty when it cannot be read.
std::string ReadFile(const std::string& path);

/// Copies the program `from` to `to`, executable.
void CopyProgram(const std::string& from, const std::string& to);

/// How the programs under test see paths: natively, or as Windows paths under Wine.
struct PathView {
    bool windows = false;
    std::string operator()(const std::string& path) const {
        if (!windows) return path;
        std::string translated = "Z:" + path;
        std::replace(translated.begin(), translated.end(), '/', '\\');
        return translated;
    }
};

/// A ZAR installation under `root`: YV/ZAR with bin (ZAR.ini), help, temp and personality,
/// and a tmp folder that TMP names.
struct Installation {
    std::string root, install, bin, temp, personality, tmp;
    PathView view;

    Installation(const std::string& rootFolder, PathView pathView)
        : root(rootFolder),
          install(root + "/YV/ZAR"),
          bin(install + "/bin"),
          temp(install + "/temp"),
          personality(install + "/personality"),
          tmp(root + "/tmp"),
          view(pathView) {
        for (const std::string& folder : {bin, install + "/help", temp, personality, tmp}) {
            std::filesystem::create_directories(folder);
        }
        const char separator = view.windows ? '\\' : '/';
        WriteFile(bin + "/ZAR.ini", "[DirLocations]\nStartDir=" + view(install) + separator +
                                        "\nBinDirectory=" + view(bin) + "\nTempDir=" +
                                        view(temp) + "\nPersonalityDir=" +
                                        view(personality) + "\n");
    }

    /// Installs `program` as the analyser, vudmir.exe and kafnel.exe.
    void InstallTools(const std::string& program) const {
        InstallAnalyser(program);
        CopyProgram(program, bin + "/vudmir.exe");
        CopyProgram(program, bin + "/kafnel.exe");
    }

    void InstallAnalyser(const std::string& program) const {
        CopyProgram(program, bin + (view.windows ? "/ZAR.exe" : "/ZAR"));
    }

    std::map<std::string, std::string> Variables() const {
        return {{"YVCPATH", view(install)}, {"TMP", view(tmp)}, {"TAVK_STANDIN_LOG", ""},
                {"TAVK_STANDIN_ENV", ""}};
    }

    /// tavk for ZAR with `arguments`, in `cwd`. The target integration comes last: an option
    /// needs a word after it, flags included, so the last of `arguments` has one.
    Command Tavk(const std::string& tavk, const std::vector<std::string>& arguments,
                 const std::string& cwd) const {
        Command command{{tavk, "zar"}, cwd, Variables()};
        command.argv.insert(command.argv.end(), arguments.begin(), arguments.end());
        command.argv.push_back("-ip");
        command.argv.push_back("bench");
        return command;
    }
};
