/*
 * Carries the records table and the diary between the game and the player's disk. Both commands
 * find the table through recordsOf and the diary through the program, leave reading and replacing
 * to champions, and use forms to pick files, give them and show boxes.
 */
#include "filesmenu.h"

#include <vector>

#include "forms/dialogs.h"
#include "forms/playerfiles.h"
#include "playerfiles.h"
#include "program.h"

namespace {

constexpr const char* kTitle = "Цветогад";

champions::RecordsFile recordsOf(const Program& program) {
    // Both commands get the table's place here, so a download and an upload work on the same one.
    return program.options.currentDirectory
               ? champions::RecordsFile(program.options.currentDirectory)
               : champions::RecordsFile();
}

}  // namespace

void givePlayerFiles(const Program& program) {
    std::vector<champions::GivenFile> files;
    const champions::FileResult read =
        champions::filesToGive(recordsOf(program), program.diary.file(), files);
    // Checked before the empty list, so that a failed read is not reported as having no files yet;
    // nothing has been given at this point.
    if (read.outcome == champions::FileResult::Outcome::Failed) {
        forms::msgBox("Файлы не скачаны: " + read.error + ".", forms::vbExclamation, kTitle);
        return;
    }
    if (files.empty()) {
        forms::msgBox("Скачивать пока нечего: таблицы чемпионов и дневника ещё нет.",
                      forms::vbExclamation, kTitle);
        return;
    }
    for (const champions::GivenFile& file : files) {
        forms::giveFile(file.name, file.bytes);
    }
}

void takePlayerFiles(const Program& program) {
    const std::vector<forms::ChosenFile> picked =
        forms::chooseFiles(champions::kLargestPlayerFile, champions::kMostPlayerFiles);
    if (picked.empty()) {
        return;  // cancelled
    }
    std::vector<champions::ChosenFile> chosen;
    for (const forms::ChosenFile& file : picked) {
        chosen.push_back({file.name, file.size, file.bytes});
    }
    const champions::LoadResult loaded =
        champions::loadPlayerFiles(recordsOf(program), program.diary.file(), chosen);
    // Success and refusal both show the loader's message; a refusal adds the warning icon.
    forms::msgBox(loaded.message, loaded.done ? 0 : forms::vbExclamation, kTitle);
}
