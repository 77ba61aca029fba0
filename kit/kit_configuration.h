#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProductRecord;

/// What the kit's programs take from an analyser configuration: the product's rc file, the
/// words of their command line and every via file an option names, read through the option
/// library exactly as a YV analyser reads them.
struct KitConfiguration {
    std::vector<std::string> words;  ///< the words that are no option words, in order
    /// -outputpath, else the product's OUTPATH variable, else the current folder; absolute.
    std::string outputFolder;
    std::vector<std::string> defines;         ///< -d NAME[=VALUE]
    std::vector<std::string> includeFolders;  ///< -i DIR
    std::string forceInclude;                 ///< -forceinclude FILE, or empty
    std::vector<int32_t> suppressed;          ///< -nomsg, ascending, each number once
    std::vector<int32_t> only;                ///< -only, ascending, each number once
    int32_t maxErrors = 0;                    ///< -maxerrors; 0 keeps every finding
    /// The full names of the options given that the kit reads but does not act on.
    std::vector<std::string> unusedOptions;
};

/// Reads the configuration of `product` (g_products must have it selected) from its rc file
/// and then `words`. A via file named without a folder that is not in the current folder is
/// taken from the product's PERSONALITIES folder. Every option of the product is first
/// returned to its default, so a program may read two configurations one after the other.
/// False when a word names no option of the product, an integer option has a value that is
/// no whole number (or a negative -maxerrors), or the option library reported an error;
/// each is reported on standard error, behind "<program>: ".
bool ReadKitConfiguration(const ProductRecord& product, const std::string& program,
                          const std::vector<std::string>& words,
                          KitConfiguration& configuration);

/// True when `number` passes -nomsg and -only of `configuration`, in logarithmic time.
bool MessageWanted(const KitConfiguration& configuration, int32_t number);

/// Selects the product `name` names (ZAR or ZODED, in any case) in g_products. False, with
/// a message behind "<program>: ", for any other.
bool SelectKitProduct(const std::string& program, const std::string& name);

/// Selects the product that the first of `words` names, as SelectKitProduct does; false,
/// with a message, when `words` are empty.
bool SelectKitProductOfWords(const std::string& program, const std::vector<std::string>& words);

/// ReadKitConfiguration for the selected product, reporting a failure behind
/// "<program>: " with "nothing was written".
bool ReadToolConfiguration(const std::string& program, const std::vector<std::string>& words,
                           KitConfiguration& configuration);
