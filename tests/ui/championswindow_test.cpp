// The champions window: viewing, ranking a finished series, saving, discarding,
// and what it does when the records file cannot be had.

#include <gtest/gtest.h>

#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "championswindow.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"

namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string record(const std::string& name, const std::string& proc) {
    return (name + std::string(20, ' ')).substr(0, 20) + (proc + std::string(6, ' ')).substr(0, 6);
}

class ChampionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        program = std::make_unique<Program>(ProgramOptions{[this] { return directory; }});
        program->frmMain().series.setFormat({","});
    }
    void TearDown() override { program.reset(); }

    fs::path file() const { return fs::path(directory) / "BestRes.dat"; }
    MainWindow& frmMain() { return program->frmMain(); }

    // Plays a whole series in Present mode, where the colour to come is known, with
    // the given number of hits; the last guess opens the champions window.
    void playSeries(std::int16_t limit, int hits) {
        program->mod.limit = limit;
        frmMain().series.selectPresent();
        frmMain().series.startSeries();
        for (int attempt = 0; attempt < limit; ++attempt) {
            if (attempt > 0) {
                frmMain().series.endOfDisplay();  // the previous colour has been shown
            }
            const bool redComes = frmMain().series.cvet() == 0;
            const bool hit = attempt < hits;
            if (redComes == hit) {
                frmMain().series.guessRed();
            } else {
                frmMain().series.guessBlack();
            }
        }
    }

    void writeTable(const std::string& bytes) {
        std::ofstream(file(), std::ios::binary) << bytes;
    }

    QTemporaryDir dir;
    std::string directory = QDir(dir.path()).absolutePath().toStdString();
    std::unique_ptr<Program> program;
    uitest::ModalAnswers answers;  // an unexpected window fails the test
};

void pressOk(QWidget& window) { QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton); }

void answerName(QWidget& box, const QString& name, QString* prompt = nullptr, QString* title = nullptr) {
    auto& input = static_cast<QInputDialog&>(box);
    if (prompt) *prompt = input.labelText();
    if (title) *title = input.windowTitle();
    input.setTextValue(name);
    input.accept();
}

TEST_F(ChampionsWindowTest, OpenedFromTheMenuShowsTabTwentyAsksNothingAndSavesOnOk) {
    program->mod.limit = 500;
    int shownTab = -1;
    answers.when("frmChamp", [&](QWidget& window) {
        shownTab = static_cast<ChampionsWindow&>(window).SSTab1->Tab();
        EXPECT_EQ(static_cast<ChampionsWindow&>(window).lName[0]->text().trimmed(), "");  // no visible name
        pressOk(window);
    });
    frmMain().Chemp->action()->trigger();

    EXPECT_EQ(shownTab, 0);
    EXPECT_FALSE(program->frmChamp.loaded());
    EXPECT_EQ(fileBytes(file()), std::string(1300, ' '));
    EXPECT_TRUE(program->mod.viewOnly);
}

TEST_F(ChampionsWindowTest, MerelyOpeningLeavesAnEmptyFileAndTheCloseBoxWritesNothing) {
    answers.when("frmChamp", [](QWidget& window) { window.close(); });
    program->frmChamp.showModal();
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(fs::file_size(file()), 0u);
}

TEST_F(ChampionsWindowTest, AFinishedSeriesAsksTheNameFirstThenShowsItsTabAndOkSavesAndStartsAnew) {
    QString prompt, title;
    answers.when("InputBox", [&](QWidget& box) { answerName(box, "Вася", &prompt, &title); });
    int shownTab = -1;
    QString shownName, shownProc;
    answers.when("frmChamp", [&](QWidget& window) {
        auto& champ = static_cast<ChampionsWindow&>(window);
        shownTab = champ.SSTab1->Tab();
        shownName = champ.lName[20]->text();
        shownProc = champ.lProc[20]->text();
        EXPECT_FALSE(program->mod.viewOnly);
        QTest::keyClick(&window, Qt::Key_Return);
    });
    playSeries(100, 55);

    EXPECT_EQ(prompt, "Введите ваше имя");
    EXPECT_EQ(title, "Запись в рекорды");
    EXPECT_EQ(shownTab, 2);
    EXPECT_EQ(shownName, "Вася");
    EXPECT_EQ(shownProc, "55");
    EXPECT_FALSE(program->frmChamp.loaded());

    const std::string bytes = fileBytes(file());
    ASSERT_EQ(bytes.size(), 1300u);
    EXPECT_EQ(bytes.substr(20 * 26, 26), record("\xC2\xE0\xF1\xFF", "55"));  // "Вася" in Windows-1251
    EXPECT_EQ(bytes.substr(0, 20 * 26), std::string(20 * 26, ' '));

    // A fresh series: counters at zero, ranking done with.
    EXPECT_TRUE(program->mod.viewOnly);
    EXPECT_EQ(frmMain().lAll->caption(), "0");
    EXPECT_EQ(frmMain().lTrue->caption(), "0");
    EXPECT_EQ(frmMain().lProc->caption(), "0");
    // The guess that ended the series re-armed the display afterwards.
    EXPECT_TRUE(frmMain().Timer1->Enabled());
}

TEST_F(ChampionsWindowTest, AResultThatDoesNotEnterAsksNothingButStillOpensOnItsTabAndSaves) {
    std::string full;
    for (int r = 0; r < 50; ++r) {
        full += record("Champion", "100");
    }
    writeTable(full);
    int shownTab = -1;
    answers.when("frmChamp", [&](QWidget& window) {
        shownTab = static_cast<ChampionsWindow&>(window).SSTab1->Tab();
        pressOk(window);
    });
    playSeries(50, 49);

    EXPECT_EQ(shownTab, 1);
    EXPECT_EQ(fileBytes(file()), full);
    EXPECT_TRUE(program->mod.viewOnly);
    EXPECT_EQ(frmMain().lAll->caption(), "0");
}

TEST_F(ChampionsWindowTest, EscapeDoesNothingAndTheCloseBoxDiscardsTheRankingUntilChempAsksAgain) {
    int prompts = 0;
    answers.when("InputBox", [&](QWidget& box) { ++prompts; answerName(box, "Первый"); });
    bool stillOpenAfterEscape = false;
    answers.when("frmChamp", [&](QWidget& window) {
        QTest::keyClick(&window, Qt::Key_Escape);
        stillOpenAfterEscape = window.isVisible();
        window.close();
    });
    playSeries(20, 10);

    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(fs::file_size(file()), 0u);
    EXPECT_FALSE(program->mod.viewOnly);
    EXPECT_EQ(frmMain().lAll->caption(), "20");

    // Past the limit the window no longer opens by itself.
    frmMain().series.endOfDisplay();
    frmMain().series.guessRed();
    EXPECT_EQ(frmMain().lAll->caption(), "21");

    // From the menu the finished series is ranked again and then saved.
    answers.when("InputBox", [&](QWidget& box) { ++prompts; answerName(box, "Второй"); });
    answers.when("frmChamp", [](QWidget& window) { pressOk(window); });
    frmMain().Chemp->action()->trigger();
    EXPECT_EQ(prompts, 2);
    const std::string bytes = fileBytes(file());
    ASSERT_EQ(bytes.size(), 1300u);
    EXPECT_EQ(bytes.substr(0, 20), record("\xC2\xF2\xEE\xF0\xEE\xE9", "").substr(0, 20));
    EXPECT_TRUE(program->mod.viewOnly);
    EXPECT_EQ(frmMain().lAll->caption(), "0");
}

TEST_F(ChampionsWindowTest, WithNoCurrentDirectoryItShowsOnlyHeadersAndOkDoesNothing) {
    directory.clear();
    bool stayedOpen = false;
    QString header, placeNumber, name;
    answers.when("frmChamp", [&](QWidget& window) {
        auto& champ = static_cast<ChampionsWindow&>(window);
        header = champ.Label3[0]->text();
        placeNumber = champ.lNum[9]->text();
        name = champ.lName[0]->text();
        pressOk(window);
        stayedOpen = window.isVisible();
        window.close();
    });
    program->mod.viewOnly = false;
    program->mod.limit = 20;
    program->frmChamp.showModal();

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(header, "Предсказано, %");
    EXPECT_EQ(placeNumber, "10");
    EXPECT_EQ(name, "");
    EXPECT_FALSE(program->mod.viewOnly);  // no series was started
}

TEST_F(ChampionsWindowTest, AFileThatCannotBeReadIsReportedAndTheWindowDoesNotOpen) {
    fs::create_directory(file());  // a directory where the file should be fails for root too
    QString message;
    answers.when("MsgBox", [&](QWidget& box) {
        message = static_cast<QMessageBox&>(box).text();
        static_cast<QMessageBox&>(box).accept();
    });
    playSeries(20, 20);

    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(program->frmChamp.loaded());  // it never opened
    EXPECT_FALSE(program->mod.viewOnly);  // the finished series still waits
    EXPECT_EQ(frmMain().lAll->caption(), "20");
}

TEST_F(ChampionsWindowTest, AFailedSaveIsReportedAndKeepsTheWindowOpenWithTheRanking) {
    writeTable("");
    QString message;
    bool stayedOpen = false;
    QString keptName;
    answers.when("InputBox", [](QWidget& box) { answerName(box, "Упрямый"); });
    answers.when("frmChamp", [&](QWidget& window) {
        fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        answers.when("MsgBox", [&](QWidget& box) {
            message = static_cast<QMessageBox&>(box).text();
            static_cast<QMessageBox&>(box).accept();
        });
        pressOk(window);
        stayedOpen = window.isVisible();
        keptName = static_cast<ChampionsWindow&>(window).lName[0]->text();
        // Freed again, the next press saves.
        fs::permissions(file(), fs::perms::owner_all);
        pressOk(window);
    });
    playSeries(20, 15);

    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(keptName, "Упрямый");
    EXPECT_EQ(fs::file_size(file()), 1300u);
    EXPECT_TRUE(program->mod.viewOnly);
}

TEST_F(ChampionsWindowTest, CellsSitWhereTheLayoutPutsThem) {
    auto& champ = program->frmChamp();
    EXPECT_EQ(champ.size(), QSize(312, 253));
    EXPECT_EQ(champ.SSTab1->geometry(), QRect(0, 0, 313, 253));
    EXPECT_EQ(champ.cmdOK->geometry(), QRect(224, 222, 81, 25));
    EXPECT_EQ(champ.cmdOK->text(), "Хорошо");
    EXPECT_TRUE(champ.cmdOK->isDefault());
    EXPECT_EQ(champ.Label2[3]->geometry(), QRect(26, 22, 196, 17));
    EXPECT_EQ(champ.lName[0]->geometry().top(), 38);   // 570 twips
    EXPECT_EQ(champ.lName[1]->geometry().top(), 56);   // 836
    EXPECT_EQ(champ.lName[12]->geometry().top(), 73);  // 1095
    EXPECT_EQ(champ.lNum[5]->geometry().top(), 128);   // place 6's number at 1920
    EXPECT_EQ(champ.lName[5]->geometry().top(), 127);  // its row at 1900
    EXPECT_EQ(champ.lProc[49]->geometry(), QRect(220, 198, 89, 17));
    EXPECT_EQ(champ.lNum[49]->text(), "10");
    EXPECT_TRUE(champ.lName[7]->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(champ.lProc[7]->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(champ.lNum[7]->alignment() & Qt::AlignRight);
    program->frmChamp.unload();
}

}  // namespace
