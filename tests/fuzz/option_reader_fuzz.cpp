// The argument reader over arbitrary bytes: the input, split at its zero bytes, gives the rc
// file and three via files "a", "b" and "c" beside it (empty when the input has no piece).
// Every token is read to the end of the command-line words; a token that begins with '-' and
// names an option of a small index, one of each kind, is handed to that option. The readers' own checks (sanitizers,
// leaks, a time limit per input) report what goes wrong.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "environment/products.h"
#include "options/argument_reader.h"
#include "options/option_model.h"
#include "fuzz_files.h"
#include "support/process_state.h"

namespace {

C_OptionBool g_bool("bool", false);
C_OptionEcho g_echo("echo");
C_OptionForget g_forget("forgetall");
C_OptionInt g_int("int", 3);
C_OptionIntList g_intList("intlist");
C_OptionString g_string("string", "default");
C_OptionStringList g_stringList("stringlist");
C_OptionVia g_via("via");

const OptionIndexEntry kIndex[] = {
    {"b", &g_bool},    {"bool", &g_bool},         {"e", &g_echo},    {"f", &g_forget},
    {"i", &g_int},     {"il", &g_intList},        {"int", &g_int},   {"list", &g_via},
    {"s", &g_string},  {"sl", &g_stringList},     {"via", &g_via},
};
const int kIndexCount = static_cast<int>(sizeof kIndex / sizeof kIndex[0]);
C_OptionBase* const kOptions[] = {&g_bool,   &g_echo,       &g_forget,     &g_int,
                                  &g_intList, &g_string, &g_stringList, &g_via};

const char* const kFileNames[] = {".tavkfuzzrc", "a", "b", "c"};
const char* const kWords[] = {"fuzz", "-s", "-via=a", "-il=1-3", "tail"};

size_t CountNoCase(const std::string& text, const char* word) {
    size_t count = 0;
    const size_t length = std::strlen(word);
    for (size_t i = 0; i + length <= text.size(); ++i) {
        if (CompareNoCase(text.substr(i, length).c_str(), word) == 0) ++count;
    }
    return count;
}

/// Inputs not worth trying: those that might name a special file (which could be read
/// without end or wait for input), and those with so many via options that a few files
/// naming each other many times would take long by sheer numbers.
bool NotWorthTrying(const std::string& input) {
    if (fuzz::MayNameASpecialFile(input)) return true;
    return CountNoCase(input, "via") + CountNoCase(input, "list") > 12;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterWorkFolder("option-reader-fuzz");
    FindProduct("ZAR");  // the forget option resolves its argument in ZAR's option index
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (NotWorthTrying(input)) return 0;
    const std::vector<std::string> files = fuzz::SplitInput(input, std::size(kFileNames));
    for (size_t i = 0; i < files.size(); ++i) fuzz::WriteFixtureFile(kFileNames[i], files[i]);

    ResetProcessState();
    g_toolName = "tavkfuzz";
    g_argVector = kWords;
    g_argCount = static_cast<int>(sizeof kWords / sizeof kWords[0]);
    std::string token;
    for (bool literal = true; NextToken(token, literal); literal = !literal) {
        if (token.empty() || token[0] != '-') continue;
        int matched = 0;
        if (C_OptionBase* option = FindOptionIn(kIndex, kIndexCount, token.c_str() + 1, matched)) {
            option->Parse(token.c_str() + 1 + matched, nullptr);
        }
    }
    for (C_OptionBase* option : kOptions) {
        option->ValueText();
        option->Forget();
    }
    ResetProcessState();
    return 0;
}
