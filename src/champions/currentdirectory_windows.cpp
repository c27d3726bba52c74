#include "currentdirectory.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>

namespace champions {

std::string systemCurrentDirectory() {
    // The wide form with room for whatever the system reports: the narrow one would lose
    // every character outside the ANSI code page, and a fixed room cuts a deep directory.
    std::vector<wchar_t> wide(MAX_PATH);
    DWORD length = 0;
    for (;;) {
        length = GetCurrentDirectoryW(static_cast<DWORD>(wide.size()), wide.data());
        if (length == 0) {
            return {};
        }
        if (length < wide.size()) {
            break;
        }
        wide.resize(length);  // the room needed, the terminator included
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(length), nullptr,
                                         0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(length), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

}  // namespace champions
