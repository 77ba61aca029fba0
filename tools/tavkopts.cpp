// tavkopts <product> [words...]: reads an analyser configuration as the analyser of the
// product would (its rc file, the words, and any via file an option names) and prints every
// option of the product's option list with the value it resolved to.

#include <iostream>
#include <string>

#include "environment/products.h"
#include "options/argument_reader.h"
#include "options/option_model.h"
#include "platform/open_file_limit.h"

namespace {

void PrintUsage() {
    std::cerr << "usage: tavkopts <product> [words...]\n"
              << "       where <product> is one of:";
    for (const ProductRecord* product = g_products; product->id != nullptr; ++product) {
        std::cerr << " " << product->id;
    }
    std::cerr << "\n" << std::flush;
}

void Report(const std::string& problem) {
    std::cerr << "tavkopts: " << problem << "\n" << std::flush;
}

/// Hands every option word of the configuration to its option. Returns false when a token
/// was reported: a word that is no option word, names no option of the product, or leaves
/// text that its option did not take.
bool ReadConfiguration() {
    OptionWordHandlers handlers;
    handlers.other = [](const std::string& token) {
        Report("unexpected word: " + token);
        return false;
    };
    handlers.unknown = [](const std::string& token) {
        Report("unknown option: " + token.substr(1));
        return false;
    };
    handlers.option = [](C_OptionBase& option, const char* rest) {
        option.given = true;
        const char* unused = option.Parse(rest, nullptr);
        if (unused == nullptr || *unused == '\0') return true;
        Report("unused text '" + std::string(unused) + "' after option " + option.name);
        return false;
    };
    return ReadOptionWords(handlers);
}

void PrintOptions(const ProductRecord& product) {
    for (int32_t i = 0; i < product.optionListCount; ++i) {
        const C_OptionBase* option = product.optionList[i];
        std::cout << option->name << " " << option->ValueText() << "\n";
    }
    std::cout << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    RaiseOpenFileLimit();
    if (argc < 2 || !FindProduct(argv[1])) {
        PrintUsage();
        return 1;
    }
    const ProductRecord& product = g_products[g_currentProduct];
    // The words after the product, with the program name as word 0.
    argv[1] = argv[0];
    g_argCount = argc - 1;
    g_argVector = argv + 1;
    g_toolName = product.baseName1;

    const bool understood = ReadConfiguration();
    PrintOptions(product);
    return understood && g_argumentsOk ? 0 : 1;
}
