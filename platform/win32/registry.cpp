/*
 * Opens read-only keys under HKEY_LOCAL_MACHINE and reads their subkey names and text values. A
 * RegistryKey owns at most one open key through state_. Close releases it, and every reader checks
 * it first, so a call on a closed key fails without touching the registry.
 */
#include "platform/registry.h"

#include <windows.h>

#include <algorithm>
#include <vector>

struct RegistryKeyState {
    HKEY key;
};

// Nothing is held for a registry file here, so there is nothing to forget.
void ForgetRegistryFile() {}

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() { Close(); }
RegistryKey::RegistryKey(RegistryKey&& other) noexcept = default;

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        // The key held so far is closed before the other's key is taken over.
        Close();
        state_ = std::move(other.state_);
    }
    return *this;
}

bool RegistryKey::Open(const std::string& path) {
    Close();
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    state_.reset(new RegistryKeyState{key});
    return true;
}

bool RegistryKey::IsOpen() const { return state_ != nullptr; }

void RegistryKey::Close() {
    if (!state_) return;
    RegCloseKey(state_->key);
    state_.reset();
}

SubkeyResult RegistryKey::EnumerateSubkey(uint32_t index, std::string& name) const {
    if (!state_) return SubkeyResult::kFailed;
    char buffer[kRegistryNameCapacity];
    DWORD size = sizeof buffer;
    LONG status = RegEnumKeyExA(state_->key, index, buffer, &size, nullptr, nullptr, nullptr,
                                nullptr);
    if (status == ERROR_NO_MORE_ITEMS) return SubkeyResult::kNoMoreItems;
    // A name that fills the whole buffer counts as a failure rather than being cut.
    if (status != ERROR_SUCCESS || size >= sizeof buffer) return SubkeyResult::kFailed;
    name.assign(buffer, size);
    return SubkeyResult::kFound;
}

std::optional<std::string> RegistryKey::QueryString(const std::string& valueName,
                                                    std::size_t capacity) const {
    if (!state_ || capacity == 0) return std::nullopt;
    // The whole value first, so that a long one can be cut rather than refused.
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(state_->key, valueName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // One byte more than the value, so a value stored without its zero still ends in one.
    std::vector<char> data(size + 1, '\0');
    if (RegQueryValueExA(state_->key, valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::string text(data.data(), std::min<std::size_t>(size, data.size() - 1));
    text = text.c_str();  // up to the terminator the value holds, if any
    // Cut to leave room for a terminator: capacity 4 and "abcdef" give "abc".
    if (text.size() > capacity - 1) text.resize(capacity - 1);
    return text;
}
