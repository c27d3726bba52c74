#pragma once
// The id of this process, as the system reports it; only for the names of temporary files.

namespace champions::fileops {

unsigned long currentProcessId();

}  // namespace champions::fileops
