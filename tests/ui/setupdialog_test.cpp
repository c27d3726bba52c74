// The settings dialog: the seconds rule on what is typed under both decimal
// separators, the spin arrows, accept, cancel, Escape and the close box, its
// layout and tab order, and its life from start-up to the next opening.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/twips.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "setupdialog.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << "«" << text.toStdString() << "»";
}

namespace {

using forms::twipRect;

class SetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        frmMain();
    }

    MainWindow& frmMain() { return program.frmMain(); }

    // The dialog created afresh under the given decimal separator.
    SetupDialog& dialogUnder(const char* separator) {
        frmMain().series.setFormat({separator});
        program.frmSetup.unload();
        return program.frmSetup();
    }

    // Shows the dialog modally as the menu does and runs `act` inside it.
    void open(const std::function<void(SetupDialog&)>& act) {
        answers.when("frmSetup",
                     [act](QWidget& window) { act(static_cast<SetupDialog&>(window)); });
        program.frmSetup.showModal();
    }

    void guessTwice() {
        QTest::keyClick(&frmMain(), Qt::Key_1);
        QTest::keyClick(&frmMain(), Qt::Key_0);
        ASSERT_EQ(frmMain().lAll->caption(), "2");
    }

    QTemporaryDir dir;
    Program program{ProgramOptions{[this] { return dir.path().toStdString(); }}};
    uitest::ModalAnswers answers;
};

// The seconds rule

struct RuleCase {
    QString text;
    QString expected;
};

QString hugeNumber() {
    return "1" + QString(400, '0');
}

// What any text becomes under either separator.
std::vector<RuleCase> commonCases() {
    return {
        {"", "0"},     {"abc", "0"},         {"12abc", "12"},
        {"-3", "0"},   {"65", "64"},         {"1000", "64"},
        {"64", "64"},  {"0", "0"},           {"1.", "1"},
        {"7", "7"},    {"  9", "9"},         {"&H10", "0"},
        {"1 2", "1"},  {hugeNumber(), "64"}, {"-" + hugeNumber(), "0"},
        {"-0.5", "0"}, {"64.5", "64"},       {"1e3", "64"},
        {"03", "3"},   {"0.00001", "1E-05"},
    };
}

struct SeparatorCase {
    const char* name;
    const char* separator;
    std::vector<RuleCase> ownCases;
};

const SeparatorCase kSeparators[] = {
    // Under a comma no fraction can stay: "1.5" becomes "1,5", which reads as 1.
    {"Comma", ",", {{"1.5", "1"}, {"2,5", "2"}, {"63.9x", "63"}, {"0.5", "0"}}},
    {"Point", ".", {{"2.5", "2.5"}, {"1,5", "1"}, {"63.9x", "63.9"}, {"0.25", "0.25"}}},
};

void PrintTo(const SeparatorCase& c, std::ostream* out) {
    *out << c.name;
}

// Ways a whole text reaches the box: written by the program, or pasted over the
// whole text as the player would.
struct Way {
    const char* name;
    std::function<void(forms::TextBox&, const QString&)> put;
};

const Way kWays[] = {
    {"Write", [](forms::TextBox& box, const QString& text) { box.setText(text); }},
    {"Paste",
     [](forms::TextBox& box, const QString& text) {
         box.selectAll();
         if (text.isEmpty()) {
             box.del();
         } else {
             box.insert(text);
         }
     }},
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

class SecondsRule : public SetupDialogTest,
                    public ::testing::WithParamInterface<std::tuple<SeparatorCase, Way>> {};

TEST_P(SecondsRule, TextComesToRestAsANumberFrom0To64) {
    const auto& [separator, way] = GetParam();
    SetupDialog& dialog = dialogUnder(separator.separator);
    std::vector<RuleCase> cases = commonCases();
    cases.insert(cases.end(), separator.ownCases.begin(), separator.ownCases.end());
    for (const RuleCase& c : cases) {
        way.put(*dialog.txtTime, "5");
        ASSERT_EQ(dialog.txtTime->Text(), "5");
        way.put(*dialog.txtTime, c.text);
        EXPECT_EQ(dialog.txtTime->Text(), c.expected)
            << "«" << c.text.left(20).toStdString() << "»";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SecondsRule,
                         ::testing::Combine(::testing::ValuesIn(kSeparators),
                                            ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// Typing key by key: the rule runs on each key, so the box never holds what the rule
// would not leave alone.
struct TypingCase {
    const char* name;
    std::function<void(forms::TextBox&)> keys;
    const char* expectedUnderComma;
    const char* expectedUnderPoint;
};

void typeOver(forms::TextBox& box, const char* text) {
    box.selectAll();
    QTest::keyClicks(&box, text);
}

const TypingCase kTyping[] = {
    {"Emptied",
     [](forms::TextBox& box) {
         box.selectAll();
         QTest::keyClick(&box, Qt::Key_Backspace);
     },
     "0", "0"},
    {"Letters", [](forms::TextBox& box) { typeOver(box, "abc"); }, "0", "0"},
    {"DigitsThenLetters", [](forms::TextBox& box) { typeOver(box, "12abc"); }, "12", "12"},
    {"AboveTheTop", [](forms::TextBox& box) { typeOver(box, "65"); }, "64", "64"},
    {"FarAboveTheTop", [](forms::TextBox& box) { typeOver(box, "1000"); }, "64", "64"},
    {"TheTop", [](forms::TextBox& box) { typeOver(box, "64"); }, "64", "64"},
    {"Zero", [](forms::TextBox& box) { typeOver(box, "0"); }, "0", "0"},
    // The point typed last vanishes at once, so it cannot be typed after the "2".
    {"PointAtTheEnd", [](forms::TextBox& box) { typeOver(box, "1."); }, "1", "1"},
    {"PointAfterADigitThenMore", [](forms::TextBox& box) { typeOver(box, "2.5"); }, "25", "25"},
    // A fraction is entered by putting the point between the digits.
    {"PointBetweenDigits",
     [](forms::TextBox& box) {
         typeOver(box, "25");
         QTest::keyClick(&box, Qt::Key_Left);
         QTest::keyClicks(&box, ".");
     },
     "2", "2.5"},
    // The minus alone holds no number and becomes "0" before the digit arrives.
    {"MinusThenDigit", [](forms::TextBox& box) { typeOver(box, "-3"); }, "3", "3"},
};

void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << c.name;
}

class SecondsRuleTyping : public SetupDialogTest,
                          public ::testing::WithParamInterface<TypingCase> {};

TEST_P(SecondsRuleTyping, EachKeyPassesTheRule) {
    const TypingCase& c = GetParam();
    for (const auto& [separator, expected] :
         {std::pair{",", c.expectedUnderComma}, std::pair{".", c.expectedUnderPoint}}) {
        SetupDialog& dialog = dialogUnder(separator);
        ASSERT_EQ(dialog.txtTime->Text(), "3");
        c.keys(*dialog.txtTime);
        EXPECT_EQ(dialog.txtTime->Text(), expected) << "separator " << separator;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, SecondsRuleTyping, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupDialogTest, LoadShowsTheDisplayTimeInSeconds) {
    for (auto [interval, comma, point] :
         {std::tuple{3000, "3", "3"}, std::tuple{2500, "2", "2.5"}, std::tuple{64000, "64", "64"},
          std::tuple{0, "0", "0"}, std::tuple{250, "0", "0.25"}}) {
        frmMain().Timer1->setInterval(interval);
        EXPECT_EQ(dialogUnder(",").txtTime->Text(), comma) << interval;
        EXPECT_EQ(dialogUnder(".").txtTime->Text(), point) << interval;
    }
}

// The spin arrows step whole seconds within 0 to 64.

QToolButton* arrow(SetupDialog& dialog, const char* name) {
    return dialog.UpDown1->findChild<QToolButton*>(name);
}

TEST_F(SetupDialogTest, ArrowsStepTheSecondsByOneWithin0To64) {
    SetupDialog& dialog = dialogUnder(".");
    struct Step {
        const char* from;
        const char* arrowName;
        const char* to;
    };
    const Step steps[] = {
        {"3", "up", "4"},   {"3", "down", "2"}, {"63", "up", "64"},
        {"64", "up", "64"}, {"1", "down", "0"}, {"0", "down", "0"},
        {"0", "up", "1"},   {"2.5", "up", "3"}, {"2.5", "down", "2"},
    };
    for (const Step& step : steps) {
        dialog.txtTime->setText(step.from);
        ASSERT_EQ(dialog.txtTime->Text(), step.from);
        QToolButton* button = arrow(dialog, step.arrowName);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(dialog.txtTime->Text(), step.to) << step.from << " " << step.arrowName;
    }
}

// Accept

TEST_F(SetupDialogTest, FirstOpeningAcceptedAtOnceStartsANewSeries) {
    guessTwice();
    bool op0 = false;
    QString shown;
    QPointer<SetupDialog> opened = &program.frmSetup();
    open([&](SetupDialog& dialog) {
        op0 = dialog.op0->Value();
        shown = dialog.txtTime->Text();
        dialog.cmdOK->click();
    });
    EXPECT_TRUE(op0);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(frmMain().Timer1->Interval(), 3000);
    EXPECT_EQ(program.mod.limit, 0);
    EXPECT_EQ(frmMain().lAll->caption(), "0");
    EXPECT_EQ(frmMain().lTrue->caption(), "0");
    EXPECT_FALSE(frmMain().Timer1->Enabled());
    EXPECT_TRUE(opened.isNull());
    EXPECT_FALSE(program.frmSetup.loaded());
}

struct AcceptCase {
    const char* name;
    forms::OptionButton* SetupDialog::*option;
    std::int16_t limit;
};

const AcceptCase kAccepts[] = {
    {"Unlimited", &SetupDialog::op0, 0},      {"Twenty", &SetupDialog::op20, 20},
    {"Fifty", &SetupDialog::op50, 50},        {"Hundred", &SetupDialog::op100, 100},
    {"TwoHundred", &SetupDialog::op200, 200}, {"FiveHundred", &SetupDialog::op500, 500},
};

void PrintTo(const AcceptCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupDialogAccept : public SetupDialogTest,
                          public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(SetupDialogAccept, SetsTheLimitAndStartsANewSeries) {
    const AcceptCase& c = GetParam();
    program.mod.limit = 20;
    program.frmSetup.unload();  // a later opening: no option selected
    guessTwice();
    open([&](SetupDialog& dialog) {
        (dialog.*c.option)->click();
        dialog.cmdOK->click();
    });
    EXPECT_EQ(program.mod.limit, c.limit);
    EXPECT_EQ(frmMain().lAll->caption(), "0");
    EXPECT_FALSE(program.frmSetup.loaded());
}

INSTANTIATE_TEST_SUITE_P(Options, SetupDialogAccept, ::testing::ValuesIn(kAccepts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupDialogTest, FiftyAcceptedThenTheNextOpeningShowsNoOption) {
    open([](SetupDialog& dialog) {
        dialog.txtTime->setText("7");
        dialog.op50->click();
        dialog.cmdOK->click();
    });
    EXPECT_EQ(program.mod.limit, 50);
    EXPECT_EQ(frmMain().Timer1->Interval(), 7000);

    std::vector<bool> selected;
    QString shown;
    open([&](SetupDialog& dialog) {
        for (auto* option :
             {dialog.op0, dialog.op20, dialog.op50, dialog.op100, dialog.op200, dialog.op500}) {
            selected.push_back(option->Value());
        }
        shown = dialog.txtTime->Text();
        dialog.cmdCancel->click();
    });
    EXPECT_EQ(selected, std::vector<bool>(6, false));
    EXPECT_EQ(shown, "7");
    EXPECT_EQ(program.mod.limit, 50);
}

struct PeriodCase {
    const char* text;
    int interval;
};

TEST_F(SetupDialogTest, AcceptSetsThePeriodInWholeMilliseconds) {
    const PeriodCase cases[] = {
        {"2.5", 2500}, {"64", 64000}, {"0", 0}, {"0.25", 250}, {"1", 1000}, {"10.125", 10125},
    };
    for (const PeriodCase& c : cases) {
        dialogUnder(".");
        open([&](SetupDialog& dialog) {
            dialog.txtTime->setText(c.text);
            ASSERT_EQ(dialog.txtTime->Text(), c.text);
            dialog.op0->click();
            dialog.cmdOK->click();
        });
        EXPECT_EQ(frmMain().Timer1->Interval(), c.interval) << c.text;
    }
}

TEST_F(SetupDialogTest, AcceptWithNoOptionAsksForOneAndKeepsTheTypedTime) {
    program.frmSetup.unload();  // a later opening: no option selected
    guessTwice();
    program.mod.limit = 100;

    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool stillOpen = false;
    int intervalWhileOpen = 0;
    open([&](SetupDialog& dialog) {
        dialog.txtTime->setText("12");
        answers.when("MsgBox", [&](QWidget& window) {
            auto& box = static_cast<QMessageBox&>(window);
            text = box.text();
            title = box.windowTitle();
            icon = box.icon();
            buttons = int(box.buttons().size());
            box.button(QMessageBox::Ok)->click();
        });
        dialog.cmdOK->click();
        stillOpen = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
        intervalWhileOpen = frmMain().Timer1->Interval();
        dialog.cmdCancel->click();
    });
    EXPECT_EQ(text, "Определите количество попыток");
    EXPECT_EQ(title, "Выбирете режим");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(intervalWhileOpen, 12000) << "the time is set before the options are looked at";
    // Cancel afterwards keeps that time; the limit and the series are as they were.
    EXPECT_EQ(frmMain().Timer1->Interval(), 12000);
    EXPECT_EQ(program.mod.limit, 100);
    EXPECT_EQ(frmMain().lAll->caption(), "2");
}

TEST_F(SetupDialogTest, EnterPressesAccept) {
    open([](SetupDialog& dialog) {
        dialog.op20->click();
        dialog.txtTime->setFocus();
        QTest::keyClick(dialog.txtTime, Qt::Key_Return);
    });
    EXPECT_EQ(program.mod.limit, 20);
    EXPECT_FALSE(program.frmSetup.loaded());
}

// Cancel, Escape and the close box

struct CloseWay {
    const char* name;
    std::function<void(SetupDialog&)> close;
};

const CloseWay kCloseWays[] = {
    {"CancelButton", [](SetupDialog& dialog) { dialog.cmdCancel->click(); }},
    {"Escape", [](SetupDialog& dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); }},
    {"CloseBox", [](SetupDialog& dialog) { dialog.close(); }},
};

void PrintTo(const CloseWay& way, std::ostream* out) {
    *out << way.name;
}

class SetupDialogClose : public SetupDialogTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(SetupDialogClose, ChangesNothingAndDestroysTheDialog) {
    guessTwice();
    QPointer<SetupDialog> opened = &program.frmSetup();
    const CloseWay& way = GetParam();
    open([&way](SetupDialog& dialog) {
        dialog.txtTime->setFocus();
        typeOver(*dialog.txtTime, "10");
        dialog.op50->click();
        way.close(dialog);
    });
    EXPECT_EQ(frmMain().Timer1->Interval(), 3000);
    EXPECT_EQ(program.mod.limit, 0);
    EXPECT_EQ(frmMain().lAll->caption(), "2") << "the series goes on";
    EXPECT_TRUE(opened.isNull());
    EXPECT_FALSE(program.frmSetup.loaded());
}

INSTANTIATE_TEST_SUITE_P(Ways, SetupDialogClose, ::testing::ValuesIn(kCloseWays),
                         [](const auto& info) { return std::string(info.param.name); });

// Layout

TEST_F(SetupDialogTest, WindowIsAFixedDialogWithItsOwnTaskBarEntry) {
    SetupDialog& dialog = program.frmSetup();
    EXPECT_EQ(dialog.objectName(), "frmSetup");
    EXPECT_EQ(dialog.windowTitle(), "Настройки");
    EXPECT_EQ(dialog.minimumSize(), forms::twipSize(4920, 2565));
    EXPECT_EQ(dialog.maximumSize(), forms::twipSize(4920, 2565));
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(SetupDialogTest, ControlsSitWhereTheLayoutPutsThem) {
    SetupDialog& dialog = program.frmSetup();
    const std::pair<QWidget*, QRect> places[] = {
        {dialog.Frame1, twipRect(360, 240, 3975, 1095)},
        {dialog.op20, twipRect(120, 240, 615, 375)},
        {dialog.op500, twipRect(3240, 240, 615, 375)},
        {dialog.op0, twipRect(120, 600, 1695, 375)},
        {dialog.txtTime, twipRect(2640, 1560, 375, 285)},
        {dialog.UpDown1, twipRect(3000, 1560, 240, 285)},
        {dialog.cmdOK, twipRect(2160, 2040, 1215, 375)},
        {dialog.cmdCancel, twipRect(3480, 2040, 1215, 375)},
    };
    for (const auto& [control, place] : places) {
        EXPECT_EQ(control->geometry(), place) << control->objectName().toStdString();
    }
    EXPECT_EQ(dialog.op0->parentWidget(), dialog.Frame1);
    EXPECT_EQ(dialog.Label4->pos(), twipRect(480, 1575, 0, 0).topLeft());
    EXPECT_EQ(dialog.Label4->caption(), "Время показа в сек.");
    EXPECT_EQ(dialog.Frame1->title(), "Количество попыток");
    EXPECT_EQ(dialog.op0->text(), "Неограниченное");
    EXPECT_EQ(dialog.cmdOK->text(), "Принять");
    EXPECT_EQ(dialog.cmdCancel->text(), "Отмена");
    EXPECT_TRUE(dialog.cmdOK->isDefault());
    EXPECT_TRUE(dialog.txtTime->alignment() & Qt::AlignRight);
    // The arrows lie over the box where the two overlap.
    const QObjectList& stack = dialog.children();
    EXPECT_GT(stack.indexOf(dialog.UpDown1), stack.indexOf(dialog.txtTime));
}

TEST_F(SetupDialogTest, OptionsFormOneGroupWithNoneSelectedWhenCreated) {
    SetupDialog& dialog = dialogUnder(",");
    const std::vector<forms::OptionButton*> options = {dialog.op0,   dialog.op20,  dialog.op50,
                                                       dialog.op100, dialog.op200, dialog.op500};
    for (auto* option : options) {
        EXPECT_FALSE(option->Value()) << option->objectName().toStdString();
    }
    for (auto* chosen : options) {
        chosen->click();
        for (auto* option : options) {
            EXPECT_EQ(option->Value(), option == chosen) << option->objectName().toStdString();
        }
    }
}

TEST_F(SetupDialogTest, TabOrderPutsUnlimitedLastAndFocusStartsInTheBox) {
    SetupDialog& dialog = program.frmSetup();
    std::vector<std::string> order;
    QWidget* widget = dialog.txtTime;
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            order.push_back(widget->objectName().toStdString());
        }
        widget = widget->nextInFocusChain();
    } while (widget != dialog.txtTime && order.size() < 50);
    const std::vector<std::string> expected = {"txtTime", "op20",  "op50",      "op100", "op200",
                                               "op500",   "cmdOK", "cmdCancel", "op0"};
    EXPECT_EQ(order, expected);

    bool focusInTheBox = false;
    open([&](SetupDialog& opened) {
        focusInTheBox = opened.focusWidget() == opened.txtTime;
        opened.cmdCancel->click();
    });
    EXPECT_TRUE(focusInTheBox);
}

}  // namespace
