/*
 * Appends text in one write to a file that other processes also append to. The file is opened for
 * append data only, with every share mode, so concurrent writers and readers are not shut out.
 */
#include "support/platform/shared_append.h"

#include <windows.h>

#include "platform/win32/handle.h"

bool AppendWhole(const std::string& path, const std::string& text) {
    // With only FILE_APPEND_DATA, every write goes to the end as one step.
    Handle file(CreateFileA(path.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == nullptr) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written,
                              nullptr);
    // A short write counts as failure.
    return ok && written == text.size();
}
