#pragma once

// What this process holds, as the system accounts for it, for the long-game test's leak
// checks; -1 where the system tells nothing.
namespace processusage {

// Resident memory in KiB.
long residentKiB();
// Window-system objects: on Windows the GDI and USER objects (fonts, brushes, device
// contexts, windows, menus) this process holds; -1 elsewhere.
long windowSystemObjects();

}  // namespace processusage
