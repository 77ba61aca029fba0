/*
 * Gives read-only registry keys backed by a text file that the TAVK_REGISTRY environment variable
 * names, parsed once and cached per path. Opening a key looks its path up in the cached file. An
 * open key holds a shared reference to that file, so its key pointer stays valid even after the
 * cache is reloaded or forgotten.
 */
#include "platform/registry.h"

#include "platform/environment_variables.h"
#include "platform/files.h"
#include "platform/registry_file.h"

struct RegistryKeyState {
    std::shared_ptr<const RegistryFile> file;  ///< keeps the file's keys alive while open
    const RegistryFile::Key* key;
};

namespace {

struct LoadedFile {
    std::string path;
    std::shared_ptr<const RegistryFile> file;  ///< null when the file could not be read
};

std::optional<LoadedFile>& Loaded() {
    static std::optional<LoadedFile> loaded;
    return loaded;
}

/// The registry file that TAVK_REGISTRY names, read on first use; null without one.
std::shared_ptr<const RegistryFile> CurrentRegistryFile() {
    std::string path = ReadEnvironmentVariable("TAVK_REGISTRY");
    if (path.empty()) return nullptr;
    std::optional<LoadedFile>& loaded = Loaded();
    // The cache is rebuilt only when the variable names another path. A file that could not be
    // read stays cached as null, so it is not read again until the path changes or
    // ForgetRegistryFile runs.
    if (!loaded || loaded->path != path) {
        loaded = LoadedFile{path, nullptr};
        std::string text;
        WholeFileResult result = ReadWholeRegularFile(path, kTextLineLimit, text);
        if (result == WholeFileResult::kRead) {
            loaded->file = std::make_shared<const RegistryFile>(RegistryFile::Parse(text));
        } else if (result == WholeFileResult::kLineTooLong) {
            ReportLineTooLong(path);
        }
    }
    return loaded->file;
}

}  // namespace

void ForgetRegistryFile() { Loaded().reset(); }

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&& other) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept = default;

bool RegistryKey::Open(const std::string& path) {
    // Closed first, so a failed open leaves the key closed rather than still open at its previous
    // path.
    Close();
    std::shared_ptr<const RegistryFile> file = CurrentRegistryFile();
    if (!file) return false;
    const RegistryFile::Key* key = file->Find(path);
    if (key == nullptr) return false;
    state_.reset(new RegistryKeyState{file, key});
    return true;
}

bool RegistryKey::IsOpen() const { return state_ != nullptr; }

void RegistryKey::Close() { state_.reset(); }

SubkeyResult RegistryKey::EnumerateSubkey(uint32_t index, std::string& name) const {
    if (!state_) return SubkeyResult::kFailed;
    const std::vector<std::size_t>& subkeys = state_->key->subkeys;
    if (index >= subkeys.size()) return SubkeyResult::kNoMoreItems;
    const std::string& path = state_->file->Keys()[subkeys[index]].path;
    // Subkeys are indices into the file's key list. The name is the last backslash-separated part,
    // cut to kRegistryNameCapacity - 1 characters: for example "A\\B\\C" gives "C".
    name = path.substr(path.rfind('\\') + 1).substr(0, kRegistryNameCapacity - 1);
    return SubkeyResult::kFound;
}

std::optional<std::string> RegistryKey::QueryString(const std::string& valueName,
                                                    std::size_t capacity) const {
    if (!state_ || capacity == 0) return std::nullopt;
    std::optional<std::string> text = RegistryFile::ValueOf(*state_->key, valueName);
    // `capacity` includes room for a terminator: capacity 4 keeps at most 3 characters.
    if (text && text->size() > capacity - 1) text->resize(capacity - 1);
    return text;
}
