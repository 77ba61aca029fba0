/*
 * Reads the kit's command-line words, through the shared option catalogue, into a
 * KitConfiguration, and selects the kit's product. ReadKitConfiguration forgets every option of
 * the product, points the global argument reader at the words, and lets ReadOptionWords call back
 * for plain words, unknown options and known ones. TakeOption checks integer values and resolves
 * via file names before an option takes them, and CollectValues then copies the options' values
 * into the configuration. The reader's argument vector lives only for the call, so the reader is
 * reset before returning.
 */
#include "kit/kit_configuration.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "environment/paths.h"
#include "environment/products.h"
#include "kit/kit_files.h"
#include "kit/problems.h"
#include "kit/whole_number.h"
#include "options/argument_reader.h"
#include "options/catalogue_options.h"
#include "platform/environment_variables.h"

namespace {

/// The options whose values the kit uses; any other option given is named in a note.
const C_OptionBase* const kActedOn[] = {
    &g_optD,        &g_optI,    &g_optForceinclude, &g_optNomsg,  &g_optOnly,
    &g_optMaxerrors, &g_optOutputpath, &g_optVia,   &g_optList,   &g_optForgetall,
    &g_optEcho,
};

// A bare file name that does not exist in the current folder is looked for in the folder given by
// the product's PERSONALITIES variable. Names with a folder part, existing files and the empty
// name are returned as given, as is any name when that variable is empty.
std::string ResolveViaName(const ProductRecord& product, const std::string& name) {
    std::error_code error;
    if (name.empty() || FileNamePart(name) != name || std::filesystem::exists(name, error)) {
        return name;
    }
    const std::string folder =
        ReadEnvironmentVariable(ProductVariablePrefix(product.id) + "PERSONALITIES");
    return folder.empty() ? name : JoinFolder(folder, name);
}

// True only when the text has at least one digit and nothing but digits, commas, semicolons,
// dashes and blanks: "12,40-45" passes, while "-" and "" fail.
bool IsNumberList(const std::string& text) {
    const bool digits =
        std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits && text.find_first_not_of("0123456789,;- ") == std::string::npos;
}

/// Hands one option word to `option`, checking the values of integer options first. False
/// when its value was reported.
bool TakeOption(const ProductRecord& product, const std::string& program, C_OptionBase* option,
                const char* rest) {
    // `given` is set before any check; CollectValues relies on it to name options that were given
    // but not acted on.
    option->given = true;
    // The -via and -list options do not parse their value: the resolved file name goes to
    // PushViaFile.
    if (option == &g_optVia || option == &g_optList) {
        PushViaFile(ResolveViaName(product, ReadOptionArgument(option->name, rest)));
        return true;
    }
    const bool integer = dynamic_cast<C_OptionInt*>(option) != nullptr;
    if (integer || dynamic_cast<C_OptionIntList*>(option) != nullptr) {
        const std::string value = ReadOptionArgument(option->name, rest);
        // An empty value while g_argumentsOk is false was already reported by ReadOptionArgument.
        // Returning true avoids a second message, and the call still fails through g_argumentsOk.
        if (value.empty() && !g_argumentsOk) return true;  // already reported
        int32_t number = 0;
        const bool valid = integer ? ParseWholeNumber(value, true, number) : IsNumberList(value);
        // The -maxerrors option also refuses a leading minus, so "-1" is rejected although it is a
        // whole number.
        if (!valid || (option == &g_optMaxerrors && value[0] == '-')) {
            ReportProblem(program, "bad value '" + value + "' for -" + option->name + ": " +
                                (integer ? "a whole number" : "message numbers such as 12,40-45") +
                                (option == &g_optMaxerrors ? " of 0 or more" : "") +
                                " is expected");
            return false;
        }
        const std::string word = "=" + value;  // the value exactly, as the option's rest
        option->Parse(word.c_str(), nullptr);
        return true;
    }
    // Any other option parses its own rest, and text it leaves unread is reported instead of
    // dropped.
    const char* left = option->Parse(rest, nullptr);
    if (left != nullptr && *left != '\0') {
        ReportProblem(program,
                      "unused text '" + std::string(left) + "' after option -" + option->name);
        return false;
    }
    return true;
}

/// `numbers` in ascending order, each once, for a membership test by binary search.
std::vector<int32_t> SortedNumbers(std::vector<int32_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// This runs even when reading failed, so the configuration always holds whatever values were
// taken.
void CollectValues(const ProductRecord& product, KitConfiguration& configuration) {
    configuration.defines = g_optD.values;
    configuration.includeFolders = g_optI.values;
    configuration.forceInclude = g_optForceinclude.value;
    configuration.suppressed = SortedNumbers(g_optNomsg.values);
    configuration.only = SortedNumbers(g_optOnly.values);
    configuration.maxErrors = g_optMaxerrors.value;
    std::string folder = g_optOutputpath.value;
    // The output folder is taken from -outputpath, else from the product's output variable, else
    // the current folder, and is always made absolute.
    if (folder.empty()) folder = ReadEnvironmentVariable(product.outputVariable);
    configuration.outputFolder = AbsolutePath(folder.empty() ? "." : folder);
    for (int32_t i = 0; i < product.optionIndexCount; ++i) {
        const C_OptionBase* option = product.optionIndex[i].option;
        // Skips options not given, those in kActedOn and names already collected, so each unused
        // name appears once.
        if (!option->given || std::count(std::begin(kActedOn), std::end(kActedOn), option) > 0 ||
            std::count(configuration.unusedOptions.begin(), configuration.unusedOptions.end(),
                       option->name) > 0) {
            continue;
        }
        configuration.unusedOptions.push_back(option->name);
    }
}

}  // namespace

bool ReadKitConfiguration(const ProductRecord& product, const std::string& program,
                          const std::vector<std::string>& words,
                          KitConfiguration& configuration) {
    // Each call starts from defaults, with every option of the product forgotten, so values from
    // an earlier call do not carry over.
    configuration = KitConfiguration();
    for (int32_t i = 0; i < product.optionIndexCount; ++i) product.optionIndex[i].option->Forget();
    ResetArgumentReader();
    std::vector<const char*> vector;
    // The program name is element zero, as in argv.
    vector.push_back(program.c_str());
    for (const std::string& word : words) vector.push_back(word.c_str());
    g_argCount = static_cast<int>(vector.size());
    // g_argVector points into `vector` and into the strings of `words`, so it is valid only until
    // the reset at the end.
    g_argVector = vector.data();
    g_toolName = product.baseName1;

    OptionWordHandlers handlers;
    // Words that are no options are gathered in order in `configuration.words`.
    handlers.other = [&configuration](const std::string& token) {
        configuration.words.push_back(token);
        return true;
    };
    handlers.unknown = [&product, &program](const std::string& token) {
        ReportProblem(program, "unknown option for " + std::string(product.id) + ": " + token);
        return false;
    };
    handlers.option = [&product, &program](C_OptionBase& option, const char* rest) {
        return TakeOption(product, program, &option, rest);
    };
    const bool understood = ReadOptionWords(handlers);
    // Success needs both: no handler refused a word, and the reader itself reported no problem.
    const bool ok = understood && g_argumentsOk;
    CollectValues(product, configuration);
    ResetArgumentReader();  // the words' texts end with this call
    return ok;
}

// A suppressed number is refused even when -only lists it, and an empty -only list admits every
// number that is not suppressed. The binary search needs the sorted lists that SortedNumbers
// builds.
bool MessageWanted(const KitConfiguration& configuration, int32_t number) {
    const auto has = [number](const std::vector<int32_t>& list) {
        return std::binary_search(list.begin(), list.end(), number);
    };
    if (has(configuration.suppressed)) return false;
    return configuration.only.empty() || has(configuration.only);
}

bool SelectKitProduct(const std::string& program, const std::string& name) {
    // Only a found product whose id is ZAR or ZODED is accepted; it is read through
    // g_currentProduct, which ReadToolConfiguration uses later.
    if (FindProduct(name.c_str())) {
        const std::string id = g_products[g_currentProduct].id;
        if (id == "ZAR" || id == "ZODED") return true;
    }
    ReportProblem(program, "'" + name +
                               "' is no product of this kit; it analyses ZAR (C) and ZODED (C++)");
    return false;
}

bool SelectKitProductOfWords(const std::string& program, const std::vector<std::string>& words) {
    // The product is the first word; the options follow it.
    if (words.empty()) {
        ReportProblem(program, "the product (ZAR or ZODED) is missing from the command line");
        return false;
    }
    return SelectKitProduct(program, words[0]);
}

bool ReadToolConfiguration(const std::string& program, const std::vector<std::string>& words,
                           KitConfiguration& configuration) {
    // This uses the product that SelectKitProduct selected, so a product must be selected before
    // this call.
    if (ReadKitConfiguration(g_products[g_currentProduct], program, words, configuration)) {
        return true;
    }
    ReportProblem(program, "the options could not be read; nothing was written");
    return false;
}
