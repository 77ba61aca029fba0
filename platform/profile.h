#pragma once

#include <cstddef>
#include <string>

/// Private profile (INI) files: sections in square brackets holding key=value lines.

/// The size of the buffer a profile value is read into, terminator included: a value has at
/// most kProfileValueCapacity - 1 characters.
constexpr size_t kProfileValueCapacity = 260;

/// The value of `key` in `section` of the INI file `fileName`, as GetPrivateProfileStringA
/// with an empty default and a buffer of kProfileValueCapacity characters gives it:
/// - section and key names are compared without regard to case, and only the first section
///   of a name is searched; the first line of a key in it wins;
/// - blanks around names and values are ignored, and a value enclosed in a matching pair of
///   double or single quotes loses them; a ";" at the start of a line makes it a comment;
/// - a missing file, section or key, and a key line without "=", give the empty text;
/// - a longer value is cut to kProfileValueCapacity - 1 characters.
/// Lines end in LF or CR LF. `fileName` must be a full path: Windows looks a relative name
/// up in the Windows folder.
std::string ReadProfileString(const std::string& fileName, const std::string& section,
                              const std::string& key);
