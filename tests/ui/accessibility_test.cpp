// What a screen reader gets from the windows, read through Qt's accessibility
// interfaces as the AT-SPI bridge reads them: names, descriptions, values, roles,
// check states, and that every control is reached by walking down from its window.
//
// Qt hands accessibility events to a reader (or to an update handler) only while the
// platform's accessibility is active, which the offscreen platform never is. So the
// tests read the state a reader would read after each change; the events themselves
// come from Qt, which sends DescriptionChanged with every new accessible description.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "aboutwindow.h"
#include "championswindow.h"
#include "champtable.h"
#include "forms/dialogs.h"
#include "forms/label.h"
#include "forms/vbcolour.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "recordsfile.h"
#include "setupdialog.h"

namespace {

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kNeutral = forms::kSystemColour + 0;

QAccessibleInterface* readerOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object) {
    return readerOf(object)->text(QAccessible::Name);
}
QString descriptionOf(QObject* object) {
    return readerOf(object)->text(QAccessible::Description);
}

// Depth first through the children a reader can walk to, whose parent must lead back.
QAccessibleInterface* findBelow(QAccessibleInterface* from,
                                const std::function<bool(QAccessibleInterface*)>& wanted) {
    for (int i = 0; i < from->childCount(); ++i) {
        QAccessibleInterface* child = from->child(i);
        if (!child) {
            continue;
        }
        if (wanted(child)) {
            EXPECT_TRUE(child->parent() && child->parent()->object() == from->object())
                << "the way back up is broken";
            return child;
        }
        if (QAccessibleInterface* found = findBelow(child, wanted)) {
            return found;
        }
    }
    return nullptr;
}

// What a reader that starts at `window` finds of `control` by child navigation; null
// if it never gets there. A menu item has an interface only once it is reached so.
QAccessibleInterface* reachable(QWidget* window, QObject* control) {
    return findBelow(readerOf(window),
                     [control](QAccessibleInterface* i) { return i->object() == control; });
}

class AccessibilityTest : public ::testing::Test {
protected:
    // Loading the main window starts the program: a series, the settings dialog hidden.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        frmMain();
    }

    MainWindow& frmMain() { return program.frmMain(); }

    QTemporaryDir dir;
    Program program{ProgramOptions{[this] { return dir.path().toStdString(); }}};
};

// --- The forms layer's value labels ---------------------------------------------

TEST(ValueLabel, KeepsItsNameAndReadsEachNewTextAsItsDescription) {
    forms::Label counter(nullptr, "counter");
    forms::nameValueLabel(counter, "Попытки");
    EXPECT_EQ(descriptionOf(&counter), "");
    for (const char* shown : {"0", "1", "12", "7,5", "0"}) {
        counter.setCaption(shown);
        EXPECT_EQ(nameOf(&counter), "Попытки");
        EXPECT_EQ(descriptionOf(&counter), shown);
        EXPECT_EQ(counter.text(), shown) << "the caption on the screen is left alone";
    }
}

TEST(ValueLabel, APlainLabelTakesTheTextThatIsAlreadyThereAndReadsItWithoutPadding) {
    QLabel cell("Вася                ");
    forms::nameValueLabel(cell, "Место 1, имя");
    EXPECT_EQ(nameOf(&cell), "Место 1, имя");
    EXPECT_EQ(descriptionOf(&cell), "Вася");

    forms::setValueText(cell, "Петя                ");
    EXPECT_EQ(descriptionOf(&cell), "Петя");
    EXPECT_EQ(cell.text(), "Петя                ");
}

TEST(ValueLabel, ALabelWithoutANameIsReadByItsTextAsBefore) {
    QLabel label;
    forms::setValueText(label, "Цветогад");
    EXPECT_EQ(nameOf(&label), "Цветогад");
    EXPECT_EQ(descriptionOf(&label), "");
}

// --- The main window ------------------------------------------------------------

struct Counter {
    const char* name;
    forms::Label* MainWindow::*counter;
    forms::Label* MainWindow::*caption;
    const char* counts;
};

const Counter kCounters[] = {
    {"lAll", &MainWindow::lAll, &MainWindow::Label1, "Общее количество попыток"},
    {"lTrue", &MainWindow::lTrue, &MainWindow::Label2, "Количество верных попыток"},
    {"lProc", &MainWindow::lProc, &MainWindow::Label3, "Процент предсказывания"},
};

TEST_F(AccessibilityTest, EachCounterIsNamedByItsCaptionAndReadsItsNumber) {
    for (const Counter& c : kCounters) {
        SCOPED_TRACE(c.name);
        forms::Label* counter = frmMain().*c.counter;
        forms::Label* caption = frmMain().*c.caption;
        ASSERT_TRUE(reachable(&frmMain(), counter));
        EXPECT_EQ(readerOf(counter)->role(), QAccessible::StaticText);
        EXPECT_EQ(nameOf(counter), c.counts);
        EXPECT_EQ(caption->caption(), c.counts) << "the caption beside it is unchanged";
        EXPECT_EQ(nameOf(caption), c.counts);
        EXPECT_EQ(counter->caption(), "0");
        EXPECT_EQ(descriptionOf(counter), "0");
    }
}

TEST_F(AccessibilityTest, TheCountersReadWhatTheyShowAfterEveryGuessAndANewSeries) {
    const auto readAsShown = [this] {
        for (const Counter& c : kCounters) {
            forms::Label* counter = frmMain().*c.counter;
            EXPECT_EQ(descriptionOf(counter), counter->caption()) << c.name;
            EXPECT_EQ(nameOf(counter), c.counts) << c.name;
        }
    };
    for (int guess = 0; guess < 12; ++guess) {
        guess % 3 == 0 ? frmMain().series.guessBlack() : frmMain().series.guessRed();
        readAsShown();
    }
    EXPECT_EQ(descriptionOf(frmMain().lAll), "12");

    frmMain().New->action()->trigger();
    readAsShown();
    EXPECT_EQ(descriptionOf(frmMain().lAll), "0");
}

QString wordFor(std::optional<std::uint32_t> fill) {
    if (fill == kRed)
        return "красный";
    if (fill == kBlack)
        return "чёрный";
    if (fill == kNeutral)
        return "серый";
    return "?";
}

TEST_F(AccessibilityTest, TheSquareIsAPictureThatSaysItsColourInAWord) {
    forms::Shape* squ = frmMain().squ;
    ASSERT_TRUE(reachable(&frmMain(), squ));
    EXPECT_EQ(readerOf(squ)->role(), QAccessible::Graphic);
    EXPECT_EQ(nameOf(squ), "Квадрат");
    EXPECT_EQ(descriptionOf(squ), "серый");

    // The colours are drawn at random: guess until both have shown.
    bool sawRed = false, sawBlack = false;
    for (int guess = 0; guess < 200 && !(sawRed && sawBlack); ++guess) {
        frmMain().series.guessRed();
        const auto fill = squ->fillColor();
        sawRed = sawRed || fill == kRed;
        sawBlack = sawBlack || fill == kBlack;
        ASSERT_EQ(descriptionOf(squ), wordFor(fill));

        frmMain().series.endOfDisplay();
        ASSERT_EQ(squ->fillColor(), kNeutral);
        ASSERT_EQ(descriptionOf(squ), "серый");
    }
    EXPECT_TRUE(sawRed && sawBlack);
}

struct MenuEntry {
    forms::MenuItem* MainWindow::*item;
    const char* caption;
    const char* spoken;
};

const MenuEntry kMenuItems[] = {
    {&MainWindow::New, "&Сначала", "Сначала"},
    {&MainWindow::Chemp, "Чемпионы", "Чемпионы"},
    {&MainWindow::Exit, "Вы&ход", "Выход"},
    {&MainWindow::setup, "&Настройки", "Настройки"},
    {&MainWindow::Future, "Будущее", "Будущее"},
    {&MainWindow::Now, "Настоящие", "Настоящие"},
    {&MainWindow::About, "&О программе", "О программе"},
    {&MainWindow::Help, "Помощь", "Помощь"},
};

TEST_F(AccessibilityTest, EveryMenuIsReachedFromTheWindowAndReadByItsCaption) {
    for (const MenuEntry& entry : kMenuItems) {
        QAction* action = (frmMain().*entry.item)->action();
        SCOPED_TRACE(entry.spoken);
        QAccessibleInterface* item = reachable(&frmMain(), action);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), entry.spoken)
            << "the access key's mark is not read";
        EXPECT_EQ(action->text(), entry.caption);
    }
    for (const char* menu : {"Файл", "Опции", "Режим", "?"}) {
        EXPECT_TRUE(findBelow(readerOf(&frmMain()), [menu](QAccessibleInterface* i) {
            return i->role() == QAccessible::MenuItem && i->text(QAccessible::Name) == menu &&
                   i->childCount() > 0;
        })) << menu;
    }
}

TEST_F(AccessibilityTest, TheModeItemsTellWhichOfThemIsChecked) {
    const auto checked = [this](forms::MenuItem* item) {
        QAccessibleInterface* reader = reachable(&frmMain(), item->action());
        EXPECT_TRUE(reader);
        if (!reader) {
            return false;
        }
        const QAccessible::State state = reader->state();
        if (state.checked) {
            EXPECT_TRUE(state.checkable) << "a reader trusts a check mark only on a checkable item";
        }
        return bool(state.checked);
    };
    EXPECT_TRUE(checked(frmMain().Future));
    EXPECT_FALSE(checked(frmMain().Now));

    frmMain().Now->action()->trigger();
    EXPECT_FALSE(checked(frmMain().Future));
    EXPECT_TRUE(checked(frmMain().Now));

    frmMain().Future->action()->trigger();
    EXPECT_TRUE(checked(frmMain().Future));
    EXPECT_FALSE(checked(frmMain().Now));
}

// --- The settings dialog --------------------------------------------------------

TEST_F(AccessibilityTest, TheTimeBoxIsNamedByItsLabelAndReadsTheSeconds) {
    SetupDialog& setup = program.frmSetup();
    ASSERT_TRUE(reachable(&setup, setup.txtTime));
    QAccessibleInterface* box = readerOf(setup.txtTime);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_EQ(box->text(QAccessible::Name), "Время показа в сек.");
    EXPECT_EQ(setup.Label4->caption(), "Время показа в сек.");
    EXPECT_EQ(box->text(QAccessible::Value), "3");

    // The label is tied to the box, which AT-SPI gives as "labelled by".
    const auto labels = box->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), setup.Label4);

    setup.txtTime->setText("12");
    EXPECT_EQ(box->text(QAccessible::Value), "12");
}

TEST_F(AccessibilityTest, TheSpinArrowsAreNamedAndAReaderCanPressThem) {
    SetupDialog& setup = program.frmSetup();
    QAccessibleInterface* spin = readerOf(setup.UpDown1);
    ASSERT_TRUE(reachable(&setup, setup.UpDown1));
    const auto arrow = [spin](const QString& name) {
        return findBelow(
            spin, [&name](QAccessibleInterface* i) { return i->text(QAccessible::Name) == name; });
    };
    QAccessibleInterface* up = arrow("Больше");
    QAccessibleInterface* down = arrow("Меньше");
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->role(), QAccessible::PushButton);
    EXPECT_EQ(down->role(), QAccessible::PushButton);

    const auto press = [&setup](QAccessibleInterface* button, const char* expected) {
        ASSERT_TRUE(button->actionInterface());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([&] { return setup.txtTime->Text() == expected; }, 2000))
            << "the box shows " << setup.txtTime->Text().toStdString();
    };
    press(up, "4");
    press(down, "3");
}

TEST_F(AccessibilityTest, TheOptionsFrameAndButtonsReadTheirCaptions) {
    // Start-up selected "Неограниченное".
    SetupDialog& setup = program.frmSetup();
    struct Control {
        QWidget* widget;
        const char* caption;
        QAccessible::Role role;
    };
    const Control controls[] = {
        {setup.Frame1, "Количество попыток", QAccessible::Grouping},
        {setup.op20, "20", QAccessible::RadioButton},
        {setup.op50, "50", QAccessible::RadioButton},
        {setup.op100, "100", QAccessible::RadioButton},
        {setup.op200, "200", QAccessible::RadioButton},
        {setup.op500, "500", QAccessible::RadioButton},
        {setup.op0, "Неограниченное", QAccessible::RadioButton},
        {setup.cmdOK, "Принять", QAccessible::PushButton},
        {setup.cmdCancel, "Отмена", QAccessible::PushButton},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.caption);
        ASSERT_TRUE(reachable(&setup, control.widget));
        EXPECT_EQ(nameOf(control.widget), control.caption);
        EXPECT_EQ(readerOf(control.widget)->role(), control.role);
        if (control.role == QAccessible::RadioButton) {
            EXPECT_TRUE(readerOf(control.widget)->state().checkable);
            EXPECT_EQ(bool(readerOf(control.widget)->state().checked), control.widget == setup.op0);
        }
    }
}

// --- The champions window -------------------------------------------------------

TEST_F(AccessibilityTest, EachCellOfTheTableSaysItsPlaceAndColumnAndReadsItsText) {
    champions::ChampTable table;
    for (int r = 0; r < champions::kRows; ++r) {
        table[r] = {"Игрок " + std::to_string(r), std::to_string(100 - r)};
    }
    ASSERT_EQ(
        champions::RecordsFile([this] { return dir.path().toStdString(); }).write(table).outcome,
        champions::FileResult::Outcome::Done);

    ChampionsWindow& champ = program.frmChamp();
    for (int r = 0; r < champions::kRows; ++r) {
        SCOPED_TRACE(r);
        const QString place = QString::number(r % champions::kRowsPerTab + 1);
        ASSERT_TRUE(reachable(&champ, champ.lName[r]));
        ASSERT_TRUE(reachable(&champ, champ.lProc[r]));
        EXPECT_EQ(nameOf(champ.lName[r]), "Место " + place + ", имя");
        EXPECT_EQ(descriptionOf(champ.lName[r]), QString::fromStdString(table[r].name));
        EXPECT_EQ(champ.lName[r]->text().trimmed(), QString::fromStdString(table[r].name));
        EXPECT_EQ(nameOf(champ.lProc[r]), "Место " + place + ", предсказано, %");
        EXPECT_EQ(descriptionOf(champ.lProc[r]), QString::fromStdString(table[r].proc));
        EXPECT_EQ(nameOf(champ.lNum[r]), place);
    }
    for (int tab = 0; tab < champions::kTabs; ++tab) {
        EXPECT_EQ(nameOf(champ.Label1[tab]), "№");
        EXPECT_EQ(nameOf(champ.Label2[tab]), "Имя");
        EXPECT_EQ(nameOf(champ.Label3[tab]), "Предсказано, %");
    }
}

TEST_F(AccessibilityTest, TheTabsAndTheirPagesAreReadByTheSeriesLengths) {
    ChampionsWindow& champ = program.frmChamp();
    QAccessibleInterface* strip = findBelow(readerOf(&champ), [](QAccessibleInterface* i) {
        return i->role() == QAccessible::PageTabList;
    });
    ASSERT_TRUE(strip);
    const QStringList captions = {"20", "50", "100", "200", "500"};
    QStringList tabs;
    for (int i = 0; i < strip->childCount(); ++i) {
        if (strip->child(i)->role() == QAccessible::PageTab) {
            tabs << strip->child(i)->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(tabs, captions);
    for (int tab = 0; tab < champions::kTabs; ++tab) {
        EXPECT_EQ(nameOf(champ.SSTab1->page(tab)), captions[tab]);
    }
    EXPECT_EQ(nameOf(champ.cmdOK), "Хорошо");
    EXPECT_TRUE(reachable(&champ, champ.cmdOK));
}

// --- The About window and the standard boxes ------------------------------------

TEST_F(AccessibilityTest, TheAboutPictureIsNamedAndTheLabelsReadTheirTexts) {
    AboutWindow& about = program.frmAbout();
    ASSERT_TRUE(reachable(&about, about.imgRight));
    EXPECT_EQ(readerOf(about.imgRight)->role(), QAccessible::Graphic);
    EXPECT_EQ(nameOf(about.imgRight), "Хрустальный шар, наполовину красный, наполовину чёрный");
    for (forms::Label* label :
         {about.lblTitle, about.lblVersion, about.lblDescription, about.Label1}) {
        ASSERT_TRUE(reachable(&about, label));
        EXPECT_EQ(nameOf(label), label->caption());
        EXPECT_FALSE(label->caption().isEmpty());
    }
    EXPECT_EQ(nameOf(about.cmdOK), "Закрыть");
}

TEST_F(AccessibilityTest, TheNamePromptsBoxIsNamedByItsQuestion) {
    QString boxName;
    uitest::ModalAnswers answers;
    answers.when("InputBox", [&](QWidget& box) {
        auto* line = box.findChild<QLineEdit*>();
        ASSERT_TRUE(line);
        boxName = nameOf(line);
        static_cast<QDialog&>(box).reject();
    });
    forms::inputBox("Введите ваше имя", "Запись в рекорды");
    EXPECT_EQ(boxName, "Введите ваше имя");
}

TEST_F(AccessibilityTest, TheMessageBoxReadsItsTitleAndText) {
    QString title, text;
    uitest::ModalAnswers answers;
    answers.when("MsgBox", [&](QWidget& box) {
        title = nameOf(&box);
        text = readerOf(&box)->text(QAccessible::Value);
        box.close();
    });
    forms::msgBox("Определите количество попыток", forms::vbExclamation, "Выбирете режим");
    EXPECT_EQ(title, "Выбирете режим");
    EXPECT_EQ(text, "Определите количество попыток");
}

}  // namespace
