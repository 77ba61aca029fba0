/*
 * Finds or makes the engine's cache folder for one run: a per-user root under the output folder,
 * then a subfolder named by hashing the engine's identity, its arguments and the source. Any
 * failure returns the empty text with a notice, and the caller then runs the engine without a
 * cache.
 */
#include "kit/engine_cache.h"

#include <filesystem>

#include "kit/kit_files.h"
#include "kit/text_hash.h"
#include "platform/shared_folders.h"

namespace fs = std::filesystem;

namespace {

/// What changes when the engine is installed anew: its file's path, size and time.
std::string EngineIdentity(const std::string& engine) {
    std::error_code error;
    const fs::path file = fs::canonical(engine, error);
    // When the engine's path cannot be resolved, the path as given stands for the identity, so the
    // key still differs from one engine path to another.
    if (error) return engine;
    const auto size = fs::file_size(file, error);
    const auto time = fs::last_write_time(file, error).time_since_epoch().count();
    return file.string() + '\n' + std::to_string(size) + '\n' + std::to_string(time);
}

}  // namespace

std::string EngineCacheName() { return "engine-cache." + CurrentUserTag(); }

std::string EngineCacheFolder(const std::string& outputFolder, const std::string& engine,
                              const std::vector<std::string>& arguments,
                              const std::string& source, std::string& notice) {
    const std::string root = JoinFolder(outputFolder, EngineCacheName());
    const PrivateFolderState state = MakePrivateFolder(root).state;
    if (state == PrivateFolderState::kCannotMake) {
        notice = "cannot make the engine's cache '" + root + "'; analysing without it";
        return std::string();
    }
    if (state != PrivateFolderState::kReady) {
        notice = "'" + root + "' is not a folder of yours that only you may use; " +
                 "analysing without the engine's cache";
        return std::string();
    }
    std::string key = EngineIdentity(engine);
    // Each argument goes on its own line, then the source, so a changed define or include folder
    // gives a different key and so a different folder.
    for (const std::string& argument : arguments) key += '\n' + argument;
    key += '\n' + source;
    // The engine names its files after the source's name: a folder per source keeps them apart.
    const std::string folder = JoinFolder(root, TextHash(key));
    std::error_code error;
    fs::create_directory(folder, error);
    if (error) {
        notice = "cannot make the engine's cache '" + folder + "'; analysing without it";
        return std::string();
    }
    return folder;
}
