#pragma once
// The process's current directory, where the records file lives.

#include <string>

namespace champions {

// The directory as the system reports it, UTF-8; empty when the system reports none (for
// example when the directory has been removed).
std::string systemCurrentDirectory();

}  // namespace champions
