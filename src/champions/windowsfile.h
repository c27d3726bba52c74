#pragma once
// What the Win32 file operations of the records file share: errors of the system with the
// system's own text for them, and the descriptors that the write function takes over the
// system's handles.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <system_error>

#include "fileops_platform.h"

namespace champions::fileops {

// Other programs may read, write or rename the file meanwhile, as they may while it is
// closed; the file is open only for the moment of one transfer.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A Win32 error code, whose message is the system's description in the user's language.
std::error_code windowsError(DWORD code);

inline std::error_code lastError() {
    return windowsError(GetLastError());
}

// A descriptor of the C library that owns handle from now on; -1, with the handle closed,
// when none can be had.
int descriptorOver(HANDLE handle);

HANDLE handleOf(const Descriptor& fd);

}  // namespace champions::fileops
