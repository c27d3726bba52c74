// A long game in one process: 100,000 guesses by keys, clicks and presses, and a thousand
// openings and closings of each window, closed every way a player closes them, with a few
// limited series that end in the champions window and its name prompt. Nothing may leak:
// resident memory after the warm-up grows by less than 1 MiB to the end. Under
// AddressSanitizer, whose own bookkeeping grows the resident memory, LeakSanitizer checks
// for leaks at exit instead.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "aboutwindow.h"
#include "championswindow.h"
#include "forms/twips.h"
#include "mainwindow.h"
#include "program.h"
#include "setupdialog.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr int kRounds = 1000;
constexpr int kGuessesPerRound = 100;
constexpr int kWarmUpRounds = 100;
constexpr long kMostGrowthKiB = 1024;
constexpr int kSeriesLength = 20;

// The resident memory of this process, from the kernel's own account.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

// The offscreen platform says this at every showing of a fixed-size window; a thousand times
// over it would bury anything worth reading.
QtMessageHandler previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("does not support propagateSizeHints")) {
        return;
    }
    previousHandler(type, context, message);
}

void click(QWidget& window, const char* button) {
    QPushButton* pushed = window.findChild<QPushButton*>(button);
    ASSERT_NE(pushed, nullptr) << button;
    QTest::mouseClick(pushed, Qt::LeftButton);
}

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousHandler = qInstallMessageHandler(quietHandler);
        program = std::make_unique<Program>(ProgramOptions{[this] { return directory; }});
        program->start();
        // Answers each modal window as soon as its own event loop runs, as a player would.
        player.setInterval(0);
        QObject::connect(&player, &QTimer::timeout, [this] { answerModalWindow(); });
        player.start();
    }
    void TearDown() override {
        player.stop();
        program.reset();
        qInstallMessageHandler(previousHandler);
    }

    MainWindow& frmMain() { return program->frmMain(); }

    // A guess of either colour by one of the ways a player makes one.
    void guess(int k) {
        MainWindow& w = frmMain();
        const bool red = random() % 2 == 0;
        switch (k % 10) {
            case 7:
                QTest::mouseClick(red ? w.lRed : w.lBlack, Qt::LeftButton);
                break;
            case 8: {
                const QPoint centre = forms::twipRect(2400, 360, 4575, 4575).center();
                const Qt::MouseButton button = red ? Qt::LeftButton : Qt::RightButton;
                QTest::mousePress(w.client(), button, {}, centre);
                QTest::mouseRelease(w.client(), button, {}, centre);
                break;
            }
            default:
                QTest::keyClick(&w, red ? Qt::Key_1 : Qt::Key_0);
                break;
        }
    }

    void playRound() {
        MainWindow& w = frmMain();
        const bool limited = program->mod.limit != 0;
        const double totalBefore = w.series.total();
        for (int k = 0; k < kGuessesPerRound; ++k) {
            guess(k);
            if (k % 25 == 24) {
                QApplication::processEvents();  // paints and runs what the timers have due
            }
        }
        if (limited) {
            // Every series ran to its end and the champions window started the next one.
            EXPECT_EQ(w.series.total(), 0) << "round " << round;
        } else {
            EXPECT_EQ(w.series.total(), totalBefore + kGuessesPerRound) << "round " << round;
        }
        guesses += kGuessesPerRound;

        w.Now->action()->trigger();
        w.Future->action()->trigger();

        w.setup->action()->trigger();
        w.Chemp->action()->trigger();
        w.About->action()->trigger();
        EXPECT_FALSE(program->frmChamp.loaded());
        EXPECT_FALSE(program->frmAbout.loaded());
        EXPECT_FALSE(program->frmSetup.loaded());
    }

    void answerModalWindow() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            return;
        }
        const QString name = modal->objectName();
        ++closings[name.toStdString()];
        if (name == "frmSetup") {
            closeSettings(*modal);
        } else if (name == "frmChamp") {
            closeChampions(*modal);
        } else if (name == "frmAbout") {
            closeAbout(*modal);
        } else if (name == "InputBox") {
            auto& box = static_cast<QInputDialog&>(*modal);
            box.setTextValue(QString("Игрок %1").arg(round));
            box.accept();
        } else {
            ADD_FAILURE() << "an unexpected window " << name.toStdString();
            modal->close();
        }
    }

    // Cancel, Escape and the close box keep the settings; now and then the dialog is
    // accepted, and every fiftieth round with a series of 20 for the next round to play.
    void closeSettings(QWidget& window) {
        auto& setup = static_cast<SetupDialog&>(window);
        if (round % 50 == 48 || round % 50 == 49) {
            (round % 50 == 48 ? setup.op20 : setup.op0)->setValue(true);
            click(window, "cmdOK");
            return;
        }
        switch (round % 10) {
            case 0:
            case 1:
            case 2:
                click(window, "cmdCancel");
                break;
            case 3:
            case 4:
            case 5:
                QTest::keyClick(&window, Qt::Key_Escape);
                break;
            case 8:
                setup.op0->setValue(true);
                click(window, "cmdOK");
                break;
            default:
                window.close();
                break;
        }
    }

    // A finished series is confirmed, so that the next one starts; the table opened from the
    // menu is confirmed now and then and otherwise closed by its close box.
    void closeChampions(QWidget& window) {
        if (!program->mod.viewOnly || round % 3 == 0) {
            click(window, "cmdOK");
        } else {
            window.close();
        }
    }

    void closeAbout(QWidget& window) {
        switch (round % 3) {
            case 0:
                click(window, "cmdOK");
                break;
            case 1:
                QTest::keyClick(&window, Qt::Key_Escape);
                break;
            default:
                QTest::keyClick(&window, Qt::Key_Return);
                break;
        }
    }

    QTemporaryDir dir;
    std::string directory = QDir(dir.path()).absolutePath().toStdString();
    std::unique_ptr<Program> program;
    QTimer player;
    std::mt19937 random{20240501};
    int round = 0;
    long guesses = 0;
    std::map<std::string, int> closings;
};

TEST_F(SoakTest, AHundredThousandGuessesAndAThousandOfEachWindowLeakNothing) {
    long warmedUpKiB = 0;
    for (round = 0; round < kRounds; ++round) {
        if (round == kWarmUpRounds) {
            warmedUpKiB = residentKiB();
        }
        playRound();
        if (::testing::Test::HasFailure()) {
            break;  // one fault is enough; a thousand copies of it say no more
        }
    }
    const long endKiB = residentKiB();

    EXPECT_EQ(guesses, long{kRounds} * kGuessesPerRound);
    EXPECT_EQ(closings["frmSetup"], kRounds);
    EXPECT_EQ(closings["frmAbout"], kRounds);
    // Twenty limited rounds, each of five whole series ending in the champions window.
    const int seriesEnded = (kRounds / 50) * (kGuessesPerRound / kSeriesLength);
    EXPECT_EQ(closings["frmChamp"], kRounds + seriesEnded);
    EXPECT_GE(closings["InputBox"], 1);
    EXPECT_LE(closings["InputBox"], seriesEnded);

    std::cout << "resident memory: " << warmedUpKiB << " KiB after the warm-up, " << endKiB
              << " KiB at the end, growth " << endKiB - warmedUpKiB << " KiB\n";
    RecordProperty("warmedUpKiB", std::to_string(warmedUpKiB));
    RecordProperty("endKiB", std::to_string(endKiB));
#ifndef SOAK_UNDER_ASAN
    ASSERT_GT(warmedUpKiB, 0);
    EXPECT_LT(endKiB - warmedUpKiB, kMostGrowthKiB);
#endif
}

}  // namespace
