// The page's files made lasting (storage.js): the file keeper of the game's files, which
// waits in the program's one wait until what it keeps is lasting, the other events staying
// queued meanwhile, so that the game goes on only once the file is.

#include "storage.h"

#include <string>
#include <system_error>

#include "diaryline.h"
#include "filekeeper.h"
#include "forms/dialogs.h"
#include "recordsfile.h"

extern "C" {
void forms_wait_for_event(int timeoutMs);
int forms_storage_refused();
int forms_storage_replaced(const char* path);
int forms_storage_appended(const char* path, const char* added, int addedSize, const char* header,
                           int headerSize);
int forms_storage_pending(int ticket);
int forms_storage_result(int ticket);
void forms_storage_in_play(const char* path, const char* line, int lineSize, const char* header,
                           int headerSize);
}

namespace forms::web {
namespace {

// Only the page's storage ends a wait of this timeout (page.js).
constexpr int kUntilKept = -3;

enum class StorageError { Full = 2, Refused = 3 };

class StorageErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "browser storage"; }
    std::string message(int code) const override {
        if (code == int(StorageError::Full)) {
            return "в хранилище браузера для этой страницы нет места";
        }
        return "браузер не сохранил файл в своём хранилище";
    }
};

std::error_code storageError(int code) {
    static const StorageErrorCategory category;
    return {code == int(StorageError::Full) ? code : int(StorageError::Refused), category};
}

// Waits for the write of the ticket (0: a file that is not kept).
std::error_code waitFor(int ticket) {
    if (ticket == 0) {
        return {};
    }
    while (forms_storage_pending(ticket)) {
        forms_wait_for_event(kUntilKept);
    }
    const int result = forms_storage_result(ticket);
    return result == 0 ? std::error_code() : storageError(result);
}

class PageKeeper : public champions::FileKeeper {
public:
    std::error_code replaced(const std::filesystem::path& path) override {
        return waitFor(forms_storage_replaced(champions::pathText(path).c_str()));
    }

    std::error_code appended(const std::filesystem::path& path, std::string_view added) override {
        const std::string header = champions::diaryHeader();
        return waitFor(forms_storage_appended(champions::pathText(path).c_str(), added.data(),
                                              int(added.size()), header.data(),
                                              int(header.size())));
    }

    void inPlay(const std::filesystem::path& path, std::string_view line) override {
        const std::string header = champions::diaryHeader();
        forms_storage_in_play(champions::pathText(path).c_str(), line.data(), int(line.size()),
                              header.data(), int(header.size()));
    }
};

}  // namespace

void keepFiles() {
    static PageKeeper keeper;
    champions::setFileKeeper(&keeper);
}

void tellIfFilesDoNotLast(const std::string& home, const std::string& title) {
    if (forms_storage_refused()) {
        msgBox(home +
                   ": браузер не даёт этой странице хранить файлы, и таблица чемпионов и дневник "
                   "останутся только до её закрытия",
               vbExclamation, title);
    }
}

}  // namespace forms::web
