// The current directory as the system reports it, where the records file lives.

#include "currentdirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratchdirectory.h"
#include "windowsapi.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace champions {
namespace {

using testing::ScratchDirectory;
namespace fs = std::filesystem;

// Goes into a directory for the time of one test and back out again.
class InDirectory {
public:
    explicit InDirectory(const fs::path& directory) : before_(fs::current_path()) {
        fs::current_path(directory);
    }
    ~InDirectory() {
        std::error_code ignored;
        fs::current_path(before_, ignored);
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    fs::path before_;
};

// A directory below base whose full path is exactly length characters long.
fs::path nestedTo(const fs::path& base, std::size_t length) {
    fs::path path = base;
    while (path.native().size() + 1 < length) {
        const std::size_t room = length - path.native().size() - 1;
        // Names of at most 50 characters, and never a last one shorter than 10.
        const std::size_t name = room <= 50 ? room : std::min<std::size_t>(50, room - 10);
        path /= std::string(name, 'd');
    }
    return path;
}

fs::path fromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

TEST(CurrentDirectory, IsTheDirectoryTheProcessIsIn) {
    ScratchDirectory scratch;
    const fs::path cyrillic = scratch.path() / fs::path(u8"Игры");
    fs::create_directory(cyrillic);
    for (const fs::path& directory : {scratch.path(), cyrillic}) {
        InDirectory in(directory);
        const std::string reported = systemCurrentDirectory();
        ASSERT_FALSE(reported.empty());
        EXPECT_TRUE(fs::equivalent(fromUtf8(reported), directory)) << reported;
    }
}

#ifdef _WIN32
// The directories from path up to base, the deepest first. Creating and removing them needs
// the "\\?\" form: the plain one stops short of 260 characters.
std::vector<std::wstring> longForms(const fs::path& base, const fs::path& path) {
    std::vector<std::wstring> forms;
    for (fs::path part = path; part != base; part = part.parent_path()) {
        forms.push_back(L"\\\\?\\" + part.native());
    }
    return forms;
}

void createLong(const fs::path& base, const fs::path& path) {
    const std::vector<std::wstring> forms = longForms(base, path);
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        CreateDirectoryW(form->c_str(), nullptr);
    }
}

void removeLong(const fs::path& base, const fs::path& path) {
    for (const std::wstring& form : longForms(base, path)) {
        RemoveDirectoryW(form.c_str());
    }
}

std::wstring wideOf(const std::string& utf8Text) {
    std::wstring wide(utf8Text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), static_cast<int>(utf8Text.size()),
                            wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

// The system offers no room limit of its own: 258 characters is the longest current directory
// every Windows takes, 400 one that needs long paths (which wine always allows).
TEST(WindowsCurrentDirectory, ADirectoryLongerThan255CharactersIsGivenWhole) {
    ScratchDirectory scratch;
    for (const std::size_t length : {std::size_t{258}, std::size_t{400}}) {
        const fs::path deep = nestedTo(scratch.path(), length);
        ASSERT_EQ(deep.native().size(), length);
        createLong(scratch.path(), deep);
        wchar_t before[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, before);
        const bool entered = SetCurrentDirectoryW(deep.c_str());
        const std::string reported = systemCurrentDirectory();
        SetCurrentDirectoryW(before);
        removeLong(scratch.path(), deep);
        ASSERT_TRUE(entered) << "the system refuses a current directory of " << length
                             << " characters";
        EXPECT_EQ(wideOf(reported), deep.native());
    }
}

// The wide form: the narrow one would turn every character outside the ANSI code page into
// "?" ("é" and "日" under Windows-1251).
TEST(WindowsCurrentDirectory, CharactersOutsideTheCodePageComeBackAsUtf8) {
    ScratchDirectory scratch;
    const std::string name = "Игры é 日本";
    const fs::path directory = scratch.path() / fromUtf8(name);
    ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr));
    InDirectory in(directory);
    const std::string reported = systemCurrentDirectory();
    ASSERT_GE(reported.size(), name.size());
    EXPECT_EQ(reported.substr(reported.size() - name.size()), name);
}
#else
TEST(PosixCurrentDirectory, ADeepDirectoryIsGivenWhole) {
    ScratchDirectory scratch;
    for (const std::size_t length : {std::size_t{258}, std::size_t{1500}}) {
        const fs::path deep = nestedTo(scratch.path(), length);
        ASSERT_EQ(deep.native().size(), length);
        fs::create_directories(deep);
        InDirectory in(deep);
        EXPECT_EQ(systemCurrentDirectory(), fs::canonical(deep).native());
    }
}

TEST(PosixCurrentDirectory, ARemovedDirectoryGivesNone) {
    ScratchDirectory scratch;
    const fs::path gone = scratch / "gone";
    fs::create_directory(gone);
    InDirectory in(gone);
    fs::remove(gone);
    EXPECT_EQ(systemCurrentDirectory(), "");
}
#endif

}  // namespace
}  // namespace champions
