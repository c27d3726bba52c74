#include "mainwindow.h"

#include "aboutwindow.h"
#include "championswindow.h"
#include "diarywindow.h"
#include "filesmenu.h"
#include "forms/application.h"
#include "forms/keys.h"
#include "forms/playerfiles.h"
#include "helpwindow.h"
#include "program.h"
#include "setupdialog.h"

namespace {

using forms::Colour;
using forms::systemColour;

constexpr Colour kRed = forms::kRed;
constexpr Colour kBlack = forms::kBlack;
// The neutral square between showings: grey, the scroll bar's system colour.
constexpr Colour kNeutral = systemColour(forms::kScrollBar);
constexpr Colour kActiveBorder = systemColour(forms::kActiveBorder);    // the window's background
constexpr Colour kHighlightText = systemColour(forms::kHighlightText);  // the counters' ground

// The square's colours in words, for a screen reader.
constexpr const char* kRedWord = "красный";
constexpr const char* kBlackWord = "чёрный";
constexpr const char* kNeutralWord = "серый";

const forms::Font kCaptionFont{"Times New Roman", 11.25};
const forms::Font kColourWordFont{"MS Sans Serif", 18, true};

// The square answers presses a little inside its left, right and top edges and a little
// below its bottom edge; all four bounds are strict.
bool insideGuessRegion(int x, int y) {
    // The square spans 2400 to 6975 across and 360 to 4935 down. So x = 2415 misses and 2416
    // counts, while y = 4964 still counts although the square has ended. If the square is moved in
    // buildControls, these bounds must move with it.
    return x > 2415 && y > 420 && x < 6960 && y < 4965;
}

}  // namespace

// The series is given this window as its view while the control pointers are still unset and
// Timer1 is not yet constructed. A call to the view before buildMenus and buildControls have run
// would go through those pointers.
MainWindow::MainWindow(Program& program)
    : forms::Form("frmMain", "Цветогад", {9360, 6945},
                  forms::FormStyle{.border = forms::BorderStyle::Sizable,
                                   .minButton = true,
                                   .backColor = kActiveBorder}),
      series(*this, program.mod,
             game::NumberFormat{forms::Application::instance().decimalSeparator()}),
      program_(program) {
    // The series gets the diary's address. Program declares the diary before frmMain, so it is
    // destroyed after the window's holder and is still there for the entry made on unloading.
    series.setLog(&program.diary);
    forms::Application::instance().setMainWindow(*this);
    keyPreview = true;
    buildMenus();
    buildControls();
    // Comes last because the handlers are set on the menu items and labels made by the two calls
    // above.
    connectHandlers();
}

void MainWindow::buildMenus() {
    forms::Menu& file = addMenu("File", "&Файл");
    New = &file.addItem("New", "&Сначала");
    Chemp = &file.addItem("Chemp", "Чемпионы");
    Diary = &file.addItem("Diary", "&Дневник");
    // Where the game's files lie out of the player's reach, the player takes copies of them
    // and brings them back.
    if (forms::offersPlayerFiles()) {
        Download = &file.addItem("Download", "С&качать файлы");
        Upload = &file.addItem("Upload", "&Загрузить файлы…");
    }
    Exit = &file.addItem("Exit", "Вы&ход");

    forms::Menu& options = addMenu("Options", "&Опции");
    setup = &options.addItem("setup", "&Настройки");
    forms::Menu& mode = options.addSubmenu("mode", "&Режим");
    // Both carry a check mark in the design; start-up leaves only Future checked.
    Future = &mode.addItem("Future", "Будущее", true);
    Now = &mode.addItem("Now", "Настоящие", true);

    forms::Menu& spravka = addMenu("Spravka", "&?");
    About = &spravka.addItem("About", "&О программе");
    Help = &spravka.addItem("Help", "Помощь");
}

// Made from the bottom of the stack up: each control lies over those made before it.
void MainWindow::buildControls() {
    using forms::Alignment;
    using forms::LabelBorder;
    using forms::LabelStyle;
    using forms::TwipRect;

    squ = &add<forms::Shape>("squ", TwipRect{2400, 360, 4575, 4575}, kActiveBorder);
    squ->setAccessibleName("Квадрат");
    paintSquare(game::SquareColour::Neutral);

    const auto colourWord = [](Colour colour) {
        return LabelStyle{.font = kColourWordFont,
                          .foreColor = colour,
                          .backColor = std::nullopt,
                          .autoSize = true};
    };
    lRed = &add<forms::Label>("lRed", TwipRect{240, 2475, 1890, 435}, colourWord(kRed));
    lRed->setCaption("КРАСНЫЙ");
    lBlack = &add<forms::Label>("lBlack", TwipRect{7350, 2475, 1650, 435}, colourWord(kBlack));
    lBlack->setCaption("ЧЁРНЫЙ");

    const LabelStyle caption{.font = kCaptionFont, .backColor = std::nullopt, .autoSize = true};
    Label1 = &add<forms::Label>("Label1", TwipRect{480, 5280, 2625, 255}, caption);
    Label1->setCaption("Общее количество попыток");
    Label2 = &add<forms::Label>("Label2", TwipRect{480, 5880, 2685, 255}, caption);
    Label2->setCaption("Количество верных попыток");
    Label3 = &add<forms::Label>("Label3", TwipRect{480, 6480, 2370, 255}, caption);
    Label3->setCaption("Процент предсказывания");

    const LabelStyle counter{.font = kCaptionFont,
                             .backColor = kHighlightText,
                             .alignment = Alignment::Right,
                             .border = LabelBorder::FixedSingle};
    lAll = &add<forms::Label>("lAll", TwipRect{3600, 5280, 1215, 255}, counter);
    lTrue = &add<forms::Label>("lTrue", TwipRect{3600, 5880, 1215, 255}, counter);
    lProc = &add<forms::Label>("lProc", TwipRect{3600, 6480, 1215, 255}, counter);
    // A reader reads each counter as the number it shows, so that a review of the window
    // reads each caption once and its number after it; what the number counts is the
    // counter's description, for a reader that meets the counter alone.
    lAll->setAccessibleDescription(Label1->Caption());
    lTrue->setAccessibleDescription(Label2->Caption());
    lProc->setAccessibleDescription(Label3->Caption());

    // The outline drawn over the coloured square.
    Shape1 = &add<forms::Shape>("Shape1", TwipRect{2400, 360, 4575, 4575}, kBlack);
}

void MainWindow::connectHandlers() {
    KeyDown = [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    MouseDown = [this](int button, int shift, int x, int y) {
        Form_MouseDown(button, shift, x, y);
    };
    lRed->Click = [this] { series.guessRed(); };
    lBlack->Click = [this] { series.guessBlack(); };
    Timer1.Timer = [this] { series.endOfDisplay(); };

    New->Click = [this] { series.startSeries(); };
    Chemp->Click = [this] { program_.frmChamp.showModal(); };
    Diary->Click = [this] { program_.frmDiary.showModal(); };
    if (Download) {
        Download->Click = [this] { givePlayerFiles(program_); };
        Upload->Click = [this] { takePlayerFiles(program_); };
    }
    Exit->Click = [this] { Unload(); };
    // However the program ends (Exit, the close box, the session closing every window),
    // the series in play goes into the diary.
    Unloading = [this] { series.endSeries(); };
    setup->Click = [this] { program_.frmSetup.showModal(); };
    Future->Click = [this] { series.selectFuture(); };
    Now->Click = [this] { series.selectPresent(); };
    About->Click = [this] { program_.frmAbout.showModal(); };
    Help->Click = [this] { program_.frmHelp.showModal(); };
}

void MainWindow::Load() {
    // Belongs in Load, not the constructor's initialisers: by now the controls, the menus and the
    // handlers are all in place for whatever the series shows through the view.
    series.startUp();
    // Reaching the settings dialog makes it, hidden.
    program_.frmSetup().selectUnlimited();
}

// Shift and the other modifiers are ignored, so a digit counts with or without them. Whether a
// guess is accepted at this moment is left to the series.
void MainWindow::Form_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode == forms::vbKey1) {
        series.guessRed();
    }
    if (keyCode == forms::vbKey0) {
        series.guessBlack();
    }
}

// The region is tested before the button, so a press outside does nothing. Inside it the left
// button means red and the right one black; other buttons are ignored.
void MainWindow::Form_MouseDown(int button, int /*shift*/, int x, int y) {
    if (!insideGuessRegion(x, y)) {
        return;
    }
    if (button == forms::vbLeftButton) {
        series.guessRed();
    } else if (button == forms::vbRightButton) {
        series.guessBlack();
    }
}

// Sets the fill and the spoken word in the same branch, so that the picture and the screen reader
// agree. There is no default branch: a colour added to the enumeration would leave the square as
// it was until it gets a case here.
void MainWindow::paintSquare(game::SquareColour colour) {
    switch (colour) {
        case game::SquareColour::Red:
            squ->setFillColor(kRed);
            squ->setAccessibleDescription(kRedWord);
            break;
        case game::SquareColour::Black:
            squ->setFillColor(kBlack);
            squ->setAccessibleDescription(kBlackWord);
            break;
        case game::SquareColour::Neutral:
            squ->setFillColor(kNeutral);
            squ->setAccessibleDescription(kNeutralWord);
            break;
    }
}

// The text arrives finished from the series. The caption is also where counters() finds it again,
// so any decoration added here would reach the help and champions windows too.
void MainWindow::showTotal(const std::string& text) {
    lAll->setCaption(text);
}
void MainWindow::showCorrect(const std::string& text) {
    lTrue->setCaption(text);
}
void MainWindow::showPercentage(const std::string& text) {
    lProc->setCaption(text);
}

// Starts the showing with whatever period Timer1 holds, 3000 milliseconds until setDisplayTime
// changes it.
void MainWindow::armDisplayTimer() {
    Timer1.setEnabled(true);
}
void MainWindow::disarmDisplayTimer() {
    Timer1.setEnabled(false);
}
// The timer's own enabled state is the answer; there is no separate flag to keep in step.
bool MainWindow::displayArmed() const {
    return Timer1.Enabled();
}
std::int32_t MainWindow::displayTime() const {
    return Timer1.Interval();
}
void MainWindow::setDisplayTime(std::int32_t milliseconds) {
    Timer1.setInterval(milliseconds);
}

MainWindow::Counters MainWindow::counters() const {
    // The texts fill the struct by position: total, correct, percentage. All three are strings, so
    // a changed order would still compile and show the wrong figures.
    return {lAll->Caption(), lTrue->Caption(), lProc->Caption()};
}

void MainWindow::openChampionsModal() {
    program_.frmChamp.showModal();
}

// Sets this one mark and leaves the other mode's alone. Keeping exactly one of the two checked is
// up to the caller, which must set both.
void MainWindow::setFutureChecked(bool checked) {
    Future->setChecked(checked);
}
bool MainWindow::futureChecked() const {
    return Future->Checked();
}
void MainWindow::setNowChecked(bool checked) {
    Now->setChecked(checked);
}
bool MainWindow::nowChecked() const {
    return Now->Checked();
}

// The window itself has the focus while the player guesses: a reader speaks its new
// description.
void MainWindow::announce(const std::string& text) {
    setAccessibleDescription(text);
}
