#include "championswindow.h"

#include "forms/dialogs.h"
#include "forms/label.h"
#include "forms/twips.h"
#include "forms/vbcolour.h"
#include "forms/vbfont.h"
#include "mainwindow.h"
#include "program.h"
#include "ranking.h"

namespace {

using champions::kRowsPerTab;

constexpr std::uint32_t kMenuColour = forms::kSystemColour + 4;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr int kCellHeight = 255;
constexpr int kHeaderTop = 330;

// The heights of places 1 to 10: the first tab's rows were laid out a few twips
// apart from the others'.
constexpr int kPlaceTopFirstTab[kRowsPerTab] = {570,  836,  1102, 1368, 1634,
                                                1900, 2166, 2432, 2698, 2970};
constexpr int kPlaceTopOtherTabs[kRowsPerTab] = {570,  840,  1095, 1365, 1635,
                                                 1905, 2160, 2430, 2700, 2970};
// The place number of place 6 sits a little lower than its row on every tab.
constexpr int kPlaceSixNumberTop = 1920;

struct Column {
    int left;
    int width;
    Qt::Alignment alignment;
};
constexpr Column kNumColumn{30, 375, Qt::AlignRight};
constexpr Column kNameColumn{390, 2940, Qt::AlignLeft};
constexpr Column kProcColumn{3300, 1335, Qt::AlignHCenter};
constexpr Column kNameHeader{390, 2940, Qt::AlignRight};
constexpr Column kProcHeader{3330, 1305, Qt::AlignRight};

QLabel* cell(QWidget* page, const QString& name, const Column& column, int top, bool header) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(forms::twipRect(column.left, top, column.width, kCellHeight));
    label->setAlignment(column.alignment | Qt::AlignVCenter);
    label->setFont(forms::vbFont("MS Sans Serif", 8.25));
    label->setFrameStyle(QFrame::Panel | (header ? QFrame::Raised : QFrame::Sunken));
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, forms::vbColour(header ? kMenuColour : kWhite));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

}  // namespace

ChampionsWindow::ChampionsWindow(Program& program)
    : forms::Form("frmChamp", "Чемпионы", QSize(4680, 3795)),
      program_(program),
      records_(program.options.currentDirectory
                   ? champions::RecordsFile(program.options.currentDirectory)
                   : champions::RecordsFile()) {
    SSTab1 = new forms::TabControl(this, "SSTab1", {"20", "50", "100", "200", "500"});
    SSTab1->setGeometry(forms::twipRect(0, 0, 4695, 3795));
    for (int tab = 0; tab < champions::kTabs; ++tab) {
        buildTab(tab);
    }

    // In front of the tab control, so it is there on every tab.
    cmdOK = new QPushButton("Хорошо", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(forms::twipRect(3360, 3330, 1215, 375));
    cmdOK->raise();
    setDefaultButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &ChampionsWindow::cmdOK_Click);
}

void ChampionsWindow::buildTab(int tab) {
    QWidget* page = SSTab1->page(tab);
    Label1[tab] = cell(page, QStringLiteral("Label1_%1").arg(tab), kNumColumn, kHeaderTop, true);
    Label1[tab]->setText("№");
    Label2[tab] = cell(page, QStringLiteral("Label2_%1").arg(tab), kNameHeader, kHeaderTop, true);
    Label2[tab]->setText("Имя");
    Label3[tab] = cell(page, QStringLiteral("Label3_%1").arg(tab), kProcHeader, kHeaderTop, true);
    Label3[tab]->setText("Предсказано, %");

    const int* tops = tab == 0 ? kPlaceTopFirstTab : kPlaceTopOtherTabs;
    for (int place = 1; place <= kRowsPerTab; ++place) {
        const int r = tab * kRowsPerTab + place - 1;
        const int top = tops[place - 1];
        const int numberTop = place == 6 ? kPlaceSixNumberTop : top;
        lNum[r] = cell(page, QStringLiteral("lNum_%1").arg(r), kNumColumn, numberTop, false);
        lNum[r]->setText(QString::number(place));
        lName[r] = cell(page, QStringLiteral("lName_%1").arg(r), kNameColumn, top, false);
        lProc[r] = cell(page, QStringLiteral("lProc_%1").arg(r), kProcColumn, top, false);
        // Read out one by one, a cell says which place and column it belongs to.
        const QString placeWords = QStringLiteral("Место %1, ").arg(place);
        forms::nameValueLabel(*lName[r], placeWords + "имя");
        forms::nameValueLabel(*lProc[r], placeWords + "предсказано, %");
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
        return;
    }
    MainWindow& frmMain = program_.frmMain();
    const auto namePrompt = [](const std::string& prompt, const std::string& title) {
        return forms::inputBox(QString::fromStdString(prompt), QString::fromStdString(title))
            .toStdString();
    };
    const int tab =
        champions::rankResult(table_, program_.mod.limit, frmMain.series.percentageText(),
                              frmMain.series.format(), namePrompt);
    showTable();
    SSTab1->setTab(tab);
}

void ChampionsWindow::showTable() {
    for (int r = 0; r < champions::kRows; ++r) {
        forms::setValueText(*lName[r], QString::fromStdString(table_[r].name));
        forms::setValueText(*lProc[r], QString::fromStdString(table_[r].proc));
    }
}

bool ChampionsWindow::reportFailure(const champions::FileResult& result) {
    if (result.outcome != champions::FileResult::Outcome::Failed) {
        return false;
    }
    forms::msgBox(QString::fromStdString(result.error), forms::vbExclamation, "Цветогад");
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
