#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/// The registry of the local machine, read only: the keys below HKEY_LOCAL_MACHINE.
///
/// Windows reads the real registry (RegOpenKeyExA with KEY_READ, RegEnumKeyExA,
/// RegQueryValueExA, RegCloseKey). POSIX reads a registry export file whose path is in the
/// environment variable TAVK_REGISTRY (see RegistryFile); it is read once and kept. Without
/// the variable, or when the file cannot be read, no key opens. There, key names compare
/// without regard to case, a key exists when the file names it or a key below it, and
/// subkeys are enumerated in the order in which the file first names them.

/// The size of the buffer a subkey name is read into, terminator included.
constexpr std::size_t kRegistryNameCapacity = 256;

/// How reading the subkey of an index ended.
enum class SubkeyResult {
    kFound,        ///< the name was read
    kNoMoreItems,  ///< the index is past the last subkey
    kFailed,       ///< any other failure
};

struct RegistryKeyState;

/// A key opened for reading; closed when the object ends or another key is opened.
class RegistryKey {
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    /// Opens the key `path` below HKEY_LOCAL_MACHINE for reading, after closing the key
    /// held before. False when it does not exist or cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const;
    /// Closes the key; does nothing when none is open.
    void Close();

    /// The name of the subkey number `index` (from 0) in `name`, as a name buffer of
    /// kRegistryNameCapacity characters receives it: at most kRegistryNameCapacity - 1
    /// characters. `name` is changed only for kFound.
    SubkeyResult EnumerateSubkey(uint32_t index, std::string& name) const;

    /// The text value `valueName` ("" for the default value) read into a buffer of
    /// `capacity` characters: a longer text is cut to `capacity` - 1 characters. Nothing
    /// when the key is not open, has no such value, or the value is not text.
    std::optional<std::string> QueryString(const std::string& valueName,
                                           std::size_t capacity) const;

private:
    std::unique_ptr<RegistryKeyState> state_;
};

/// POSIX: forgets the registry file read before, so that the next Open reads the file that
/// TAVK_REGISTRY names then. Windows: does nothing.
void ForgetRegistryFile();
