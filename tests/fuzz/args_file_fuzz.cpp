// The args file reader over arbitrary bytes: the input, cut at its zero bytes, gives the args
// file "args.txt" and the files it may name, "more.txt", "files.lst" and "p.via", with every
// driver option handler taking what the lines give it. Nested -args lines, cycles and long
// lines must come to an end without a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/file_lists.h"
#include "driver/settings.h"
#include "line_reader_fuzz.h"

namespace fuzz {

const char kTargetName[] = "args-file-fuzz";
const char* const kFixtureFiles[kFixtureFileCount] = {"args.txt", "more.txt", "files.lst", "p.via"};

void ReadFixture(const std::string&) { ReadArgsFile("args.txt"); }

}  // namespace fuzz
