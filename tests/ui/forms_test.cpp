// The forms layer on its own: what the windows rely on from labels, text boxes,
// the display timer, keys, colours, measures, menu items, shapes and windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/intervaltimer.h"
#include "forms/keys.h"
#include "forms/label.h"
#include "forms/menuitem.h"
#include "forms/shape.h"
#include "forms/surface.h"
#include "forms/textbox.h"
#include "forms/twips.h"
#include "forms/vbcolour.h"
#include "forms/vbfont.h"
#include "modalanswer.h"

namespace {

// Label

TEST(Label, ChangeRunsInsideTheWriteThatChangesTheCaption) {
    QWidget parent;
    forms::Label label(&parent, "lAll");
    std::vector<QString> seen;
    QObject::connect(&label, &forms::Label::Change, [&] { seen.push_back(label.caption()); });

    label.setCaption("1");
    ASSERT_EQ(seen.size(), 1u) << "Change must have run before the write returned";
    EXPECT_EQ(seen[0], "1");

    label.setCaption("1");  // the same caption again is no change
    EXPECT_EQ(seen.size(), 1u);

    label.setCaption("2");
    label.setCaption("");
    EXPECT_EQ(seen, (std::vector<QString>{"1", "2", ""}));
}

TEST(Label, ClickIsTheLeftButtonOnly) {
    QWidget parent;
    forms::Label label(&parent, "lRed");
    label.setGeometry(0, 0, 100, 30);
    label.setCaption("КРАСНЫЙ");
    int clicks = 0;
    QObject::connect(&label, &forms::Label::Click, [&] { ++clicks; });

    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(90, 5));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseClick(&label, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
}

// A window with a surface, a shape over part of it and a label over another part,
// shown so that presses are routed by the toolkit to whatever lies under them.
class SurfaceRouting : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        surface = new forms::Surface(&window, 0);
        surface->setGeometry(0, 0, 200, 100);
        shape = new forms::Shape(surface, "squ");
        shape->setGeometry(20, 20, 60, 60);
        shape->setFillColor(0x000000FF);
        label = new forms::Label(surface, "lRed");
        label->setGeometry(120, 20, 60, 30);
        label->setCaption("КРАСНЫЙ");
        QObject::connect(surface, &forms::Surface::MouseDown, [this](int button, int x, int y) {
            downs.push_back({button, x, y});
        });
        QObject::connect(label, &forms::Label::Click, [this] { ++labelClicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    struct Down {
        int button, x, y;
        bool operator==(const Down&) const = default;
    };

    QWidget window;
    forms::Surface* surface;
    forms::Shape* shape;
    forms::Label* label;
    std::vector<Down> downs;
    int labelClicks = 0;
};

TEST_F(SurfaceRouting, PressOnAShapeReachesTheSurfaceInTwips) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, QPoint(21, 79));
    QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, QPoint(21, 79));
    QTest::mousePress(window.windowHandle(), Qt::MiddleButton, {}, QPoint(5, 5));
    QTest::mouseRelease(window.windowHandle(), Qt::MiddleButton, {}, QPoint(5, 5));
    const std::vector<Down> expected = {{forms::vbLeftButton, 750, 600},
                                        {forms::vbRightButton, 315, 1185},
                                        {forms::vbMiddleButton, 75, 75}};
    EXPECT_EQ(downs, expected);
}

TEST_F(SurfaceRouting, PressOnALabelStaysWithTheLabel) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_EQ(labelClicks, 1);
    EXPECT_TRUE(downs.empty());
}

// TextBox

TEST(TextBox, ChangeOnEveryWriteThatChangesTheText) {
    QWidget parent;
    forms::TextBox box(&parent, "txtTime");
    std::vector<QString> seen;
    QObject::connect(&box, &forms::TextBox::Change, [&] { seen.push_back(box.Text()); });

    box.setText("3");
    ASSERT_EQ(seen.size(), 1u) << "Change must have run before the write returned";
    box.setText("3");
    box.setText("12");
    box.setText("12");
    box.setText("");
    box.setText("");
    EXPECT_EQ(seen, (std::vector<QString>{"3", "12", ""}));
}

TEST(TextBox, ChangeOnEveryTypedKeyAndDeletion) {
    QWidget parent;
    forms::TextBox box(&parent, "txtTime");
    std::vector<QString> seen;
    QObject::connect(&box, &forms::TextBox::Change, [&] { seen.push_back(box.Text()); });

    QTest::keyClicks(&box, "ab");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(seen, (std::vector<QString>{"a", "ab", "a"}));
}

// The handler rewrites its own box: each rewrite's Change runs inside that write,
// on the text as the write left it, and the outer run goes on afterwards.
TEST(TextBox, RewriteFromTheHandlerNests) {
    QWidget parent;
    forms::TextBox box(&parent, "txtTime");
    int depth = 0;
    std::vector<std::string> log;
    QObject::connect(&box, &forms::TextBox::Change, [&] {
        const QString entered = box.Text();
        log.push_back(std::string(depth, '>') + entered.toStdString());
        ++depth;
        if (entered.size() > 1) {
            box.setText(entered.left(entered.size() - 1));
        }
        log.push_back(std::string(depth - 1, '>') + "end " + entered.toStdString() + " sees " +
                      box.Text().toStdString());
        --depth;
    });

    box.setText("abc");
    const std::vector<std::string> expected = {
        "abc", ">ab", ">>a", ">>end a sees a", ">end ab sees a", "end abc sees a",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(box.Text(), "a");

    // Typing starts the same nesting.
    log.clear();
    QTest::keyClick(&box, Qt::Key_B);
    EXPECT_EQ(log, (std::vector<std::string>{"ab", ">a", ">end a sees a", "end ab sees a"}));
    EXPECT_EQ(box.Text(), "a");
}

// IntervalTimer

struct TimerCount {
    explicit TimerCount(forms::IntervalTimer& timer) {
        QObject::connect(&timer, &forms::IntervalTimer::Timer, [this] { ++ticks; });
    }
    int ticks = 0;
};

TEST(IntervalTimer, AnIntervalOfZeroNeverFires) {
    QObject owner;
    forms::IntervalTimer timer(&owner, "Timer1", 0, true);
    TimerCount count(timer);
    EXPECT_TRUE(timer.Enabled());
    QTest::qWait(100);
    EXPECT_EQ(count.ticks, 0);

    // Also when a running timer is set to 0, and when it is armed again at 0.
    timer.setInterval(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.ticks > 0; }, 5000));
    timer.setInterval(0);
    const int before = count.ticks;
    timer.setEnabled(false);
    timer.setEnabled(true);
    QTest::qWait(100);
    EXPECT_EQ(count.ticks, before);
    EXPECT_EQ(timer.Interval(), 0);
}

TEST(IntervalTimer, DisabledNeverFires) {
    QObject owner;
    forms::IntervalTimer timer(&owner, "Timer1", 10);
    TimerCount count(timer);
    EXPECT_FALSE(timer.Enabled());
    QTest::qWait(100);
    EXPECT_EQ(count.ticks, 0);
}

TEST(IntervalTimer, FiresEveryIntervalWhileEnabled) {
    QObject owner;
    forms::IntervalTimer timer(&owner, "Timer1", 20, true);
    TimerCount count(timer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count.ticks >= 3; }, 5000));
    timer.setEnabled(false);
    const int stopped = count.ticks;
    QTest::qWait(100);
    EXPECT_EQ(count.ticks, stopped);
}

// Disarm-then-arm starts a full period again. Only the order of events is looked at,
// with wide margins: the faulty timer would fire 600 ms after the re-arm, the right
// one 1500 ms after it, and the test asks only that it is later than 750 ms.
TEST(IntervalTimer, DisarmThenArmRestartsTheFullPeriod) {
    constexpr int kPeriod = 1500;
    QObject owner;
    forms::IntervalTimer timer(&owner, "Timer1", kPeriod, true);
    TimerCount count(timer);
    QTest::qWait(900);
    ASSERT_EQ(count.ticks, 0) << "the first period ended early";

    timer.setEnabled(false);
    timer.setEnabled(true);
    QElapsedTimer sinceRearm;
    sinceRearm.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.ticks > 0; }, 10 * kPeriod));
    EXPECT_GE(sinceRearm.elapsed(), kPeriod / 2);
    EXPECT_EQ(count.ticks, 1);
}

TEST(IntervalTimer, FiresWhileAModalWindowIsOpen) {
    QObject owner;
    forms::IntervalTimer timer(&owner, "Timer1", 20, true);
    QDialog dialog;
    dialog.setObjectName("modal");
    int ticksWhileModal = 0;
    QObject::connect(&timer, &forms::IntervalTimer::Timer, [&] {
        if (QApplication::activeModalWidget() == &dialog && ++ticksWhileModal == 2) {
            dialog.done(QDialog::Accepted);
        }
    });
    uitest::ModalAnswers answers(3000);
    dialog.exec();
    EXPECT_EQ(ticksWhileModal, 2);
}

// Keys

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int expected;
};

const KeyCase kKeyCases[] = {
    {"One", Qt::Key_1, Qt::NoModifier, 49},
    {"Zero", Qt::Key_0, Qt::NoModifier, 48},
    {"Nine", Qt::Key_9, Qt::NoModifier, 57},
    {"ShiftOneGivesExclam", Qt::Key_Exclam, Qt::ShiftModifier, 49},
    {"ShiftZeroGivesParenRight", Qt::Key_ParenRight, Qt::ShiftModifier, 48},
    {"CtrlOne", Qt::Key_1, Qt::ControlModifier, 49},
    {"AltZero", Qt::Key_0, Qt::AltModifier, 48},
    {"KeypadOne", Qt::Key_1, Qt::KeypadModifier, 97},
    {"KeypadZero", Qt::Key_0, Qt::KeypadModifier, 96},
    {"ShiftKeypadOne", Qt::Key_1, Qt::KeypadModifier | Qt::ShiftModifier, 97},
    {"LetterA", Qt::Key_A, Qt::NoModifier, 65},
    {"ShiftLetterZ", Qt::Key_Z, Qt::ShiftModifier, 90},
};

class VirtualKeyCode : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyCode, IsThePhysicalKeysCode) {
    const KeyCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(forms::virtualKeyCode(event), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyCode, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualKeyCodeOthers, NoOtherKeyLooksLikeADigit) {
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Shift, Qt::Key_Minus,
                    Qt::Key_Period, Qt::Key_F1, Qt::Key_Insert}) {
        const int code = forms::virtualKeyCode(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        EXPECT_NE(code, forms::vbKey0) << key;
        EXPECT_NE(code, forms::vbKey1) << key;
    }
}

// Colours

struct ColourCase {
    std::uint32_t encoded;
    QColor expected;
};

TEST(VbColour, DecodesBgrAndTheSystemColours) {
    const ColourCase cases[] = {
        {0x000000FF, QColor(255, 0, 0)},
        {0x00000000, QColor(0, 0, 0)},
        {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)},
        {0x00123456, QColor(0x56, 0x34, 0x12)},
        {forms::kSystemColour + 0, QColor(200, 200, 200)},   // scroll bar: the neutral square
        {forms::kSystemColour + 4, QColor(240, 240, 240)},   // menu
        {forms::kSystemColour + 10, QColor(180, 180, 180)},  // active border: the main window
        {forms::kSystemColour + 14, QColor(255, 255, 255)},  // highlight text: the counters
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(forms::vbColour(c.encoded), c.expected) << std::hex << c.encoded;
    }
}

// Measures

TEST(Twips, FifteenToALogicalPixelRoundedToTheNearest) {
    const std::pair<int, int> cases[] = {
        {0, 0},      {7, 0},      {8, 1},      {15, 1},     {2400, 160}, {2415, 161},
        {4575, 305}, {6960, 464}, {9360, 624}, {6945, 463}, {255, 17},   {-15, -1},
    };
    for (const auto& [twips, pixels] : cases) {
        EXPECT_EQ(forms::px(twips), pixels) << twips;
    }
    EXPECT_EQ(forms::twips(161), 2415);
    EXPECT_EQ(forms::twipPoint(QPoint(162, 29)), QPoint(2430, 435));
    EXPECT_EQ(forms::twipRect(2400, 360, 4575, 4575), QRect(160, 24, 305, 305));
    EXPECT_EQ(forms::twipSize(9360, 6945), QSize(624, 463));
}

// Fonts and the toolkit's language

TEST(VbFont, SizesInPixelsAt96DpiWithMetricCompatibleFaces) {
    const QFont sans = forms::vbFont("MS Sans Serif", 18, true);
    EXPECT_EQ(sans.pixelSize(), 24);
    EXPECT_TRUE(sans.bold());
    EXPECT_EQ(forms::vbFont("Times New Roman", 11.25).pixelSize(), 15);
    EXPECT_EQ(forms::vbFont("MS Sans Serif", 9.75).pixelSize(), 13);
    // Where the classic faces are missing, the Liberation faces stand in for them.
    for (const auto& [family, standIn] : {std::pair{"MS Sans Serif", "Liberation Sans"},
                                          std::pair{"Times New Roman", "Liberation Serif"}}) {
        const QFontInfo used(forms::vbFont(family, 12));
        if (used.family() != family) {
            EXPECT_EQ(used.family(), standIn) << family;
        }
    }
}

bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

TEST(Toolkit, SpeaksRussianInTheTextBoxMenuAndTheStandardButtons) {
    forms::TextBox box(nullptr, "txtTime");
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    int items = 0;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            ++items;
            EXPECT_TRUE(hasCyrillic(action->text().section('\t', 0, 0)))
                << action->text().toStdString();
        }
    }
    EXPECT_GT(items, 3);
    QMessageBox messageBox(QMessageBox::Warning, "t", "p", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(hasCyrillic(messageBox.button(QMessageBox::Cancel)->text()));
}

// Menu items

TEST(MenuItem, ClickLeavesTheCheckMarkToTheProgram) {
    QMenu menu;
    forms::MenuItem checked(&menu, "Future", "Будущее", true);
    forms::MenuItem unchecked(&menu, "Now", "Настоящие", false);
    int clicks = 0;
    QObject::connect(&checked, &forms::MenuItem::Click, [&] { ++clicks; });
    QObject::connect(&unchecked, &forms::MenuItem::Click, [&] { ++clicks; });

    checked.action()->trigger();
    unchecked.action()->trigger();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(checked.Checked());
    EXPECT_TRUE(checked.action()->isChecked());
    EXPECT_FALSE(unchecked.Checked());
    EXPECT_FALSE(unchecked.action()->isChecked());

    checked.setChecked(false);
    unchecked.setChecked(true);
    EXPECT_FALSE(checked.action()->isChecked());
    EXPECT_TRUE(unchecked.action()->isChecked());
    EXPECT_EQ(clicks, 2) << "setting Checked is no click";
    EXPECT_EQ(checked.action()->text(), "Будущее");
}

TEST(MenuItem, ClickSeesTheCheckMarkAsItWasBefore) {
    QMenu menu;
    forms::MenuItem item(&menu, "Now", "Настоящие", false);
    bool checkedInHandler = true;
    QObject::connect(&item, &forms::MenuItem::Click, [&] { checkedInHandler = item.Checked(); });
    item.action()->trigger();
    EXPECT_FALSE(checkedInHandler);
}

// Shapes

TEST(Shape, PaintsItsFillInsideItsBorder) {
    QWidget parent;
    parent.resize(50, 50);
    forms::Shape shape(&parent, "squ");
    shape.setGeometry(0, 0, 20, 20);
    shape.setFillColor(forms::kSystemColour + 0);
    shape.setBorderColor(0);
    QImage image = shape.grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(200, 200, 200));
    EXPECT_EQ(image.pixelColor(0, 10), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(19, 19), QColor(0, 0, 0));

    shape.setFillColor(0x000000FF);
    image = shape.grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_TRUE(shape.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Windows: created and loaded at the first reference, modal until unloaded,
// destroyed then, created afresh at the next reference.

struct Lifecycle {
    int created = 0;
    int loaded = 0;
    int destroyed = 0;
};

class CountedForm : public forms::Form {
public:
    explicit CountedForm(Lifecycle& life)
        : forms::Form("frmTest", "Проба", QSize(3000, 1500)), life_(life) {
        ++life_.created;
        // The first control takes the focus, so keys reach the buttons only through
        // the window's own handling of Enter and Escape.
        txt = new forms::TextBox(this, "txt");
        cmdOK = new QPushButton("Принять", this);
        cmdOK->setObjectName("cmdOK");
        cmdCancel = new QPushButton("Отмена", this);
        cmdCancel->setObjectName("cmdCancel");
        connect(cmdOK, &QPushButton::clicked, this, [this] {
            ++okClicks;
            Unload();
        });
        connect(cmdCancel, &QPushButton::clicked, this, [this] {
            ++cancelClicks;
            Unload();
        });
    }
    ~CountedForm() override { ++life_.destroyed; }
    void Load() override { ++life_.loaded; }

    forms::TextBox* txt;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    int okClicks = 0;
    int cancelClicks = 0;

private:
    Lifecycle& life_;
};

class FormRefTest : public ::testing::Test {
protected:
    Lifecycle life;
    forms::FormRef<CountedForm> frmTest{[this] { return std::make_unique<CountedForm>(life); }};
    uitest::ModalAnswers answers;
};

TEST_F(FormRefTest, CreatedAndLoadedOnceAtTheFirstReference) {
    EXPECT_FALSE(frmTest.loaded());
    EXPECT_EQ(life.created, 0);
    CountedForm& first = frmTest();
    EXPECT_EQ(life.created, 1);
    EXPECT_EQ(life.loaded, 1);
    EXPECT_FALSE(first.isVisible()) << "a referenced window stays hidden";
    EXPECT_EQ(&frmTest(), &first);
    EXPECT_EQ(life.loaded, 1);
}

TEST_F(FormRefTest, ShowModalReturnsAfterUnloadAndDestroys) {
    QPointer<CountedForm> opened = &frmTest();
    bool shownModally = false;
    answers.when("frmTest", [&](QWidget& window) {
        shownModally = window.isVisible() && &window == opened.data();
        static_cast<CountedForm&>(window).Unload();
    });
    frmTest.showModal();
    EXPECT_TRUE(shownModally);
    EXPECT_TRUE(opened.isNull());
    EXPECT_FALSE(frmTest.loaded());
    EXPECT_EQ(life.destroyed, 1);
    EXPECT_EQ(life.loaded, 1) << "showing a loaded window does not load it again";

    // The next reference creates the window anew and loads it again.
    frmTest();
    EXPECT_EQ(life.created, 2);
    EXPECT_EQ(life.loaded, 2);
}

TEST_F(FormRefTest, ShowModalOfAnUnreferencedWindowLoadsItFirst) {
    int loadedWhenShown = -1;
    answers.when("frmTest", [&](QWidget& window) {
        loadedWhenShown = life.loaded;
        static_cast<CountedForm&>(window).Unload();
    });
    frmTest.showModal();
    EXPECT_EQ(loadedWhenShown, 1);
    EXPECT_EQ(life.destroyed, 1);
}

TEST_F(FormRefTest, CloseBoxUnloads) {
    answers.when("frmTest", [](QWidget& window) { window.close(); });
    frmTest.showModal();
    EXPECT_FALSE(frmTest.loaded());
    EXPECT_EQ(life.destroyed, 1);
}

TEST_F(FormRefTest, UnloadOfAHiddenWindowDestroysIt) {
    frmTest();
    frmTest.unload();
    EXPECT_EQ(life.destroyed, 1);
    frmTest();
    EXPECT_EQ(life.created, 2);
}

void pressKey(QWidget& window, int key) {
    QWidget* target = window.focusWidget();
    ASSERT_EQ(target, window.findChild<QWidget*>("txt"));
    QTest::keyClick(target, Qt::Key(key));
}

TEST_F(FormRefTest, EscapeDoesNothingWithoutACancelButton) {
    int stillOpen = 0;
    answers.when("frmTest", [&](QWidget& window) {
        pressKey(window, Qt::Key_Escape);
        QApplication::processEvents();
        stillOpen = window.isVisible() && QApplication::activeModalWidget() == &window;
        static_cast<CountedForm&>(window).Unload();
    });
    frmTest.showModal();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(life.destroyed, 1);
}

TEST_F(FormRefTest, EscapePressesTheCancelButtonAndEnterTheDefaultButton) {
    int cancels = -1;
    answers.when("frmTest", [&](QWidget& window) {
        auto& form = static_cast<CountedForm&>(window);
        form.setCancelButton(form.cmdCancel);
        pressKey(window, Qt::Key_Escape);
        cancels = form.cancelClicks;
    });
    frmTest.showModal();
    EXPECT_EQ(cancels, 1);

    int oks = -1;
    answers.when("frmTest", [&](QWidget& window) {
        auto& form = static_cast<CountedForm&>(window);
        form.setDefaultButton(form.cmdOK);
        pressKey(window, Qt::Key_Return);
        oks = form.okClicks;
    });
    frmTest.showModal();
    EXPECT_EQ(oks, 1);
}

// Standard boxes

TEST(Dialogs, MessageBoxHasAWarningIconAndOneOkButton) {
    uitest::ModalAnswers answers;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    answers.when("MsgBox", [&](QWidget& window) {
        auto& box = static_cast<QMessageBox&>(window);
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        buttons = int(box.buttons().size());
        box.button(QMessageBox::Ok)->click();
    });
    forms::msgBox("Определите количество попыток", forms::vbExclamation, "Выбирете режим");
    EXPECT_EQ(text, "Определите количество попыток");
    EXPECT_EQ(title, "Выбирете режим");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 1);
}

TEST(Dialogs, InputBoxGivesTheTypedTextOrNothingWhenCancelled) {
    uitest::ModalAnswers answers;
    answers.when("InputBox", [](QWidget& box) {
        box.findChild<QLineEdit*>()->setText("Вася");
        static_cast<QDialog&>(box).accept();
    });
    EXPECT_EQ(forms::inputBox("Ваше имя?", "Чемпион"), "Вася");

    answers.when("InputBox", [](QWidget& box) {
        QTest::keyClicks(box.findChild<QLineEdit*>(), "Vasya");
        static_cast<QDialog&>(box).reject();
    });
    EXPECT_EQ(forms::inputBox("Ваше имя?", "Чемпион"), "");
}

}  // namespace
