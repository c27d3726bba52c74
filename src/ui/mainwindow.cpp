#include "mainwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

#include "aboutwindow.h"
#include "championswindow.h"
#include "forms/application.h"
#include "forms/keys.h"
#include "forms/twips.h"
#include "forms/vbcolour.h"
#include "forms/vbfont.h"
#include "program.h"
#include "setupdialog.h"

namespace {

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kNeutral = forms::kSystemColour + 0;  // scroll bar grey
// The square's colours in words, for a screen reader.
constexpr const char* kRedWord = "красный";
constexpr const char* kBlackWord = "чёрный";
constexpr const char* kNeutralWord = "серый";
constexpr std::uint32_t kActiveBorder = forms::kSystemColour + 10;   // the window's background
constexpr std::uint32_t kHighlightText = forms::kSystemColour + 14;  // the counters' background

constexpr int kDesignInterval = 3000;  // ms: the display time at every start

// The square answers presses a little inside its left, right and top edges and a
// little below its bottom edge; all four bounds are strict.
bool insideGuessRegion(int x, int y) {
    return x > 2415 && y > 420 && x < 6960 && y < 4965;
}

}  // namespace

MainWindow::MainWindow(Program& program)
    : series(*this, program.mod, forms::systemNumberFormat()), program_(program) {
    setObjectName("frmMain");
    setWindowTitle("Цветогад");
    // Sizable, with a minimise button and a close box but no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);

    client_ = new forms::Surface(this, kActiveBorder);
    client_->setObjectName("client");
    setCentralWidget(client_);
    buildMenus();
    buildControls();
    connectHandlers();
    resize(forms::px(9360), forms::px(6945) + menuBar()->sizeHint().height());
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&Файл");
    file->setObjectName("File");
    New = new forms::MenuItem(file, "New", "&Сначала");
    Chemp = new forms::MenuItem(file, "Chemp", "Чемпионы");
    Exit = new forms::MenuItem(file, "Exit", "Вы&ход");

    QMenu* options = menuBar()->addMenu("&Опции");
    options->setObjectName("Options");
    setup = new forms::MenuItem(options, "setup", "&Настройки");
    QMenu* mode = options->addMenu("&Режим");
    mode->setObjectName("mode");
    Future = new forms::MenuItem(mode, "Future", "Будущее", true);
    Now = new forms::MenuItem(mode, "Now", "Настоящие", true);

    QMenu* spravka = menuBar()->addMenu("&?");
    spravka->setObjectName("Spravka");
    About = new forms::MenuItem(spravka, "About", "&О программе");
    Help = new forms::MenuItem(spravka, "Help", "Помощь");
}

void MainWindow::buildControls() {
    using forms::Label;
    using forms::twipRect;
    using forms::vbFont;

    Timer1 = new forms::IntervalTimer(this, "Timer1", kDesignInterval);

    // Created from the bottom of the stack up: a later sibling is drawn on top.
    squ = new forms::Shape(client_, "squ");
    squ->setGeometry(twipRect(2400, 360, 4575, 4575));
    squ->setBorderColor(kActiveBorder);
    squ->setFillColor(kNeutral, kNeutralWord);
    squ->setAccessibleName("Квадрат");

    const auto colourWord = [this](const char* name, const QString& caption, std::uint32_t colour,
                                   QRect place) {
        auto* word = new Label(client_, name);
        word->setGeometry(place);
        word->setFont(vbFont("MS Sans Serif", 18, true));
        QPalette palette = word->palette();
        palette.setColor(QPalette::WindowText, forms::vbColour(colour));
        word->setPalette(palette);
        word->setCaption(caption);
        word->setAutoSize(true);
        return word;
    };
    lRed = colourWord("lRed", "КРАСНЫЙ", kRed, twipRect(240, 2475, 1890, 435));
    lBlack = colourWord("lBlack", "ЧЁРНЫЙ", kBlack, twipRect(7350, 2475, 1650, 435));

    const auto caption = [this](const char* name, const QString& text, QRect place) {
        auto* label = new Label(client_, name);
        label->setGeometry(place);
        label->setFont(vbFont("Times New Roman", 11.25));
        label->setCaption(text);
        label->setAutoSize(true);
        return label;
    };
    Label1 = caption("Label1", "Общее количество попыток", twipRect(480, 5280, 2625, 255));
    Label2 = caption("Label2", "Количество верных попыток", twipRect(480, 5880, 2685, 255));
    Label3 = caption("Label3", "Процент предсказывания", twipRect(480, 6480, 2370, 255));

    const auto counter = [this](const char* name, QRect place) {
        auto* label = new Label(client_, name);
        label->setGeometry(place);
        label->setFont(vbFont("Times New Roman", 11.25));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, forms::vbColour(kHighlightText));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        return label;
    };
    lAll = counter("lAll", twipRect(3600, 5280, 1215, 255));
    lTrue = counter("lTrue", twipRect(3600, 5880, 1215, 255));
    lProc = counter("lProc", twipRect(3600, 6480, 1215, 255));
    // Read out, each number is named by the caption beside it.
    forms::nameValueLabel(*lAll, Label1->caption());
    forms::nameValueLabel(*lTrue, Label2->caption());
    forms::nameValueLabel(*lProc, Label3->caption());

    // The outline drawn over the coloured square.
    Shape1 = new forms::Shape(client_, "Shape1");
    Shape1->setGeometry(twipRect(2400, 360, 4575, 4575));
    Shape1->setBorderColor(kBlack);
}

void MainWindow::connectHandlers() {
    connect(client_, &forms::Surface::MouseDown, this, &MainWindow::Form_MouseDown);
    connect(lRed, &forms::Label::Click, this, [this] { series.guessRed(); });
    connect(lBlack, &forms::Label::Click, this, [this] { series.guessBlack(); });
    connect(Timer1, &forms::IntervalTimer::Timer, this, [this] { series.endOfDisplay(); });

    connect(New, &forms::MenuItem::Click, this, [this] { series.startSeries(); });
    connect(Chemp, &forms::MenuItem::Click, this, [this] { program_.frmChamp.showModal(); });
    connect(Exit, &forms::MenuItem::Click, this, [this] { close(); });
    connect(setup, &forms::MenuItem::Click, this, [this] { program_.frmSetup.showModal(); });
    connect(Future, &forms::MenuItem::Click, this, [this] { series.selectFuture(); });
    connect(Now, &forms::MenuItem::Click, this, [this] { series.selectPresent(); });
    connect(About, &forms::MenuItem::Click, this, [this] { program_.frmAbout.showModal(); });
    // Help has no action.
}

void MainWindow::Load() {
    series.startUp();
    // Reaching the settings dialog's option creates that dialog, hidden.
    program_.frmSetup().op0->setValue(true);
}

void MainWindow::showCentred() {
    forms::centreOnScreen(*this);
    show();
    setFocus();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    Form_KeyDown(forms::virtualKeyCode(*event));
    event->accept();
}

void MainWindow::Form_KeyDown(int keyCode) {
    if (keyCode == forms::vbKey1) {
        series.guessRed();
    }
    if (keyCode == forms::vbKey0) {
        series.guessBlack();
    }
}

void MainWindow::Form_MouseDown(int button, int x, int y) {
    if (!insideGuessRegion(x, y)) {
        return;
    }
    if (button == forms::vbLeftButton) {
        series.guessRed();
    } else if (button == forms::vbRightButton) {
        series.guessBlack();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Ending the program takes every other window with it; nothing is asked or saved.
    program_.unloadSecondaryWindows();
    event->accept();
}

void MainWindow::paintSquare(game::SquareColour colour) {
    switch (colour) {
        case game::SquareColour::Red:
            squ->setFillColor(kRed, kRedWord);
            break;
        case game::SquareColour::Black:
            squ->setFillColor(kBlack, kBlackWord);
            break;
        case game::SquareColour::Neutral:
            squ->setFillColor(kNeutral, kNeutralWord);
            break;
    }
}

void MainWindow::showTotal(const std::string& text) {
    lAll->setCaption(QString::fromStdString(text));
}
void MainWindow::showCorrect(const std::string& text) {
    lTrue->setCaption(QString::fromStdString(text));
}
void MainWindow::showPercentage(const std::string& text) {
    lProc->setCaption(QString::fromStdString(text));
}

void MainWindow::armDisplayTimer() {
    Timer1->setEnabled(true);
}
void MainWindow::disarmDisplayTimer() {
    Timer1->setEnabled(false);
}
bool MainWindow::displayArmed() const {
    return Timer1->Enabled();
}
std::int32_t MainWindow::displayTime() const {
    return Timer1->Interval();
}

void MainWindow::openChampionsModal() {
    program_.frmChamp.showModal();
}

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
