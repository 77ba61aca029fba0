/*
 * Locates the programs tavkproject runs: its own folder and, for each product, the kit
 * installation named by an environment variable or else found relative to that folder.
 */
#include "project/kit_location.h"

#include <filesystem>

#include "environment/paths.h"
#include "kit/kit_files.h"
#include "platform/environment_variables.h"
#include "platform/program_start.h"
#include "project/compilation_database.h"

std::string OwnFolder() {
    const std::string program = OwnProgramPath();
    return program.empty() ? std::string() : DirectoryPart(program);
}

std::string InstallationVariable(const std::string& product) {
    // Any product other than ZAR gets the C++ variable.
    return product == "ZAR" ? "YVCPATH" : "YVCPPPATH";
}

std::string KitInstallation(const std::string& product, const std::string& kitFromBin,
                            std::string& problem) {
    const std::string variable = InstallationVariable(product);
    std::string installation = ReadEnvironmentVariable(variable);
    const bool fromVariable = !installation.empty();
    // A set variable wins outright; the fallback is built from the running program's folder.
    if (!fromVariable) installation = PathFrom(OwnFolder(), JoinFolder(kitFromBin, product));
    std::error_code error;
    // The error_code overload turns a failed check into false instead of an exception.
    if (std::filesystem::is_regular_file(JoinFolder(installation, "bin/kafnel.exe"), error)) {
        return AbsolutePath(installation);
    }
    // The message says whether the variable named the folder, so the user knows what to correct.
    problem = "no kit installation for " + product + " in '" + installation + "'" +
              (fromVariable ? " (named by " + variable + ")"
                            : "; install the kit or name its installation in " + variable);
    return std::string();
}
