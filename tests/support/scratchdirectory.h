#pragma once
// A fresh directory for one test, removed with everything in it afterwards, and the few file
// helpers the records-file tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <system_error>

namespace champions::testing {

class ScratchDirectory {
public:
    // A name of its own even among test programs run side by side: creating the directory
    // fails when the name is taken, and the next name is tried.
    ScratchDirectory() : ScratchDirectory(std::filesystem::temp_directory_path()) {}
    // In another directory than the system's temporary one, for a test that needs what only
    // some file systems offer.
    explicit ScratchDirectory(const std::filesystem::path& temporary) {
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate =
                temporary / ("champions-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate;
            }
        }
        if (path_.empty()) {
            ADD_FAILURE() << "cannot create a scratch directory";
        }
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        // Tests take write bits away; give them back so that everything can be removed.
        // Never throws: a destructor that throws ends the whole test program.
        for (std::filesystem::recursive_directory_iterator entry(path_, ignored), end;
             !ignored && entry != end; entry.increment(ignored)) {
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The names in the directory, to see that nothing was left behind.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

private:
    std::filesystem::path path_;
};

// A path as the records file takes directories and reports paths: UTF-8 on every platform.
inline std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

}  // namespace champions::testing
