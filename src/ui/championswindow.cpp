#include "championswindow.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "forms/dialogs.h"
#include "forms/keys.h"
#include "mainwindow.h"
#include "program.h"
#include "ranking.h"
#include "spoken.h"

namespace {

using champions::kRowsPerTab;
using forms::Alignment;
using forms::LabelBorder;
using forms::LabelStyle;

constexpr int kCellHeight = 255;
constexpr int kHeaderTop = 330;

// The heights of places 1 to 10: the first tab's rows were laid out a few twips apart from
// the others'.
constexpr int kPlaceTopFirstTab[kRowsPerTab] = {570,  836,  1102, 1368, 1634,
                                                1900, 2166, 2432, 2698, 2970};
constexpr int kPlaceTopOtherTabs[kRowsPerTab] = {570,  840,  1095, 1365, 1635,
                                                 1905, 2160, 2430, 2700, 2970};
// The place number of place 6 sits a little lower than its row on every tab.
constexpr int kPlaceSixNumberTop = 1920;

struct Column {
    int left;
    int width;
    Alignment alignment;
};
constexpr Column kNumColumn{30, 375, Alignment::Right};
constexpr Column kNameColumn{390, 2940, Alignment::Left};
constexpr Column kProcColumn{3300, 1335, Alignment::Center};
constexpr Column kNameHeader{390, 2940, Alignment::Right};
constexpr Column kProcHeader{3330, 1305, Alignment::Right};

// Display-only cells: white and sunken, or raised on the menu colour for the headers.
forms::Label& cell(forms::Container& page, const std::string& name, const Column& column, int top,
                   bool header) {
    return page.add<forms::Label>(
        name, forms::TwipRect{column.left, top, column.width, kCellHeight},
        LabelStyle{.font = {"MS Sans Serif", 8.25},
                   .foreColor = forms::kBlack,
                   .backColor = header ? forms::systemColour(forms::kMenu) : forms::kWhite,
                   .alignment = column.alignment,
                   .border = header ? LabelBorder::Raised : LabelBorder::Sunken});
}

std::string indexed(const char* name, int index) {
    return std::string(name) + "_" + std::to_string(index);
}

// Names and percentages come padded from the file's fixed-width records.
std::string withoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

ChampionsWindow::ChampionsWindow(Program& program)
    : forms::Form("frmChamp", "Чемпионы", {4680, 3795}),
      program_(program),
      records_(program.options.currentDirectory
                   ? champions::RecordsFile(program.options.currentDirectory)
                   : champions::RecordsFile()) {
    SSTab1 = &add<forms::TabControl>("SSTab1", forms::TwipRect{0, 0, 4695, 3795},
                                     std::vector<std::string>{"20", "50", "100", "200", "500"});
    for (int tab = 0; tab < champions::kTabs; ++tab) {
        buildTab(tab);
    }
    // In front of the tab control, so it is there on every tab.
    cmdOK = &add<forms::CommandButton>("cmdOK", forms::TwipRect{3360, 3330, 1215, 375}, "Хорошо");
    setDefaultButton(*cmdOK);
    connectHandlers();
}

// The arrows up and down read the current tab place by place for a screen reader; they do
// nothing else here, so the window sees them first.
void ChampionsWindow::connectHandlers() {
    keyPreview = true;
    KeyDown = [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    cmdOK->Click = [this] { cmdOK_Click(); };
    SSTab1->Click = [this] {
        readPlace_ = 0;
        setAccessibleDescription(tabReading());
    };
}

void ChampionsWindow::Form_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode != forms::vbKeyDown && keyCode != forms::vbKeyUp) {
        return;
    }
    const int step = keyCode == forms::vbKeyDown ? 1 : -1;
    readPlace_ = std::clamp(readPlace_ + step, 1, champions::kRowsPerTab);
    setAccessibleDescription(placeReading(readPlace_));
}

std::string ChampionsWindow::placeReading(int place) const {
    const champions::ChampRow& row = table_[SSTab1->Tab() * champions::kRowsPerTab + place - 1];
    const std::string name = withoutBlanks(row.name);
    const std::string proc = withoutBlanks(row.proc);
    std::string reading = "Место " + std::to_string(place) + ": ";
    if (name.empty() && proc.empty()) {
        return reading + "пусто.";
    }
    return reading + (name.empty() ? "без имени" : name) + ", " + proc + " %.";
}

// Each place that holds a result, in order; the empty places at the end are left out.
std::string ChampionsWindow::tabReading() const {
    std::string reading = "Таблица " + SSTab1->TabCaption(SSTab1->Tab()) + ".";
    bool any = false;
    for (int place = 1; place <= champions::kRowsPerTab; ++place) {
        const champions::ChampRow& row = table_[SSTab1->Tab() * champions::kRowsPerTab + place - 1];
        if (!withoutBlanks(row.name).empty() || !withoutBlanks(row.proc).empty()) {
            reading += " " + placeReading(place);
            any = true;
        }
    }
    return any ? reading : reading + " Пусто.";
}

void ChampionsWindow::buildTab(int tab) {
    forms::Container& page = SSTab1->page(tab);
    Label1[tab] = &cell(page, indexed("Label1", tab), kNumColumn, kHeaderTop, true);
    Label1[tab]->setCaption("№");
    Label2[tab] = &cell(page, indexed("Label2", tab), kNameHeader, kHeaderTop, true);
    Label2[tab]->setCaption("Имя");
    Label3[tab] = &cell(page, indexed("Label3", tab), kProcHeader, kHeaderTop, true);
    Label3[tab]->setCaption("Предсказано, %");

    const int* tops = tab == 0 ? kPlaceTopFirstTab : kPlaceTopOtherTabs;
    for (int place = 1; place <= kRowsPerTab; ++place) {
        const int r = tab * kRowsPerTab + place - 1;
        const int top = tops[place - 1];
        const int numberTop = place == 6 ? kPlaceSixNumberTop : top;
        lNum[r] = &cell(page, indexed("lNum", r), kNumColumn, numberTop, false);
        lNum[r]->setCaption(std::to_string(place));
        lName[r] = &cell(page, indexed("lName", r), kNameColumn, top, false);
        lProc[r] = &cell(page, indexed("lProc", r), kProcColumn, top, false);
        // Read out one by one, a cell says which place and column it belongs to.
        const std::string placeWords = "Место " + std::to_string(place) + ", ";
        lName[r]->setValueName(placeWords + "имя");
        lProc[r]->setValueName(placeWords + "предсказано, %");
    }
}

void ChampionsWindow::Load() {
    const champions::FileResult read = records_.read(table_);
    if (read.outcome == champions::FileResult::Outcome::NoDirectory) {
        return;
    }
    if (reportFailure(read)) {
        // An empty table must never be saved over the real one: the window stays shut.
        Unload();
        return;
    }
    showTable();
    if (program_.mod.viewOnly) {
        setAccessibleDescription(tabReading());
        return;
    }
    const MainWindow& frmMain = program_.frmMain();
    const std::string result = frmMain.counters().percentage;
    // The prompt, or this window, takes the focus from the main window at once, and a reader
    // breaks off what it was saying then: the last guess and the result are said again
    // first thing in the window that comes next.
    const std::string told =
        frmMain.lastTold() + " " +
        game::spokenSeriesEnd(result, champions::placeOfResult(table_, program_.mod.limit, result,
                                                               frmMain.numberFormat()));
    const auto prompt = [&told](const std::string& text, const std::string& title) {
        return forms::inputBox(text, title, told);
    };
    const int tab =
        champions::rankResult(table_, program_.mod.limit, result, frmMain.numberFormat(), prompt);
    showTable();
    SSTab1->setTab(tab);
    // A result that does not enter the table asks nothing: this window says it too.
    setAccessibleDescription(told + " " + tabReading());
}

void ChampionsWindow::showTable() {
    for (int r = 0; r < champions::kRows; ++r) {
        lName[r]->setCaption(table_[r].name);
        lProc[r]->setCaption(table_[r].proc);
    }
}

bool ChampionsWindow::reportFailure(const champions::FileResult& result) {
    if (result.outcome != champions::FileResult::Outcome::Failed) {
        return false;
    }
    forms::msgBox(result.error, forms::vbExclamation, "Цветогад");
    return true;
}

void ChampionsWindow::cmdOK_Click() {
    const champions::FileResult written = records_.write(table_);
    if (written.outcome == champions::FileResult::Outcome::NoDirectory) {
        return;
    }
    if (reportFailure(written)) {
        // The ranking stays on screen: the player may free the file and try again.
        return;
    }
    if (!program_.mod.viewOnly) {
        program_.frmMain().startSeries();
    }
    Unload();
}
