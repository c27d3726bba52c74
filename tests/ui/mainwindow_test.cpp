// The main window: its state after start-up, the keys, presses and clicks that are
// guesses, the menus, the display timer, resizing and closing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "forms/twips.h"
#include "forms/vbcolour.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "setupdialog.h"

namespace {

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kNeutral = forms::kSystemColour + 0;

enum class Named { Nothing, Red, Black };

const char* nameOf(Named named) {
    switch (named) {
        case Named::Red:
            return "red";
        case Named::Black:
            return "black";
        default:
            return "nothing";
    }
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        frmMain();
    }

    MainWindow& frmMain() { return program.frmMain(); }
    int total() { return frmMain().lAll->caption().toInt(); }
    int correct() { return frmMain().lTrue->caption().toInt(); }

    // What one action guessed, read off the window: the total tells whether a guess
    // was counted, and the colour shown with the correct count tells which colour the
    // guess named.
    Named guessed(const std::function<void()>& action) {
        const int totalBefore = total();
        const int correctBefore = correct();
        action();
        if (total() == totalBefore) {
            EXPECT_EQ(correct(), correctBefore);
            return Named::Nothing;
        }
        EXPECT_EQ(total(), totalBefore + 1) << "one action, one guess";
        const auto shown = frmMain().squ->fillColor();
        EXPECT_TRUE(shown == kRed || shown == kBlack);
        const bool hit = correct() == correctBefore + 1;
        const bool redShown = shown == kRed;
        return hit == redShown ? Named::Red : Named::Black;
    }

    void showWindow() {
        program.start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    }
    // A point of the client area in the window's own coordinates, for presses routed
    // by the toolkit to whatever control lies there.
    QPoint inWindow(QPoint client) { return frmMain().client()->mapTo(&frmMain(), client); }

    QTemporaryDir dir;
    Program program{ProgramOptions{[this] { return dir.path().toStdString(); }}};
};

TEST_F(MainWindowTest, StateRightAfterStartUp) {
    MainWindow& w = frmMain();
    EXPECT_EQ(w.objectName(), "frmMain");
    EXPECT_EQ(w.windowTitle(), "Цветогад");
    EXPECT_EQ(w.lAll->caption(), "0");
    EXPECT_EQ(w.lTrue->caption(), "0");
    EXPECT_EQ(w.lProc->caption(), "0");
    EXPECT_EQ(w.squ->fillColor(), kNeutral);
    EXPECT_TRUE(w.Future->Checked());
    EXPECT_FALSE(w.Now->Checked());
    EXPECT_TRUE(w.Future->action()->isChecked());
    EXPECT_FALSE(w.Now->action()->isChecked());
    EXPECT_FALSE(w.series.sost());
    EXPECT_EQ(program.mod.limit, 0);
    EXPECT_TRUE(program.mod.viewOnly);
    EXPECT_FALSE(w.Timer1->Enabled());
    EXPECT_EQ(w.Timer1->Interval(), 3000);

    // The settings dialog exists from start-up on, hidden, "Неограниченное" selected.
    ASSERT_TRUE(program.frmSetup.loaded());
    SetupDialog& setup = program.frmSetup();
    EXPECT_FALSE(setup.isVisible());
    EXPECT_TRUE(setup.op0->Value());
    for (auto* other : {setup.op20, setup.op50, setup.op100, setup.op200, setup.op500}) {
        EXPECT_FALSE(other->Value()) << other->objectName().toStdString();
    }
    EXPECT_EQ(setup.txtTime->Text(), "3");
}

TEST_F(MainWindowTest, ShownCentredWithTheClientAreaOfTheLayout) {
    showWindow();
    MainWindow& w = frmMain();
    EXPECT_EQ(w.client()->size(), forms::twipSize(9360, 6945));
    const QRect screen = w.screen()->availableGeometry();
    EXPECT_LE(std::abs(w.geometry().center().x() - screen.center().x()), 1);
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowTest, SquareIsNeutralWithABlackOutline) {
    MainWindow& w = frmMain();
    const QImage shot = w.client()->grab().toImage();
    const QRect square = forms::twipRect(2400, 360, 4575, 4575);
    EXPECT_EQ(shot.pixelColor(square.center()), QColor(200, 200, 200));
    EXPECT_EQ(shot.pixelColor(square.left(), square.center().y()), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(square.center().x(), square.bottom()), QColor(Qt::black));
    // Around it, the window's own background: the active border colour.
    EXPECT_EQ(shot.pixelColor(square.left() - 3, square.top() - 3), QColor(180, 180, 180));
}

TEST_F(MainWindowTest, ControlsSitWhereTheLayoutPutsThem) {
    MainWindow& w = frmMain();
    EXPECT_EQ(w.squ->geometry(), forms::twipRect(2400, 360, 4575, 4575));
    EXPECT_EQ(w.Shape1->geometry(), forms::twipRect(2400, 360, 4575, 4575));
    EXPECT_EQ(w.lAll->geometry(), forms::twipRect(3600, 5280, 1215, 255));
    EXPECT_EQ(w.lTrue->geometry(), forms::twipRect(3600, 5880, 1215, 255));
    EXPECT_EQ(w.lProc->geometry(), forms::twipRect(3600, 6480, 1215, 255));
    EXPECT_EQ(w.lRed->pos(), forms::twipRect(240, 2475, 0, 0).topLeft());
    EXPECT_EQ(w.lBlack->pos(), forms::twipRect(7350, 2475, 0, 0).topLeft());
    EXPECT_EQ(w.lRed->caption(), "КРАСНЫЙ");
    EXPECT_EQ(w.lBlack->caption(), "ЧЁРНЫЙ");
    // The outline lies over the coloured square.
    const QObjectList& stack = w.client()->children();
    EXPECT_GT(stack.indexOf(w.Shape1), stack.indexOf(w.squ));
}

// Keys

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Named expected;
};

const KeyCase kKeys[] = {
    {"One", Qt::Key_1, Qt::NoModifier, Named::Red},
    {"ShiftOne", Qt::Key_Exclam, Qt::ShiftModifier, Named::Red},
    {"CtrlOne", Qt::Key_1, Qt::ControlModifier, Named::Red},
    {"AltOne", Qt::Key_1, Qt::AltModifier, Named::Red},
    {"Zero", Qt::Key_0, Qt::NoModifier, Named::Black},
    {"ShiftZero", Qt::Key_ParenRight, Qt::ShiftModifier, Named::Black},
    {"KeypadOne", Qt::Key_1, Qt::KeypadModifier, Named::Nothing},
    {"KeypadZero", Qt::Key_0, Qt::KeypadModifier, Named::Nothing},
    {"Two", Qt::Key_2, Qt::NoModifier, Named::Nothing},
    {"LetterR", Qt::Key_R, Qt::NoModifier, Named::Nothing},
    {"Space", Qt::Key_Space, Qt::NoModifier, Named::Nothing},
    {"Enter", Qt::Key_Return, Qt::NoModifier, Named::Nothing},
};

class MainWindowKeys : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainWindowKeys, MapByThePhysicalKey) {
    const KeyCase& c = GetParam();
    // The second press falls in the display period, where Future mode takes it too.
    for (int press = 0; press < 2; ++press) {
        const Named named = guessed([&] { QTest::keyClick(&frmMain(), c.key, c.modifiers); });
        EXPECT_EQ(named, c.expected) << "press " << press << ": " << nameOf(named);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

void holdKey(QWidget& window, Qt::Key key, const QString& text, int repeats) {
    for (int i = 0; i <= repeats; ++i) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text, /*autorep=*/i > 0);
        QApplication::sendEvent(&window, &down);
    }
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&window, &up);
}

TEST_F(MainWindowTest, EveryAutoRepeatedKeyDownIsAGuessInFutureMode) {
    holdKey(frmMain(), Qt::Key_1, "1", 4);
    EXPECT_EQ(frmMain().lAll->caption(), "5");
    holdKey(frmMain(), Qt::Key_0, "0", 2);
    EXPECT_EQ(frmMain().lAll->caption(), "8");
}

TEST_F(MainWindowTest, HeldKeyInPresentModeCountsOnceUntilTheDisplayEnds) {
    frmMain().Now->action()->trigger();
    holdKey(frmMain(), Qt::Key_1, "1", 4);
    EXPECT_EQ(frmMain().lAll->caption(), "1");
}

// A display time of 0 never ends the period: each guess ends the showing before it counts.
TEST_F(MainWindowTest, WithNoDisplayTimeEveryKeyDownInPresentModeCounts) {
    frmMain().Timer1->setInterval(0);
    frmMain().Now->action()->trigger();
    holdKey(frmMain(), Qt::Key_1, "1", 4);
    EXPECT_EQ(frmMain().lAll->caption(), "5");
    EXPECT_NE(frmMain().squ->fillColor(), kNeutral);
    EXPECT_TRUE(frmMain().Timer1->Enabled());
}

// Mouse

struct PressCase {
    const char* name;
    QPoint pixel;  // in the client area
    Qt::MouseButton button;
    Named expected;
};

// Pixel x 161 is 2415 twips, on the left bound; 464 is 6960, on the right bound;
// y 28 is 420 on the top bound, y 330 is 4950, below the square's lower edge at 4935,
// and y 331 is 4965 on the bottom bound.
const PressCase kPresses[] = {
    {"LeftBound", {161, 150}, Qt::LeftButton, Named::Nothing},
    {"JustInsideLeft", {162, 150}, Qt::LeftButton, Named::Red},
    {"RightBound", {464, 150}, Qt::LeftButton, Named::Nothing},
    {"JustInsideRight", {463, 150}, Qt::LeftButton, Named::Red},
    {"TopBound", {300, 28}, Qt::LeftButton, Named::Nothing},
    {"JustInsideTop", {300, 29}, Qt::LeftButton, Named::Red},
    {"BelowTheSquaresEdge", {162, 330}, Qt::LeftButton, Named::Red},
    {"BottomBound", {300, 331}, Qt::LeftButton, Named::Nothing},
    {"RightButton", {300, 150}, Qt::RightButton, Named::Black},
    {"RightButtonOnTheBound", {161, 150}, Qt::RightButton, Named::Nothing},
    {"MiddleButton", {300, 150}, Qt::MiddleButton, Named::Nothing},
    {"OutsideTheSquare", {30, 400}, Qt::LeftButton, Named::Nothing},
};

class MainWindowPresses : public MainWindowTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MainWindowPresses, GuessOnlyInsideTheStrictBounds) {
    const PressCase& c = GetParam();
    for (int press = 0; press < 2; ++press) {
        const Named named = guessed([&] {
            QTest::mousePress(frmMain().client(), c.button, {}, c.pixel);
            QTest::mouseRelease(frmMain().client(), c.button, {}, c.pixel);
        });
        EXPECT_EQ(named, c.expected) << "press " << press << ": " << nameOf(named);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, MainWindowPresses, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, PressOnTheSquarePassesThroughTheShapes) {
    showWindow();
    MainWindow& w = frmMain();
    const QPoint centre = forms::twipRect(2400, 360, 4575, 4575).center();
    EXPECT_EQ(w.client()->childAt(centre), nullptr);
    for (auto [button, expected] :
         {std::pair{Qt::LeftButton, Named::Red}, std::pair{Qt::RightButton, Named::Black},
          std::pair{Qt::LeftButton, Named::Red}}) {
        const Named named = guessed([&] {
            QTest::mousePress(w.windowHandle(), button, {}, inWindow(centre));
            QTest::mouseRelease(w.windowHandle(), button, {}, inWindow(centre));
        });
        EXPECT_EQ(named, expected) << nameOf(named);
    }
}

TEST_F(MainWindowTest, ClicksOnTheColourWordsAreGuessesWhereverTheyFall) {
    showWindow();
    MainWindow& w = frmMain();
    for (int round = 0; round < 3; ++round) {
        for (auto [word, expected] :
             {std::pair{w.lRed, Named::Red}, std::pair{w.lBlack, Named::Black}}) {
            const QRect place = word->geometry();
            for (QPoint at : {place.center(), place.topLeft() + QPoint(1, 1),
                              place.bottomRight() - QPoint(1, 1)}) {
                const Named named = guessed(
                    [&] { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, inWindow(at)); });
                EXPECT_EQ(named, expected)
                    << word->objectName().toStdString() << " " << nameOf(named);
            }
        }
    }
}

TEST_F(MainWindowTest, CountersAreNoGuesses) {
    showWindow();
    MainWindow& w = frmMain();
    for (forms::Label* label : {w.lAll, w.lTrue, w.lProc, w.Label1, w.Label2, w.Label3}) {
        const QPoint at = label->geometry().center();
        EXPECT_EQ(
            guessed([&] { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, inWindow(at)); }),
            Named::Nothing)
            << label->objectName().toStdString();
    }
}

// Present mode reveals the colour drawn beforehand.
TEST_F(MainWindowTest, PresentModeGuessRevealsTheColourDrawnBefore) {
    MainWindow& w = frmMain();
    w.Now->action()->trigger();
    const std::int16_t cvet = w.series.cvet();
    QTest::keyClick(&w, Qt::Key_1);
    EXPECT_EQ(w.squ->fillColor(), cvet == 0 ? kRed : kBlack);
    EXPECT_EQ(w.lTrue->caption(), cvet == 0 ? "1" : "0");
    EXPECT_EQ(w.lAll->caption(), "1");
    EXPECT_TRUE(w.Timer1->Enabled());

    // While the colour shows, guesses are ignored; when the period ends, the next counts.
    QTest::keyClick(&w, Qt::Key_0);
    EXPECT_EQ(w.lAll->caption(), "1");
    w.Timer1->setInterval(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Timer1->Enabled(); }, 5000));
    EXPECT_EQ(w.squ->fillColor(), kNeutral);
    const std::int16_t next = w.series.cvet();
    QTest::keyClick(&w, Qt::Key_0);
    EXPECT_EQ(w.lAll->caption(), "2");
    EXPECT_EQ(w.squ->fillColor(), next == 0 ? kRed : kBlack);
}

// Menus

TEST_F(MainWindowTest, MenusCarryTheirCaptions) {
    MainWindow& w = frmMain();
    const std::pair<forms::MenuItem*, const char*> items[] = {
        {w.New, "&Сначала"},       {w.Chemp, "Чемпионы"}, {w.Exit, "Вы&ход"},
        {w.setup, "&Настройки"},   {w.Future, "Будущее"}, {w.Now, "Настоящие"},
        {w.About, "&О программе"}, {w.Help, "Помощь"},
    };
    for (const auto& [item, caption] : items) {
        EXPECT_EQ(item->action()->text(), QString::fromUtf8(caption));
        EXPECT_TRUE(item->action()->shortcut().isEmpty());
    }
    QStringList bar;
    for (QAction* action : w.menuBar()->actions()) {
        bar << action->text();
    }
    EXPECT_EQ(bar, (QStringList{"&Файл", "&Опции", "&?"}));
}

TEST_F(MainWindowTest, NewDuringADisplayPeriodEndsItAtOnce) {
    MainWindow& w = frmMain();
    QTest::keyClick(&w, Qt::Key_1);
    QTest::keyClick(&w, Qt::Key_0);
    ASSERT_TRUE(w.Timer1->Enabled());
    ASSERT_NE(w.squ->fillColor(), kNeutral);

    w.New->action()->trigger();
    EXPECT_EQ(w.squ->fillColor(), kNeutral);
    EXPECT_FALSE(w.Timer1->Enabled());
    EXPECT_EQ(w.lAll->caption(), "0");
    EXPECT_EQ(w.lTrue->caption(), "0");
    EXPECT_EQ(w.lProc->caption(), "0");
    EXPECT_TRUE(program.mod.viewOnly);
}

TEST_F(MainWindowTest, ModeItemsMoveTheCheckMark) {
    MainWindow& w = frmMain();
    QTest::keyClick(&w, Qt::Key_1);
    const auto square = w.squ->fillColor();
    const QString proc = w.lProc->caption();

    w.Future->action()->trigger();  // already in force
    EXPECT_TRUE(w.Future->action()->isChecked());
    EXPECT_FALSE(w.Now->action()->isChecked());
    EXPECT_FALSE(w.series.sost());

    w.Now->action()->trigger();
    EXPECT_TRUE(w.series.sost());
    EXPECT_TRUE(w.Now->Checked());
    EXPECT_FALSE(w.Future->Checked());
    w.Now->action()->trigger();  // already in force: nothing changes, not even the mark
    EXPECT_TRUE(w.Now->Checked());
    EXPECT_TRUE(w.Now->action()->isChecked());
    EXPECT_FALSE(w.Future->action()->isChecked());
    EXPECT_TRUE(w.series.sost());

    w.Future->action()->trigger();
    EXPECT_FALSE(w.series.sost());
    EXPECT_TRUE(w.Future->Checked());
    EXPECT_FALSE(w.Now->Checked());
    EXPECT_TRUE(w.Future->action()->isChecked());
    EXPECT_FALSE(w.Now->action()->isChecked());

    // A mode change starts no series and leaves the square and the counters alone.
    EXPECT_EQ(w.lAll->caption(), "1");
    EXPECT_EQ(w.lProc->caption(), proc);
    EXPECT_EQ(w.squ->fillColor(), square);
    EXPECT_TRUE(w.Timer1->Enabled());
}

TEST_F(MainWindowTest, HelpDoesNothing) {
    MainWindow& w = frmMain();
    QTest::keyClick(&w, Qt::Key_1);
    const QString all = w.lAll->caption(), right = w.lTrue->caption(), proc = w.lProc->caption();
    const auto square = w.squ->fillColor();
    uitest::ModalAnswers answers(2000);  // closes and reports a window that Help might open

    w.Help->action()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w.lAll->caption(), all);
    EXPECT_EQ(w.lTrue->caption(), right);
    EXPECT_EQ(w.lProc->caption(), proc);
    EXPECT_EQ(w.squ->fillColor(), square);
    EXPECT_TRUE(w.Timer1->Enabled());
    EXPECT_FALSE(w.series.sost());
    EXPECT_TRUE(w.Future->Checked());
}

TEST_F(MainWindowTest, SetupOpensTheHiddenDialogModallyAsStartUpLeftIt) {
    uitest::ModalAnswers answers;
    SetupDialog* hidden = &program.frmSetup();
    bool sameDialog = false, op0 = false, visible = false;
    answers.when("frmSetup", [&](QWidget& window) {
        auto& dialog = static_cast<SetupDialog&>(window);
        sameDialog = &dialog == hidden;
        op0 = dialog.op0->Value();
        visible = dialog.isVisible();
        dialog.cmdCancel->click();
    });
    frmMain().setup->action()->trigger();
    EXPECT_TRUE(sameDialog);
    EXPECT_TRUE(op0);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(program.frmSetup.loaded());
}

TEST_F(MainWindowTest, DisplayEndsWhileTheSettingsDialogIsOpen) {
    MainWindow& w = frmMain();
    w.Timer1->setInterval(30);
    QTest::keyClick(&w, Qt::Key_1);
    ASSERT_NE(w.squ->fillColor(), kNeutral);
    uitest::ModalAnswers answers;
    bool endedWhileOpen = false;
    answers.when("frmSetup", [&](QWidget& window) {
        endedWhileOpen = QTest::qWaitFor([&] { return w.squ->fillColor() == kNeutral; }, 3000);
        static_cast<SetupDialog&>(window).cmdCancel->click();
    });
    program.frmSetup.showModal();
    EXPECT_TRUE(endedWhileOpen);
    EXPECT_FALSE(w.Timer1->Enabled());
}

// Resizing and closing

TEST_F(MainWindowTest, ResizingMovesNoControlAndKeepsTheMouseRegion) {
    showWindow();
    MainWindow& w = frmMain();
    std::vector<std::pair<QWidget*, QRect>> before;
    for (QWidget* control : w.client()->findChildren<QWidget*>()) {
        before.emplace_back(control, control->geometry());
    }
    ASSERT_GE(before.size(), 10u);

    for (QSize size : {QSize(900, 700), QSize(300, 200), QSize(700, 560)}) {
        w.resize(size);
        QApplication::processEvents();
        for (const auto& [control, place] : before) {
            EXPECT_EQ(control->geometry(), place) << control->objectName().toStdString();
        }
    }
    EXPECT_EQ(guessed([&] {
                  QTest::mousePress(w.client(), Qt::LeftButton, {}, {161, 150});
              }),
              Named::Nothing);
    EXPECT_EQ(guessed([&] {
                  QTest::mousePress(w.client(), Qt::LeftButton, {}, {162, 150});
              }),
              Named::Red);
}

TEST_F(MainWindowTest, ClosingUnloadsTheHiddenSettingsDialog) {
    showWindow();
    ASSERT_TRUE(program.frmSetup.loaded());
    QPointer<SetupDialog> setup = &program.frmSetup();
    frmMain().close();
    EXPECT_FALSE(program.frmSetup.loaded());
    EXPECT_TRUE(setup.isNull());
    EXPECT_FALSE(frmMain().isVisible());
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndTheSettingsDialog) {
    showWindow();
    frmMain().Exit->action()->trigger();
    EXPECT_FALSE(frmMain().isVisible());
    EXPECT_FALSE(program.frmSetup.loaded());
}

// When the session ends, the toolkit closes every window: the open modal one first, then
// the main window, which takes the other windows with it while the modal showing is still
// on the stack. (The sanitized build catches any use of the destroyed window.)
TEST_F(MainWindowTest, EndingTheSessionDuringAModalWindowEndsEveryWindowCleanly) {
    showWindow();
    QTimer::singleShot(50, [] { QApplication::closeAllWindows(); });
    frmMain().About->action()->trigger();
    EXPECT_FALSE(program.frmAbout.loaded());
    EXPECT_FALSE(program.frmSetup.loaded());
    EXPECT_FALSE(frmMain().isVisible());
}

}  // namespace
