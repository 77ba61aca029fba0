#pragma once

#include <string>
#include <vector>

/// The engine's own cache of what it found in a source (its --cppcheck-build-dir), so that a
/// run over unchanged sources costs a fraction of the first: the engine analyses again only a
/// source whose text, or the text of a header it includes, has changed.
///
/// The cache lies in the output folder, in "engine-cache.<user>" (CurrentUserTag), a folder
/// that only its user may use (mode 0700), made by the analyser. In it each source has a
/// folder of its own per engine run key, named by the hash of the engine's identity (its file's
/// path, size and modification time: an updated engine starts afresh), the engine's arguments
/// (the kit's options for the source: a changed define, include folder or forced include
/// starts afresh) and the source's path. So engines that run at once (-jobs) never share a
/// folder. Deleting the cache folder clears it.

/// The name of the cache folder in an output folder.
std::string EngineCacheName();

/// The cache folder of one engine run over `source` with `arguments` (without the cache
/// argument), under `outputFolder`, made when missing; or the empty text when the cache
/// cannot be used, with `notice` saying why: the cache folder is not a folder of the user's
/// that only the user may use, or cannot be made. The run then goes on without the cache.
std::string EngineCacheFolder(const std::string& outputFolder, const std::string& engine,
                              const std::vector<std::string>& arguments,
                              const std::string& source, std::string& notice);
