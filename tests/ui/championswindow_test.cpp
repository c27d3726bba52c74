// The champions window: viewing, ranking a finished series, saving, discarding, its layout,
// and what it does when the records file cannot be had.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "championswindow.h"
#include "forms/keys.h"
#include "forms/label.h"
#include "forms/testing.h"
#include "layoutrules.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "screenshot.h"

namespace {

namespace fs = std::filesystem;
namespace t = forms::testing;

// A missing file reads as an empty string, just like an empty file, so the tests that must tell
// the two apart ask fs::exists or fs::file_size as well.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One place of the table as the file holds it: 20 bytes of name and 6 of percentage, each padded
// with blanks or cut. "Champion" and "100" give 8 + 12 blanks and 3 + 3 blanks, 26 bytes. The
// padding counts bytes, so a Cyrillic name has to be passed in its one-byte encoding, not in
// UTF-8.
std::string record(const std::string& name, const std::string& proc) {
    return (name + std::string(20, ' ')).substr(0, 20) + (proc + std::string(6, ' ')).substr(0, 6);
}

class ChampionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the member at each call, not a copy taken here, so a test can still
        // change `directory` after SetUp.
        program = std::make_unique<Program>(ProgramOptions{[this] { return directory; }});
        frmMain().series.setFormat({","});
    }
    // The program goes first, while `directory`, which its lambda reads, and `answers` still
    // exist; left to the members' own destruction, `answers` would go before it.
    void TearDown() override { program.reset(); }

    // Built from `dir`, not from `directory`: a test that clears `directory` can still check that
    // nothing was written in the scratch place.
    fs::path file() const { return dir.path() / "BestRes.dat"; }
    MainWindow& frmMain() { return program->frmMain(); }

    // Plays a whole series in Present mode, where the colour to come is known, with the given
    // number of hits, by the keys; the last guess opens the champions window.
    void playSeries(std::int16_t limit, int hits) {
        // The last key below opens modal windows and returns only when they are closed, so the
        // answers to them must be registered before playSeries is called.
        program->mod.limit = limit;
        t::choose(*frmMain().Now);
        t::choose(*frmMain().New);
        for (int attempt = 0; attempt < limit; ++attempt) {
            if (attempt > 0) {
                frmMain().series.endOfDisplay();  // the previous colour has been shown
            }
            // Read before the key is pressed, since the guess is chosen to fit it.
            const bool redComes = frmMain().series.cvet() == 0;
            const bool hit = attempt < hits;
            // Key 1 guesses red and key 0 the other colour. A hit on red and a miss on the other
            // colour both press 1; the two remaining cases press 0. The hits come first: with
            // limit 100 and 55 hits, attempts 0 to 54 are right and 55 to 99 wrong.
            t::key(frmMain(), redComes == hit ? forms::vbKey1 : forms::vbKey0);
        }
    }

    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the program reads it. Earlier contents are replaced, and an empty string still
    // creates the file.
    void writeTable(const std::string& bytes) { std::ofstream(file(), std::ios::binary) << bytes; }

    // Runs `act` inside the champions window's modal showing.
    void whenChampionsOpen(std::function<void(ChampionsWindow&)> act) {
        // `act` is moved into the handler because the window opens after this function has
        // returned. Whatever a test's lambda captures by reference must live until then. The cast
        // relies on the name "frmChamp" belonging to a ChampionsWindow.
        answers.when("frmChamp", [act = std::move(act)](forms::Form* window) {
            act(static_cast<ChampionsWindow&>(*window));
        });
    }

    // Answers the name prompt with `name`, typed and confirmed with Enter.
    void whenAskedForAName(const std::string& name, std::string* prompt = nullptr,
                           std::string* title = nullptr) {
        // Captured by value, as the prompt opens later: the name is copied, but `prompt` and
        // `title` stay plain pointers, so their strings must outlive the showing. Both are filled
        // before Enter is pressed, while the box is still open.
        answers.when("InputBox", [=](forms::Form* box) {
            if (prompt) {
                *prompt = uitest::controlNamed<forms::Label>(*box, "lPrompt")->Caption();
            }
            if (title) {
                *title = box->Caption();
            }
            t::type(*box, name);
            t::key(*box, forms::vbKeyReturn);
        });
    }

    champions::testing::ScratchDirectory dir;
    // Initialised from `dir`, so it has to be declared after it.
    std::string directory = dir.path().string();
    std::unique_ptr<Program> program;
    uitest::ModalAnswers answers;  // a window left open fails the test
};

TEST_F(ChampionsWindowTest, OpenedFromTheMenuShowsTabTwentyAsksNothingAndSavesOnOk) {
    // A limit that has a tab of its own further on, so that tab 0 below shows that mere viewing
    // does not follow the limit.
    program->mod.limit = 500;
    // The starting values here and in `firstName` are ones the checks reject, so the test also
    // fails if the window never opens.
    int tab = -1, shownTab = -1;
    std::string firstName = "?";
    whenChampionsOpen([&](ChampionsWindow& champ) {
        tab = champ.SSTab1->Tab();
        shownTab = t::shownTab(*champ.SSTab1);
        firstName = t::shownText(*champ.lName[0]);
        t::click(*champ.cmdOK);
    });
    t::choose(*frmMain().Chemp);

    EXPECT_EQ(tab, 0);
    EXPECT_EQ(shownTab, 0);
    EXPECT_EQ(firstName.find_first_not_of(' '), std::string::npos) << "no visible name";
    EXPECT_FALSE(program->frmChamp.exists());
    // Five tabs of ten places at 26 bytes each make 1300 bytes; a table without champions is saved
    // as blanks.
    EXPECT_EQ(fileBytes(file()), std::string(1300, ' '));
    EXPECT_TRUE(program->mod.viewOnly);
}

TEST_F(ChampionsWindowTest, MerelyOpeningLeavesAnEmptyFileAndTheCloseBoxWritesNothing) {
    whenChampionsOpen([](ChampionsWindow& champ) { t::closeBox(champ); });
    program->frmChamp.showModal();
    // Has to hold before the size is asked, because file_size throws for a missing file. Size 0
    // rather than 1300 shows that opening creates the file but writes no records.
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(fs::file_size(file()), 0u);
    EXPECT_FALSE(program->frmChamp.exists());
}

TEST_F(ChampionsWindowTest, AFinishedSeriesAsksTheNameFirstThenShowsItsTabAndOkSavesAndStartsAnew) {
    std::string prompt, title;
    whenAskedForAName("Вася", &prompt, &title);
    int shownTab = -1;
    std::string shownName, shownProc;
    bool rankingWaits = false;
    whenChampionsOpen([&](ChampionsWindow& champ) {
        shownTab = t::shownTab(*champ.SSTab1);
        shownName = t::shownText(*champ.lName[20]);
        shownProc = t::shownText(*champ.lProc[20]);
        // Must be read before Enter: saving turns viewOnly back to true, as the checks after the
        // series show.
        rankingWaits = !program->mod.viewOnly;
        t::key(champ, forms::vbKeyReturn);
    });
    // Limit 100 belongs to tab 2, whose first place is row 10 * 2 + 0 = 20; 55 hits in 100
    // attempts give "55".
    playSeries(100, 55);

    EXPECT_EQ(prompt, "Введите ваше имя");
    EXPECT_EQ(title, "Запись в рекорды");
    EXPECT_EQ(shownTab, 2);
    EXPECT_EQ(shownName, "Вася");
    EXPECT_EQ(shownProc, "55");
    EXPECT_TRUE(rankingWaits);
    EXPECT_FALSE(program->frmChamp.exists());

    const std::string bytes = fileBytes(file());
    ASSERT_EQ(bytes.size(), 1300u);
    // Row 20 starts at byte 20 * 26 = 520; the next check finds the 520 bytes before it still
    // blank.
    EXPECT_EQ(bytes.substr(20 * 26, 26), record("\xC2\xE0\xF1\xFF", "55"));  // "Вася" in 1251
    EXPECT_EQ(bytes.substr(0, 20 * 26), std::string(20 * 26, ' '));

    // A fresh series: counters at zero, ranking done with.
    EXPECT_TRUE(program->mod.viewOnly);
    EXPECT_EQ(frmMain().lAll->Caption(), "0");
    EXPECT_EQ(frmMain().lTrue->Caption(), "0");
    EXPECT_EQ(frmMain().lProc->Caption(), "0");
    // The guess that ended the series armed the display again afterwards.
    EXPECT_TRUE(frmMain().Timer1.Enabled());
}

// The prompt takes the focus from the main window, and a screen reader breaks off there: the
// prompt's own description says the last guess and the result, as the box opens.
TEST_F(ChampionsWindowTest, TheNamePromptTellsAReaderTheLastGuessTheResultAndItsPlace) {
    std::string table;
    for (int place = 1; place <= 10; ++place) {
        table += record("Champion", place <= 3 ? "90" : "10");
    }
    writeTable(table);
    std::string told, prompt, title, lastGuess;
    answers.when("InputBox", [&](forms::Form* box) {
        told = t::readerSees(*box).description;
        prompt = uitest::controlNamed<forms::Label>(*box, "lPrompt")->Caption();
        title = t::readerSees(*box).name;
        lastGuess = frmMain().lastTold();
        t::key(*box, forms::vbKeyEscape);
    });
    whenChampionsOpen([&](ChampionsWindow& champ) { t::key(champ, forms::vbKeyReturn); });
    playSeries(20, 11);

    EXPECT_EQ(prompt, "Введите ваше имя") << "the prompt shows what it always shows";
    EXPECT_EQ(title, "Запись в рекорды");
    EXPECT_NE(lastGuess.find("Попыток 20, верных 11, 55 %."), std::string::npos) << lastGuess;
    EXPECT_EQ(told, lastGuess + " Серия окончена: 55 %, место 4.");
}

// A screen reader reads the table as the window opens and after each change of tab, and the
// arrows up and down read it place by place; nothing on the screen changes with it.
TEST_F(ChampionsWindowTest, AReaderHearsTheCurrentTabAndEachPlaceTheArrowsMoveTo) {
    std::string table;
    for (int r = 0; r < 50; ++r) {
        const int tab = r / 10, place = r % 10 + 1;
        table += tab == 0 && place <= 2
                     ? record(place == 1 ? "Vasya" : "Petya", place == 1 ? "55" : "40")
                 : tab == 1 && place == 1 ? record("Masha", "90")
                                          : record("", "");
    }
    writeTable(table);
    std::vector<std::string> told;
    int shownTab = -1;
    std::string shownName;
    whenChampionsOpen([&](ChampionsWindow& champ) {
        champ.SSTab1->setFocus();
        const auto hear = [&] { told.push_back(t::readerSees(champ).description); };
        hear();
        for (int key : {forms::vbKeyDown, forms::vbKeyDown, forms::vbKeyDown, forms::vbKeyUp}) {
            t::key(champ, key);
            hear();
        }
        t::key(champ, forms::vbKeyRight);
        hear();
        t::key(champ, forms::vbKeyDown);
        hear();
        shownTab = t::shownTab(*champ.SSTab1);
        shownName = t::shownText(*champ.lName[10]);
        t::key(champ, forms::vbKeyReturn);
    });
    t::choose(*frmMain().Chemp);

    EXPECT_EQ(told, (std::vector<std::string>{
                        "Таблица 20. Место 1: Vasya, 55 %. Место 2: Petya, 40 %.",
                        "Место 1: Vasya, 55 %.",
                        "Место 2: Petya, 40 %.",
                        "Место 3: пусто.",
                        "Место 2: Petya, 40 %.",
                        "Таблица 50. Место 1: Masha, 90 %.",
                        "Место 1: Masha, 90 %.",
                    }));
    EXPECT_EQ(shownTab, 1) << "the arrows left and right still move between the tabs";
    EXPECT_EQ(shownName.rfind("Masha", 0), 0u) << shownName;
    EXPECT_FALSE(program->frmChamp.exists()) << "Enter still presses Хорошо";
}

TEST_F(ChampionsWindowTest, AResultThatStaysOutIsToldByTheChampionsWindowItself) {
    std::string full;
    for (int r = 0; r < 50; ++r) {
        full += record("Champion", "100");
    }
    writeTable(full);
    std::string told;
    whenChampionsOpen([&](ChampionsWindow& champ) {
        told = t::readerSees(champ).description;
        t::key(champ, forms::vbKeyReturn);
    });
    playSeries(20, 5);
    EXPECT_NE(told.find("Попыток 20, верных 5, 25 %."), std::string::npos) << told;
    EXPECT_NE(told.find("Серия окончена: 25 %, в таблицу не вошло."), std::string::npos) << told;
}

TEST_F(ChampionsWindowTest, AResultThatDoesNotEnterAsksNothingButStillOpensOnItsTabAndSaves) {
    std::string full;
    // All 50 places hold 100 percent, so the 49 hits of 50 below, 98 percent, find no place on tab
    // 1. No answer to the name prompt is registered, so a prompt would be left open and fail the
    // test.
    for (int r = 0; r < 50; ++r) {
        full += record("Champion", "100");
    }
    writeTable(full);
    int shownTab = -1;
    whenChampionsOpen([&](ChampionsWindow& champ) {
        shownTab = t::shownTab(*champ.SSTab1);
        t::click(*champ.cmdOK);
    });
    playSeries(50, 49);

    EXPECT_EQ(shownTab, 1);
    EXPECT_EQ(fileBytes(file()), full);
    EXPECT_TRUE(program->mod.viewOnly);
    EXPECT_EQ(frmMain().lAll->Caption(), "0");
}

TEST_F(ChampionsWindowTest, EscapeDoesNothingAndTheCloseBoxDiscardsTheRankingUntilChempAsksAgain) {
    int prompts = 0;
    answers.when("InputBox", [&](forms::Form* box) {
        ++prompts;
        t::type(*box, "Первый");
        t::key(*box, forms::vbKeyReturn);
    });
    bool stillOpenAfterEscape = false;
    whenChampionsOpen([&](ChampionsWindow& champ) {
        t::key(champ, forms::vbKeyEscape);
        // Lets waiting events run, so that a closing set off by Escape would have happened before
        // the window is checked.
        t::pump(20);
        stillOpenAfterEscape = t::shown(champ) && t::activeModalForm() == &champ;
        t::closeBox(champ);
    });
    playSeries(20, 10);

    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_EQ(prompts, 1);
    // The name was given and ranked, yet nothing reached the file. viewOnly staying false and the
    // counter staying at 20 are what let the menu rank the same series again further down.
    EXPECT_EQ(fs::file_size(file()), 0u);
    EXPECT_FALSE(program->mod.viewOnly);
    EXPECT_EQ(frmMain().lAll->Caption(), "20");

    // Past the limit the window no longer opens by itself.
    frmMain().series.endOfDisplay();
    t::key(frmMain(), forms::vbKey1);
    EXPECT_EQ(frmMain().lAll->Caption(), "21");

    // From the menu the finished series is ranked again and then saved.
    answers.when("InputBox", [&](forms::Form* box) {
        ++prompts;
        t::type(*box, "Второй");
        t::key(*box, forms::vbKeyReturn);
    });
    whenChampionsOpen([](ChampionsWindow& champ) { t::click(*champ.cmdOK); });
    t::choose(*frmMain().Chemp);
    EXPECT_EQ(prompts, 2);
    const std::string bytes = fileBytes(file());
    ASSERT_EQ(bytes.size(), 1300u);
    // Row 0 holds the second name, "Второй" in 1251, so nothing of the discarded ranking came
    // back. Only the 20 bytes of the name are compared: the twenty-first guess was pressed without
    // looking at cvet(), so the percentage is not known here.
    EXPECT_EQ(bytes.substr(0, 20), record("\xC2\xF2\xEE\xF0\xEE\xE9", "").substr(0, 20));
    EXPECT_TRUE(program->mod.viewOnly);
    EXPECT_EQ(frmMain().lAll->Caption(), "0");
}

TEST_F(ChampionsWindowTest, WithNoCurrentDirectoryItShowsOnlyHeadersAndOkDoesNothing) {
    // Takes effect although the program already exists, because its lambda reads this member when
    // asked.
    directory.clear();
    bool stayedOpen = false;
    std::string header, placeNumber, name = "?";
    whenChampionsOpen([&](ChampionsWindow& champ) {
        header = t::shownText(*champ.Label3[0]);
        placeNumber = t::shownText(*champ.lNum[9]);
        name = t::shownText(*champ.lName[0]);
        t::click(*champ.cmdOK);
        t::pump(20);
        stayedOpen = t::shown(champ);
        // OK leaves the window open here, so the close box is what ends the modal showing and lets
        // showModal return.
        t::closeBox(champ);
    });
    // Stands in for a finished series waiting to be ranked, without playing one. With no answer
    // for the name prompt registered, this also checks that no name is asked.
    program->mod.viewOnly = false;
    program->mod.limit = 20;
    program->frmChamp.showModal();

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(header, "Предсказано, %");
    // lNum[9] is the last place of tab 0, so the numbers show even though the names stay empty.
    EXPECT_EQ(placeNumber, "10");
    EXPECT_EQ(name, "");
    EXPECT_FALSE(program->mod.viewOnly);  // no series was started
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(ChampionsWindowTest, AFileThatCannotBeReadIsReportedAndTheWindowDoesNotOpen) {
    fs::create_directory(file());  // a directory where the file should be fails for root too
    std::optional<t::MessageBox> box;
    answers.when(uitest::kMessageBox, [&](forms::Form*) {
        box = t::openMessageBox();
        t::dismissMessageBox();
    });
    playSeries(20, 20);

    // Stays empty if no message box opened, so it is checked before it is dereferenced.
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find("BestRes.dat"), std::string::npos) << box->text;
    EXPECT_TRUE(box->warningIcon);
    EXPECT_FALSE(program->frmChamp.exists());  // it never opened
    EXPECT_FALSE(program->mod.viewOnly);       // the finished series still waits
    EXPECT_EQ(frmMain().lAll->Caption(), "20");
}

TEST_F(ChampionsWindowTest, AFailedSaveIsReportedAndKeepsTheWindowOpenWithTheRanking) {
    // The file has to exist before its permissions can be changed inside the handler.
    writeTable("");
    std::optional<t::MessageBox> box;
    bool stayedOpen = false;
    std::string keptName;
    whenAskedForAName("Упрямый");
    whenChampionsOpen([&](ChampionsWindow& champ) {
        fs::permissions(file(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Registered before the click, because the message box opens on top of the champions
        // window while the click is still running, and the click returns only once the box is
        // dismissed.
        answers.when(uitest::kMessageBox, [&](forms::Form*) {
            box = t::openMessageBox();
            t::dismissMessageBox();
        });
        t::click(*champ.cmdOK);
        // Being visible is not enough: with the message box gone, the champions window must be the
        // active modal form again.
        stayedOpen = t::shown(champ) && t::activeModalForm() == &champ;
        keptName = t::shownText(*champ.lName[0]);
        // Freed again, the next press saves.
        fs::permissions(file(), fs::perms::owner_all);
        // This second press also closes the window, without which playSeries would not return.
        t::click(*champ.cmdOK);
    });
    playSeries(20, 15);

    ASSERT_TRUE(box);
    EXPECT_FALSE(box->text.empty());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(keptName, "Упрямый");
    EXPECT_EQ(fs::file_size(file()), 1300u);
    EXPECT_TRUE(program->mod.viewOnly);
}

TEST_F(ChampionsWindowTest, WindowIsAFixedDialogShownModallyInTheCentre) {
    whenChampionsOpen([](ChampionsWindow& champ) {
        EXPECT_EQ(champ.Caption(), "Чемпионы");
        const t::WindowTraits traits = t::traitsOf(champ);
        EXPECT_TRUE(traits.modal);
        EXPECT_FALSE(traits.resizable);
        EXPECT_FALSE(traits.minButton);
        EXPECT_FALSE(traits.maxButton);
        EXPECT_TRUE(traits.closeButton);
        const t::PixelRect frame = t::frameOnScreen(champ);
        const t::PixelRect screen = t::screenArea();
        // Halving whole pixels drops a remainder, so the two centres may differ by one pixel.
        EXPECT_LE(std::abs((frame.left + frame.width / 2) - (screen.left + screen.width / 2)), 1);
        EXPECT_LE(std::abs((frame.top + frame.height / 2) - (screen.top + screen.height / 2)), 1);
        t::click(*champ.cmdOK);
    });
    t::choose(*frmMain().Chemp);
}

// What the player sees of the table: the tab control fills the window, "Хорошо" lies in
// front of it inside the window and off every cell; on each tab the three columns stand left
// to right under their headers, the places follow one another down the page below the
// header row without covering one another, a place's number, name and percentage stand on
// one line, and the headers and the numbers show whole.
TEST_F(ChampionsWindowTest, TheTableStandsInColumnsAndRowsOfPlacesWithItsTextsWhole) {
    // The first access creates the window without showing it modally, so places and texts can be
    // measured here without an answer registered.
    ChampionsWindow& champ = program->frmChamp();
    const t::PixelRect client = t::clientOnScreen(champ);
    // At 15 twips to the pixel, 4680 / 15 = 312 and 3795 / 15 = 253.
    EXPECT_EQ(client.width, 312);  // 4680 × 3795 twips at 96 dpi
    EXPECT_EQ(client.height, 253);
    const t::PixelRect tabs = t::placeOf(*champ.SSTab1);
    EXPECT_LE(tabs.left, 0);
    EXPECT_LE(tabs.top, 0);
    EXPECT_GE(uitest::right(tabs), client.width);
    EXPECT_GE(uitest::bottom(tabs), client.height);
    const t::PixelRect ok = t::placeOf(*champ.cmdOK);
    EXPECT_TRUE(uitest::inside(ok, client.width, client.height));
    EXPECT_TRUE(t::liesOver(*champ.cmdOK, *champ.SSTab1));
    EXPECT_TRUE(uitest::textFits(*champ.cmdOK, uitest::px(120)));

    // A page spans the whole tab control on both back ends, so a cell's place on its page
    // is its place in the tab control.
    const auto inWindow = [&](const forms::Label* cell) {
        return uitest::offsetBy(t::placeOf(*cell), tabs);
    };
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        const forms::Label* headers[] = {champ.Label1[tab], champ.Label2[tab], champ.Label3[tab]};
        for (int column = 0; column < 3; ++column) {
            EXPECT_TRUE(uitest::textFits(*headers[column], uitest::px(60))) << column;
            if (column > 0) {
                EXPECT_TRUE(uitest::sameLine(inWindow(headers[column]), inWindow(headers[0])));
                // Neighbouring cells share at most their edge, 15 twips wide.
                EXPECT_GE(inWindow(headers[column]).left,
                          uitest::right(inWindow(headers[column - 1])) - uitest::px(15));
            }
        }
        for (int place = 0; place < 10; ++place) {
            // Rows run on through the tabs: tab 3, place 4 is row 34, which is the fifth place on
            // its page.
            const int r = 10 * tab + place;
            SCOPED_TRACE(testing::Message() << "place " << place + 1);
            const forms::Label* cells[] = {champ.lNum[r], champ.lName[r], champ.lProc[r]};
            const t::PixelRect name = inWindow(champ.lName[r]);
            for (int column = 0; column < 3; ++column) {
                const t::PixelRect cell = inWindow(cells[column]);
                const t::PixelRect header = inWindow(headers[column]);
                EXPECT_TRUE(uitest::sameLine(cell, name)) << column;
                // The cell's middle is compared, not its edges, so a cell may be somewhat wider
                // than its header and still count as in that column.
                EXPECT_GE(uitest::middleX(cell), header.left) << column;
                EXPECT_LT(uitest::middleX(cell), uitest::right(header)) << column;
                EXPECT_GT(uitest::middleY(cell), uitest::bottom(header)) << column;
                EXPECT_FALSE(uitest::overlap(cell, ok)) << column;
                EXPECT_TRUE(uitest::inside(cell, client.width, client.height)) << column;
            }
            EXPECT_TRUE(uitest::textFits(*champ.lNum[r], uitest::px(60)));
            // The first place of a tab is left out: row r - 1 would be the last place of the tab
            // before, at the foot of another page.
            if (place > 0) {
                EXPECT_GE(name.top, uitest::bottom(inWindow(champ.lName[r - 1])));
            }
        }
    }
    EXPECT_EQ(t::shownText(*champ.lNum[49]), "10");
    EXPECT_EQ(t::shownText(*champ.cmdOK), "Хорошо");
    // These two are why Enter saves in the series test and why Escape leaves the window open.
    EXPECT_EQ(champ.defaultButton(), champ.cmdOK);
    EXPECT_EQ(champ.cancelButton(), nullptr);
    EXPECT_EQ(champ.lName[7]->style().alignment, forms::Alignment::Left);
    EXPECT_EQ(champ.lProc[7]->style().alignment, forms::Alignment::Center);
    EXPECT_EQ(champ.lNum[7]->style().alignment, forms::Alignment::Right);
    EXPECT_DOUBLE_EQ(t::shownFont(*champ.lName[7]).points, 8.25);
    for (int tab = 0; tab < 5; ++tab) {
        EXPECT_EQ(t::shownText(*champ.Label1[tab]), "№");
        EXPECT_EQ(t::shownText(*champ.Label2[tab]), "Имя");
        EXPECT_EQ(t::shownText(*champ.Label3[tab]), "Предсказано, %");
    }
    // No modal showing ends here to close the window, so the test unloads what its first access
    // created.
    program->frmChamp.unload();
}

// What the player sees of the cells as painted, on every tab: each place's row follows the
// one above at the same pitch, give or take the pixel that the rounding of twips leaves;
// every cell is closed at the bottom by its edge, the last place's too, where the white
// cell meets the light panel; the header texts and the place numbers, aligned right, keep
// clear of their cells' right edges, and no header is cut at the left; and each header's
// text stands over its own column.
TEST_F(ChampionsWindowTest, TheCellsAreEvenlySpacedClosedByTheirEdgesAndTheirTextsKeepOffThem) {
    std::string bytes;
    for (int r = 0; r < 50; ++r) {
        bytes += record("Игрок " + std::to_string(r), std::to_string(99 - r));
    }
    writeTable(bytes);
    ChampionsWindow& champ = program->frmChamp();
    const t::PixelRect tabs = t::placeOf(*champ.SSTab1);
    const auto inWindow = [&](const forms::Label* cell) {
        return uitest::offsetBy(t::placeOf(*cell), tabs);
    };
    const auto ink = [](std::uint32_t rgb) { return uitest::brightness(rgb) < 100; };
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        champ.SSTab1->setTab(tab);
        const forms::Image shot = t::grab(champ);
        std::vector<int> pitches;
        for (int place = 1; place < 10; ++place) {
            const int r = 10 * tab + place;
            pitches.push_back(inWindow(champ.lName[r]).top - inWindow(champ.lName[r - 1]).top);
            EXPECT_EQ(inWindow(champ.lProc[r]).top, inWindow(champ.lName[r]).top) << place + 1;
        }
        EXPECT_LE(*std::max_element(pitches.begin(), pitches.end()) -
                      *std::min_element(pitches.begin(), pitches.end()),
                  1);
        for (int r = 10 * tab; r < 10 * tab + 10; ++r) {
            SCOPED_TRACE(testing::Message() << "place " << r % 10 + 1);
            for (const forms::Label* cell : {champ.lNum[r], champ.lName[r], champ.lProc[r]}) {
                const t::PixelRect place = inWindow(cell);
                // The last two lines of the cell, across its middle half: one of them is an
                // edge, not the white of the cell.
                int closed = 0;
                for (int y = uitest::bottom(place) - 2; y < uitest::bottom(place); ++y) {
                    const t::PixelRect line{place.left + place.width / 4, y, place.width / 2, 1};
                    closed =
                        std::max(closed, uitest::countPixels(shot, line, [](std::uint32_t rgb) {
                                     return uitest::brightness(rgb) < 235;
                                 }));
                }
                EXPECT_EQ(closed, place.width / 2) << cell->name();
            }
            const t::PixelRect number = inWindow(champ.lNum[r]);
            EXPECT_EQ(uitest::countPixels(
                          shot, {uitest::right(number) - 2, number.top, 2, number.height}, ink),
                      0)
                << "the number touches its edge";
        }
        const forms::Label* headers[] = {champ.Label1[tab], champ.Label2[tab], champ.Label3[tab]};
        const forms::Label* columns[] = {champ.lNum[10 * tab], champ.lName[10 * tab],
                                         champ.lProc[10 * tab]};
        for (int c = 0; c < 3; ++c) {
            const t::PixelRect header = inWindow(headers[c]);
            EXPECT_GT(uitest::countPixels(shot, header, ink), 0) << c;
            EXPECT_EQ(uitest::countPixels(
                          shot, {uitest::right(header) - 2, header.top, 2, header.height}, ink),
                      0)
                << headers[c]->Caption() << " touches its edge";
            EXPECT_EQ(uitest::countPixels(shot, {header.left, header.top, 2, header.height}, ink),
                      0)
                << headers[c]->Caption() << " is cut at the left";
            // All its ink lies over its own column.
            const t::PixelRect column = inWindow(columns[c]);
            const int left = std::max(header.left, column.left);
            const int width = std::min(uitest::right(header), uitest::right(column)) - left;
            EXPECT_EQ(uitest::countPixels(shot, {left, header.top, width, header.height}, ink),
                      uitest::countPixels(shot, header, ink))
                << headers[c]->Caption();
        }
    }
    program->frmChamp.unload();
}

}  // namespace
