#pragma once
// A keeper of the game's files for the tests: it notes what it is told, the bytes of each
// file as they are when it is told, and fails when told so; set while it lives.

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "filekeeper.h"
#include "scratchdirectory.h"

namespace champions::testing {

class FakeKeeper : public FileKeeper {
public:
    FakeKeeper() { setFileKeeper(this); }
    ~FakeKeeper() override { setFileKeeper(nullptr); }
    FakeKeeper(const FakeKeeper&) = delete;
    FakeKeeper& operator=(const FakeKeeper&) = delete;

    struct Told {
        std::filesystem::path path;
        std::string bytes;  // the file's, at the moment it was told
    };

    std::error_code replaced(const std::filesystem::path& path) override {
        told.push_back({path, readBytes(path)});
        return fails && fails(path) ? std::make_error_code(std::errc::no_space_on_device)
                                    : std::error_code();
    }
    std::error_code appended(const std::filesystem::path& path, std::string_view) override {
        told.push_back({path, readBytes(path)});
        return {};
    }

    // Whether a keep of the file at the path fails; none: every keep is done.
    std::function<bool(const std::filesystem::path&)> fails;
    std::vector<Told> told;
};

}  // namespace champions::testing
