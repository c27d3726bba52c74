/*
 * Asks the operating system for the two figures, through process calls on Windows and from the
 * text of /proc/self/status elsewhere.
 */
#include "processusage.h"

#ifdef _WIN32
#include <windows.h>
// psapi.h needs the types of windows.h before it.
#include <psapi.h>
#else
#include <fstream>
#include <string>
#endif

namespace processusage {

#ifdef _WIN32

long residentKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return -1;
    }
    // WorkingSetSize is in bytes: 4194304 of them give 4096.
    return long(counters.WorkingSetSize / 1024);
}

long windowSystemObjects() {
    HANDLE self = GetCurrentProcess();
    return long(GetGuiResources(self, GR_GDIOBJECTS) + GetGuiResources(self, GR_USEROBJECTS));
}

#else

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        // Drops the rest of the line, so that the next word read is the key of the following one.
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

long windowSystemObjects() {
    return -1;
}

#endif

}  // namespace processusage
