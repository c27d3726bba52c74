// The player's files in the page (playerfiles.js is the page's side). A file given is a
// download of its bytes. A choice is a file input of the page's own, clicked: the page reads
// the files chosen, none larger than asked (none at all where more were chosen than asked
// for), and then queues one record for the input, so that
// the answer comes through the one wait (page.h); a cancelled picker queues it with no files.

#include "forms/playerfiles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "forms/application.h"
#include "page.h"

extern "C" {
void forms_give_file(const char* name, const char* data, std::size_t size);
void forms_choose_files(int input, double largest, int most);
int forms_chosen_count(int input);
char* forms_chosen_name(int input, int index);
double forms_chosen_size(int input, int index);
// The bytes read of the file, or -1 where it was not read.
double forms_chosen_length(int input, int index);
void forms_chosen_copy(int input, int index, char* into);
void forms_chosen_forget(int input);
}

namespace forms {

bool offersPlayerFiles() {
    return true;
}

void giveFile(const std::string& name, const std::string& bytes) {
    forms_give_file(name.c_str(), bytes.data(), bytes.size());
}

namespace {

ChosenFile takeChosen(web::ElementId input, int index) {
    ChosenFile file;
    char* name = forms_chosen_name(input, index);
    file.name = name ? name : "";
    std::free(name);
    file.size = std::uint64_t(forms_chosen_size(input, index));
    const double length = forms_chosen_length(input, index);
    if (length >= 0) {
        std::string bytes(std::size_t(length), '\0');
        forms_chosen_copy(input, index, bytes.data());
        file.bytes = std::move(bytes);
    }
    return file;
}

}  // namespace

std::vector<ChosenFile> chooseFiles(std::uint64_t largest, std::size_t most) {
    if (Application::instance().ending()) {
        return {};
    }
    using namespace web;
    const ElementId input = makeElement(0, "input", "chooseFiles");
    bool answered = false;
    setHandler(input, [&answered](const Event& event) {
        if (event.type == "chosen") {
            answered = true;
        }
    });
    forms_choose_files(input, double(largest), int(std::min<std::size_t>(most, INT_MAX)));
    runUntil([&answered] { return answered || Application::instance().ending(); });
    std::vector<ChosenFile> files;
    if (answered) {
        const int count = forms_chosen_count(input);
        for (int index = 0; index < count; ++index) {
            files.push_back(takeChosen(input, index));
        }
    }
    forms_chosen_forget(input);
    removeElement(input);
    return files;
}

}  // namespace forms
