// «Дневник»: every way a series ends writes exactly one line to Дневник.csv, an empty series
// none; the window opened from the menu adds up a known diary and the series in play, under
// either decimal separator, closes four ways and changes nothing; a diary that cannot be
// kept interrupts no play and is told in the window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "championswindow.h"
#include "diarybytes.h"
#include "diarywindow.h"
#include "forms/keys.h"
#include "forms/testing.h"
#include "layoutrules.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "setupdialog.h"

namespace {

namespace fs = std::filesystem;
namespace t = forms::testing;
using champions::testing::kDiaryHeader;
using champions::testing::readBytes;
using champions::testing::utf8;
using champions::testing::writeBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class DiaryTest : public ::testing::Test {
public:
    // readStep: what the diary window reads in each tick.
    explicit DiaryTest(std::size_t readStep = ProgramOptions{}.diaryReadStep)
        : program(ProgramOptions{[this] { return utf8(dir.path()); },
                                 [] { return game::LocalDateTime{2026, 12, 24, 22, 48, 17}; },
                                 readStep}) {}

    // A fatal failure here makes GoogleTest skip the test body, so no key is sent to a window that
    // never appeared.
    void SetUp() override {
        program.start();
        ASSERT_TRUE(t::waitUntil([&] { return t::shown(frmMain()); }));
    }

    MainWindow& frmMain() { return program.frmMain(); }
    fs::path diaryPath() const { return dir.path() / fs::path(u8"Дневник.csv"); }

    // The lines after the header, without their CR LF.
    std::vector<std::string> lines() const {
        // A missing file gives an empty list, just as a file holding only the header would. Tests
        // that mean "no file at all" ask fs::exists instead.
        std::vector<std::string> found;
        if (!fs::exists(diaryPath())) {
            return found;
        }
        const std::string bytes = readBytes(diaryPath());
        EXPECT_EQ(bytes.substr(0, kDiaryHeader.size()), kDiaryHeader);
        // When the last line ends in CR LF, its end + 2 equals bytes.size(), so the loop stops
        // there and adds no empty line at the end.
        for (std::size_t at = kDiaryHeader.size(); at < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
            found.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return found;
    }

    // Guesses in Future mode: each is counted.
    void guesses(int count) {
        for (int i = 0; i < count; ++i) {
            t::key(frmMain(), forms::vbKey1);
        }
    }
    // Kept as text so that it can be joined straight onto an expected diary line. The tests read
    // the hits from here because they fix only the number of guesses, not how many come true.
    std::string hitsShown() { return frmMain().lTrue->Caption(); }

    // The answer has to be registered before the menu item is chosen: the dialog is modal, so the
    // choice returns only once the handler has closed it.
    void acceptSettings(const std::function<void(SetupDialog&)>& choose = {}) {
        answers.when("frmSetup", [choose](forms::Form* window) {
            auto& setup = static_cast<SetupDialog&>(*window);
            // Made afresh after each accept, the dialog has no option selected.
            if (choose) {
                choose(setup);
            } else {
                t::click(*setup.op0);
            }
            t::click(*setup.cmdOK);
        });
        t::choose(*frmMain().setup);
    }

    // A series of 20 played to its limit; the champions window asks for a name and is
    // closed by `close`.
    void playToTheLimit(const std::function<void(ChampionsWindow&)>& close) {
        // All three answers are in place before the first guess, because the last of the twenty
        // key presses opens the name box and the champions window in turn from within the press.
        acceptSettings([](SetupDialog& setup) { t::click(*setup.op20); });
        answers.when("InputBox", [](forms::Form* box) {
            t::type(*box, "Вася");
            t::key(*box, forms::vbKeyReturn);
        });
        answers.when("frmChamp", [close](forms::Form* window) {
            close(static_cast<ChampionsWindow&>(*window));
        });
        guesses(20);
        EXPECT_FALSE(program.frmChamp.exists());
    }

    // What the diary window shows, read while it is open; closed with its button.
    struct Seen {
        // One inner vector for each column of totals: index 0 is all series, 1 is «Будущее», 2 is
        // «Настоящие». The known diary gives them 170, 120 and 50 attempts.
        std::vector<std::vector<std::string>> columns;  // series .. chance, verdict
        // Only the filled rows, in the order of the file, with the series in play last.
        std::vector<std::vector<std::string>> recent;
        std::string state, chartName, chartWords, attemptsReading;
    };
    // Everything is copied out inside the handler, since the window no longer exists when the menu
    // choice returns. The handler may hold `seen` by reference because it runs before that return.
    Seen openDiary() {
        Seen seen;
        answers.when("frmDiary", [&](forms::Form* window) {
            auto& diary = static_cast<DiaryWindow&>(*window);
            for (int c = 0; c < DiaryWindow::kColumns; ++c) {
                seen.columns.push_back(
                    {diary.lblSeries[c]->Caption(), diary.lblAttempts[c]->Caption(),
                     diary.lblHits[c]->Caption(), diary.lblPercent[c]->Caption(),
                     diary.lblChance[c]->Caption(), diary.lblVerdict[c]->Caption()});
            }
            for (const auto& row : diary.lblRecentRow) {
                // A row with an empty first cell is an unused place in the list, not a series.
                if (!row[0]->Caption().empty()) {
                    std::vector<std::string> cells;
                    for (const forms::Label* cell : row) {
                        cells.push_back(t::shownText(*cell));
                    }
                    seen.recent.push_back(cells);
                }
            }
            seen.state = diary.lblState->Caption();
            seen.chartName = t::readerSees(*diary.picChart).name;
            seen.chartWords = t::readerSees(*diary.picChart).description;
            const t::Reading attempts = t::readerSees(*diary.lblAttempts[0]);
            seen.attemptsReading = attempts.name + ": " + attempts.description;
            t::click(*diary.cmdClose);
        });
        t::choose(*frmMain().Diary);
        EXPECT_FALSE(program.frmDiary.exists());
        return seen;
    }

    champions::testing::ScratchDirectory dir;
    Program program;
    uitest::ModalAnswers answers;
};

// Each ending of a series of three guesses.
struct Ending {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(DiaryTest&)> end;
};

// GoogleTest finds this by argument type and prints the name in its messages; without it the
// parameter would be shown as raw bytes.
void PrintTo(const Ending& c, std::ostream* out) {
    *out << c.name;
}

// DiaryTest already derives from ::testing::Test, so only the parameter interface is added here.
class EachEnding : public DiaryTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EachEnding, WritesExactlyOneLine) {
    guesses(3);
    const std::string hits = hitsShown();
    GetParam().end(*this);
    EXPECT_THAT(lines(), ElementsAre("2026-12-24 22:48:17;Будущее;0;3;3;" + hits + ";"));
    if (!forms::Application::instance().ending()) {
        // The new series has no attempt yet: ending it too writes nothing.
        GetParam().end(*this);
        EXPECT_EQ(lines().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EachEnding,
    ::testing::Values(Ending{"New", [](DiaryTest& test) { t::choose(*test.frmMain().New); }},
                      Ending{"SettingsAccepted", [](DiaryTest& test) { test.acceptSettings(); }},
                      Ending{"Exit", [](DiaryTest& test) { t::choose(*test.frmMain().Exit); }},
                      Ending{"CloseBox", [](DiaryTest& test) { t::closeBox(test.frmMain()); }},
                      Ending{"SessionEnds", [](DiaryTest&) { t::closeEveryWindow(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Three endings in a row, each on a series without attempts. Not even a file with a bare header
// may appear.
TEST_F(DiaryTest, ASeriesWithNoAttemptWritesNothing) {
    t::choose(*frmMain().New);
    acceptSettings();
    t::choose(*frmMain().Exit);
    EXPECT_FALSE(fs::exists(diaryPath()));
}

TEST_F(DiaryTest, ALimitedSeriesIsWrittenAtItsLimitAndNotAgainByTheChampionsWindow) {
    playToTheLimit([](ChampionsWindow& champ) { t::click(*champ.cmdOK); });
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_THAT(lines()[0], HasSubstr(";Будущее;20;3;20;"));
    EXPECT_TRUE(lines()[0].ends_with(";")) << "a series of its own";
    t::choose(*frmMain().Exit);
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(DiaryTest, ASeriesPastItsLimitAddsOnlyItsFurtherAttempts) {
    playToTheLimit([](ChampionsWindow& champ) { t::closeBox(champ); });
    const std::string hitsAtTheLimit = hitsShown();
    guesses(3);
    const int furtherHits = std::stoi(hitsShown()) - std::stoi(hitsAtTheLimit);
    t::choose(*frmMain().New);
    EXPECT_THAT(lines(), ElementsAre("2026-12-24 22:48:17;Будущее;20;3;20;" + hitsAtTheLimit + ";",
                                     "2026-12-24 22:48:17;Будущее;20;3;3;" +
                                         std::to_string(furtherHits) + ";2026-12-24 22:48:17"));
    // One series of 23 attempts.
    const Seen seen = openDiary();
    EXPECT_EQ(seen.columns[0][0], "1");
    EXPECT_EQ(seen.columns[0][1], "23");
    ASSERT_EQ(seen.recent.size(), 1u);
    EXPECT_EQ(seen.recent[0][2], "23");
}

// A series whose mode changes five times keeps each mode's attempts apart, in lines of their
// own, and counts once: in «Серий», in each mode's column, and in the list.
TEST_F(DiaryTest, ASeriesWhoseModeChangesCountsOnce) {
    // With no display time every guess counts in «Настоящие» too.
    acceptSettings([](SetupDialog& setup) {
        t::click(*setup.op0);
        setup.txtTime->setText("0");
    });
    for (int change = 0; change < 5; ++change) {
        guesses(2);
        t::choose(change % 2 == 0 ? *frmMain().Now : *frmMain().Future);
    }
    guesses(2);
    t::choose(*frmMain().New);
    ASSERT_EQ(lines().size(), 6u);
    EXPECT_EQ(frmMain().lAll->Caption(), "0");
    const Seen seen = openDiary();
    EXPECT_EQ(seen.columns[0][0], "1") << "one series";
    EXPECT_EQ(seen.columns[1][0], "1");
    EXPECT_EQ(seen.columns[2][0], "1");
    ASSERT_EQ(seen.recent.size(), 1u);
    EXPECT_EQ(seen.columns[0][1], "12");
    EXPECT_THAT(seen.recent[0],
                ElementsAre("24.12.2026 22:48", "оба", "12", seen.columns[0][2], ::testing::_));
}

// 2,5 s and 0,4 s as the settings show them, not rounded to whole seconds; the file always
// has the decimal comma of the Russian spreadsheet it opens in.
TEST_F(DiaryTest, TheDisplayTimeIsWrittenAsTheSettingsShowIt) {
    // Under the point as the decimal separator, as a fraction can be typed only there; the
    // file has its comma whatever the settings.
    frmMain().series.setFormat({"."});
    for (const char* seconds : {"2.5", "0.4"}) {
        acceptSettings([seconds](SetupDialog& setup) {
            t::click(*setup.op0);
            setup.txtTime->setText(seconds);
        });
        guesses(1);
    }
    t::choose(*frmMain().New);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_THAT(lines()[0], HasSubstr(";Будущее;0;\"2,5\";1;"));
    EXPECT_THAT(lines()[1], HasSubstr(";Будущее;0;\"0,4\";1;"));
}

// A known diary: 20 and 100 attempts of «Будущее», 50 of «Настоящие».
const std::string kKnownDiary = kDiaryHeader +
                                "2026-12-20 09:05:00;Будущее;20;3;20;11;\r\n"
                                "2026-12-21 10:15:30;Настоящие;50;\"2,5\";50;40;\r\n"
                                "2026-12-22 21:40:59;Будущее;100;0;100;60;\r\n";

class UnderEachSeparator : public DiaryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnderEachSeparator, AddsUpAKnownDiary) {
    const std::string sep = GetParam();
    frmMain().series.setFormat({sep});
    writeBytes(diaryPath(), kKnownDiary);
    const Seen seen = openDiary();
    ASSERT_EQ(seen.columns.size(), 3u);
    // 111 of 170, 71 of 120, 40 of 50: guessing does as well by chance 0.0041 %, 2.74 %
    // and 0.0012 % (the binomial tails, summed apart from the program).
    EXPECT_THAT(seen.columns[0],
                ElementsAre("3", "170", "111", "65" + sep + "29\u00A0%",
                            "<\u00A00" + sep + "01\u00A0%", HasSubstr("Намного лучше")));
    EXPECT_THAT(seen.columns[1], ElementsAre("2", "120", "71", "59" + sep + "17\u00A0%",
                                             "2" + sep + "7\u00A0%", HasSubstr("Заметно лучше")));
    EXPECT_THAT(seen.columns[2],
                ElementsAre("1", "50", "40", "80\u00A0%", "<\u00A00" + sep + "01\u00A0%",
                            HasSubstr("Намного лучше")));
    EXPECT_THAT(seen.recent,
                ElementsAre(ElementsAre("20.12.2026 09:05", "Будущее", "20", "11", "55\u00A0%"),
                            ElementsAre("21.12.2026 10:15", "Настоящие", "50", "40", "80\u00A0%"),
                            ElementsAre("22.12.2026 21:40", "Будущее", "100", "60", "60\u00A0%")));
    EXPECT_EQ(seen.attemptsReading, "Попыток, Все серии: 170");
    EXPECT_EQ(seen.chartName, "График доли угаданных по сериям");
    EXPECT_EQ(seen.chartWords, "После 3 серий (170 попыток) угадано 65" + sep +
                                   "29 %; наугад обычно от 42" + sep + "48 % до 57" + sep +
                                   "52 %.");
    EXPECT_THAT(seen.state, HasSubstr(utf8(diaryPath())));
}

INSTANTIATE_TEST_SUITE_P(Separators, UnderEachSeparator, ::testing::Values(",", "."),
                         [](const auto& info) {
                             // A comma or a point is not allowed in a test name, so each is given
                             // a word.
                             return std::string(info.param) == "," ? "Comma" : "Point";
                         });

// The widest figures a line of the list can hold stand whole in their columns, which do not
// overlap, and so do the totals: a wider face must not run one figure into the next.
TEST_F(DiaryTest, TheWidestFiguresShowWholeAndApart) {
    writeBytes(diaryPath(), kDiaryHeader + "2026-12-28 23:59:59;Настоящие;500;64;500;500;\r\n" +
                                "2026-12-29 23:59:59;Настоящие;0;64;3;1;\r\n" +
                                "2026-12-30 23:59:59;Настоящие;0;64;9999998;9999998;\r\n" +
                                "2026-12-30 12:00:00;Будущее;0;64;9999999;3333333;\r\n" +
                                "2026-12-31 23:59:59;Будущее;0;64;1;0;2026-12-30 23:59:59\r\n");
    guesses(3);
    bool looked = false;
    answers.when("frmDiary", [&](forms::Form* window) {
        auto& diary = static_cast<DiaryWindow&>(*window);
        EXPECT_THAT(
            diary.lblRecentRow[2],
            ElementsAre(::testing::Property(&forms::Label::Caption, "31.12.2026 23:59"),
                        ::testing::Property(&forms::Label::Caption, "оба"),
                        ::testing::Property(&forms::Label::Caption, "9999999"),
                        ::testing::Property(&forms::Label::Caption, "9999998"), ::testing::_));
        for (std::size_t k = 0; k < diary.lblRecentHeader.size(); ++k) {
            EXPECT_TRUE(uitest::textFits(*diary.lblRecentHeader[k]))
                << t::shownText(*diary.lblRecentHeader[k]);
            if (k > 0) {
                EXPECT_FALSE(uitest::overlap(t::placeOf(*diary.lblRecentHeader[k - 1]),
                                             t::placeOf(*diary.lblRecentHeader[k])));
            }
        }
        for (const auto& row : diary.lblRecentRow) {
            if (row[0]->Caption().empty()) {
                continue;
            }
            for (std::size_t k = 0; k < row.size(); ++k) {
                EXPECT_TRUE(uitest::textFits(*row[k])) << t::shownText(*row[k]);
                if (k > 0) {
                    EXPECT_FALSE(uitest::overlap(t::placeOf(*row[k - 1]), t::placeOf(*row[k])))
                        << t::shownText(*row[k - 1]) << " | " << t::shownText(*row[k]);
                }
            }
        }
        for (int c = 0; c < DiaryWindow::kColumns; ++c) {
            for (const forms::Label* figure :
                 {diary.lblSeries[c], diary.lblAttempts[c], diary.lblHits[c], diary.lblPercent[c],
                  diary.lblChance[c]}) {
                EXPECT_TRUE(uitest::textFits(*figure)) << t::shownText(*figure);
            }
        }
        looked = true;
        t::click(*diary.cmdClose);
    });
    t::choose(*frmMain().Diary);
    EXPECT_TRUE(looked);
}

TEST_F(DiaryTest, TheSeriesInPlayCountsIsMarkedAndNothingChanges) {
    writeBytes(diaryPath(), kKnownDiary);
    guesses(4);
    const std::string hits = hitsShown();
    const Seen seen = openDiary();
    EXPECT_EQ(seen.columns[0][0], "4");
    EXPECT_EQ(seen.columns[0][1], "174");
    EXPECT_EQ(seen.columns[1][1], "124");
    ASSERT_EQ(seen.recent.size(), 4u);
    EXPECT_THAT(seen.recent.back(), ElementsAre("идёт", "Будущее", "4", hits, ::testing::_));
    EXPECT_THAT(seen.state, HasSubstr("Идущая серия учтена"));
    // Opening it wrote nothing and left the series as it was.
    EXPECT_EQ(readBytes(diaryPath()), kKnownDiary);
    EXPECT_EQ(frmMain().lAll->Caption(), "4");
    EXPECT_EQ(hitsShown(), hits);
}

TEST_F(DiaryTest, ClosesFourWays) {
    const std::function<void(DiaryWindow&)> ways[] = {
        [](DiaryWindow& w) { t::key(w, forms::vbKeyEscape); },
        [](DiaryWindow& w) { t::key(w, forms::vbKeyReturn); },
        [](DiaryWindow& w) { t::click(*w.cmdClose); },
        [](DiaryWindow& w) { t::closeBox(w); },
    };
    // Leaves a series in play, so that each closing can be seen to keep its two attempts, and the
    // last check to find no file written for it.
    guesses(2);
    for (const auto& close : ways) {
        bool shown = false;
        answers.when("frmDiary", [&](forms::Form* window) {
            // Looked at before closing, while the window is still on the screen.
            shown = t::shown(*window) && t::traitsOf(*window).modal;
            close(static_cast<DiaryWindow&>(*window));
        });
        t::choose(*frmMain().Diary);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(program.frmDiary.exists());
        EXPECT_EQ(frmMain().lAll->Caption(), "2");
    }
    EXPECT_FALSE(fs::exists(diaryPath()));
}

TEST_F(DiaryTest, ADiaryThatCannotBeKeptStopsNoPlayAndIsToldInTheWindow) {
    fs::create_directory(diaryPath());
    guesses(2);
    t::choose(*frmMain().New);
    EXPECT_FALSE(t::openMessageBox());
    EXPECT_EQ(t::activeModalForm(), nullptr);
    guesses(1);
    EXPECT_EQ(frmMain().lAll->Caption(), "1");
    const Seen seen = openDiary();
    // The same reason for both, told once.
    EXPECT_THAT(seen.state, HasSubstr("Дневник не удалось ни прочитать, ни вести"));
    EXPECT_THAT(seen.state, HasSubstr("Не записано серий: 1"));
    EXPECT_THAT(seen.state, HasSubstr(utf8(diaryPath())));
    EXPECT_EQ(seen.columns[0][1], "1") << "the series in play still counts";
    EXPECT_TRUE(fs::is_directory(diaryPath()));
}

// The failure shows whole in its label, and says nothing against itself: a series that could
// not be written is no sign that none was played.
TEST_F(DiaryTest, TheFailureShowsWholeWithoutAContradiction) {
    fs::create_directory(diaryPath());
    guesses(2);
    t::choose(*frmMain().New);
    bool looked = false;
    answers.when("frmDiary", [&](forms::Form* window) {
        auto& diary = static_cast<DiaryWindow&>(*window);
        const std::string state = diary.lblState->Caption();
        EXPECT_THAT(state, HasSubstr("Не записано серий: 1"));
        EXPECT_THAT(state, ::testing::Not(HasSubstr("Серий ещё не было")));
        EXPECT_TRUE(uitest::wrappedTextFits(*diary.lblState)) << state;
        looked = true;
        t::click(*diary.cmdClose);
    });
    t::choose(*frmMain().Diary);
    EXPECT_TRUE(looked);
}

// Lines that are not the diary's own are counted in the window.
TEST_F(DiaryTest, TheLinesThatCouldNotBeReadAreCounted) {
    writeBytes(diaryPath(), kKnownDiary + "2027-13-45 99:99:99;Будущее;20;3;20;11;\r\nмусор\r\n");
    const Seen seen = openDiary();
    EXPECT_THAT(seen.state, HasSubstr("Не удалось прочитать строк: 2."));
    EXPECT_EQ(seen.columns[0][0], "3");
}

// A diary read in steps of 64 bytes: its 8 MiB of nothing between the lines would take more
// than two minutes of the window's ticks, so the window shows long before the end, with how
// far it has come. Read on in steps of any size, it adds up the lines on both sides.
class LongDiaryTest : public DiaryTest {
public:
    LongDiaryTest() : DiaryTest(64) {
        writeBytes(diaryPath(), kKnownDiary);
        fs::resize_file(diaryPath(), 8 << 20);
        std::ofstream(diaryPath(), std::ios::binary | std::ios::app)
            << "\r\n"
            << kKnownDiary.substr(kDiaryHeader.size());
    }
};

TEST_F(LongDiaryTest, IsReadWhileTheWindowShowsItsProgress) {
    std::vector<std::string> states, series;
    answers.when("frmDiary", [&](forms::Form* window) {
        auto& diary = static_cast<DiaryWindow&>(*window);
        EXPECT_TRUE(diary.reading());
        states.push_back(diary.lblState->Caption());
        series.push_back(diary.lblSeries[0]->Caption());
        diary.readStep = std::size_t{1} << 30;
        EXPECT_TRUE(t::waitUntil([&] { return !diary.reading(); }));
        states.push_back(diary.lblState->Caption());
        series.push_back(diary.lblSeries[0]->Caption());
        t::click(*diary.cmdClose);
    });
    t::choose(*frmMain().Diary);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_THAT(states[0], HasSubstr("Дневник читается: прочитано "));
    EXPECT_THAT(states[0], HasSubstr("«Закрыть» прерывает чтение"));
    EXPECT_THAT(states[1], HasSubstr("Не удалось прочитать строк: 1."));
    EXPECT_THAT(series, ElementsAre("", "6"));
}

// Closing the window while it reads ends the reading with it; the game goes on.
TEST_F(LongDiaryTest, ClosingTheWindowEndsTheReading) {
    bool wasReading = false;
    answers.when("frmDiary", [&](forms::Form* window) {
        auto& diary = static_cast<DiaryWindow&>(*window);
        wasReading = diary.reading() && diary.tmrRead.Enabled();
        t::key(diary, forms::vbKeyEscape);
    });
    t::choose(*frmMain().Diary);
    EXPECT_TRUE(wasReading);
    EXPECT_FALSE(program.frmDiary.exists());
    guesses(1);
    EXPECT_EQ(frmMain().lAll->Caption(), "1");
}

TEST_F(DiaryTest, AnEmptyDiarySaysSo) {
    // No file exists here. The counts are zero, but percentage and chance are dashes, since a
    // share of no attempts has no value.
    const Seen seen = openDiary();
    EXPECT_THAT(seen.columns[0], ElementsAre("0", "0", "0", "—", "—", HasSubstr("Попыток ещё")));
    EXPECT_THAT(seen.recent, IsEmpty());
    EXPECT_THAT(seen.state, HasSubstr("Серий ещё не было"));
    EXPECT_EQ(seen.chartWords, "Серий ещё не было.");
}

}  // namespace
