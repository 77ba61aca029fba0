#pragma once

#include <ostream>
#include <string>

/// A driver option's handler: takes the option's argument, returns false when the option
/// failed (only -args and -list do, when their file cannot be opened).
using OptionHandler = bool (*)(const char* argument);

struct DriverOption {
    const char* name;         ///< without the dash, lower case
    OptionHandler handler;
    const char* description;  ///< the help text of the usage listing
};

/// The nineteen driver options in usage order, then a record whose fields are all empty.
extern const DriverOption g_driverOptions[20];

/// The driver option named exactly `name` (lower case, without the dash), or null.
const DriverOption* FindDriverOption(const std::string& name);

/// Selects the product from argv[1] and walks the options from the last argument back to
/// argv[2], lower-casing each option word in place. Returns 1 when the usage is due (too few
/// arguments or an unknown product), -1 when a handler failed, 0 otherwise.
int ParseCommandLine(char** argv, int argc);

/// Writes the usage text to standard error and ends the process with status 1.
[[noreturn]] void PrintUsage();

/// Writes the usage text to `out`: the command form, the product ids and one line per driver
/// option, each line ended and flushed. PrintUsage writes this to standard error.
void WriteUsage(std::ostream& out);

/// The handler of -jobs: a whole number from 0 to kMaxJobs, digits only, 0 meaning one per
/// processor (at most kMaxJobs), sets g_jobs. Any other text gets a message on standard error
/// and false.
bool HandleJobs(const char* argument);

/// Writes the version banner through the C standard output, once per process.
void PrintVersionBanner();

/// Forgets that the version banner was written, so that the next PrintVersionBanner writes it
/// again. For tests, which run many parses in one process; ResetDriverSettings calls it.
void ResetVersionBanner();

/// True when `name`, a file name given to -source, -list or -via, holds no line break. A
/// carriage return or line feed would let the name write lines of its own into the run
/// via file or the run list file, so such a name is refused: false, after
/// "Fatal: A file name holds a line break: " and the name (each break shown as \r or \n)
/// on standard error.
bool AcceptFileName(const std::string& name);

/// Keeps the characters between the first and the last double quote; with one quote, those
/// after it; without quotes, the text is unchanged.
void StripQuotes(std::string& text);
/// The same in place on a zero-terminated buffer. Part of the interface that callers of the
/// driver's helpers may use; Tavk itself does not call it.
void StripQuotes(char* text);
