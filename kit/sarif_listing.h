#pragma once

#include <string>
#include <vector>

#include "kit/listing.h"

/// The warning listing as a SARIF 2.1.0 log, for code-scanning services and editors: one
/// run whose tool is the kit (`toolVersion`), with one rule per check id that occurs (id the
/// check id; its message number and the check id in its properties, the first message of
/// that check in its short description), and one result per finding in listing order: its
/// level (error, warning or note, as DiagnosticKind gives), its message, its location (the
/// file as a file: URI, the line, the column when known; none for a finding without a file
/// or line), a fingerprint "tavkFinding/v1", the path that leads to it as one code flow
/// when it has one, and, when the finding names its engine, the engines that reported it in
/// its properties ("engines", and "alsoReportedBy" with the other engine's check).
///
/// The fingerprint follows a finding from run to run: a hash of the file's path relative to
/// the folder all listed sources share, the check id and the message, and of how many
/// findings with those three came before it. Moving code to other lines, or the project to
/// another folder, keeps it.
std::string ListingSarif(const std::vector<ListedSource>& sources,
                         const std::string& toolVersion);

/// The file: URI of the absolute `path`; a relative path as a relative URI reference. Bytes
/// other than letters, digits and "-._~/" are written %XX.
std::string FileUri(const std::string& path);
