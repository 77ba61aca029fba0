#pragma once

#include <string>
#include <vector>

#include "project/via_groups.h"

/// The files tavkproject writes into its folder, so that plain tavk can run the same
/// analysis again:
/// - project.via, the run's options: the folder as the output folder (-op) and -maxerrors 0;
/// - per via group, <group>.via: its -op folder <folder>/<group> and its -i, -d and -fi;
/// - per product, zar.lst or zoded.lst: the list file, each group's -via line and sources;
/// - listing.runlist: the run list file of the one listing of the project (both products'
///   sources, each with its group's -op line), in the form kafnel.exe reads.

constexpr const char kRunViaFile[] = "project.via";
constexpr const char kListingRunList[] = "listing.runlist";

/// The list file's name of `product`: "zar.lst" or "zoded.lst".
std::string ListFileName(const std::string& product);

struct ProjectFile {
    std::string name;  ///< in the folder
    std::string text;
};

/// The files of `plan` for the folder `folder` (absolute), in the order they are written
/// (the list files and the run list last). False, with `problem`, when a name or value
/// holds a line break, which no via or list file can carry; nothing is then to be written.
bool ComposeProjectFiles(const ProjectPlan& plan, const std::string& folder,
                         std::vector<ProjectFile>& files, std::string& problem);

/// Creates `folder` and writes each of `files` into it whole. False, with `problem`, at
/// the first that fails.
bool WriteProjectFiles(const std::string& folder, const std::vector<ProjectFile>& files,
                       std::string& problem);

/// `value` as one word of a via file: quoted so that blanks and quotes stay in it, with
/// "$" written "$$" so that it names no variable.
std::string ViaWord(const std::string& value);
