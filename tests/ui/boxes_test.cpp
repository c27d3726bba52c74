// The standard boxes keep to their screen and show their texts as they are: a file error
// whose path holds markup shows that markup as text, a very long path is shortened and
// broken so the box fits, and the name prompt is wide enough for its title and its prompt.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/font.h"
#include "forms/keys.h"
#include "forms/label.h"
#include "forms/testing.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "screenshot.h"

namespace {

namespace t = forms::testing;

// fitForBox

struct FitCase {
    const char* name;
    std::string text;
    std::size_t maxLength;
    std::size_t maxRun;
    std::string fitted;
};

const std::string kBreak = "\u200B";  // where a line may break
const std::string kEllipsis = "\u2026";

const FitCase kFitCases[] = {
    {"ShortTextStays", "Нет доступа", 1000, 60, "Нет доступа"},
    {"EmptyStays", "", 1000, 60, ""},
    {"ARunOfMaxRunGetsABreakAfterIt", "abc de fgh", 1000, 3, "abc" + kBreak + " de fgh" + kBreak},
    {"LongRunBreaksAfterEveryMaxRun", "abcdefg", 1000, 3, "abc" + kBreak + "def" + kBreak + "g"},
    {"BlanksAndNewlinesEndARun", "ab cd\nef\tgh", 1000, 3, "ab cd\nef\tgh"},
    {"CyrillicCountsByCharacters", "абвгд", 1000, 2, "аб" + kBreak + "вг" + kBreak + "д"},
    {"ExactlyMaxLengthStays", "abcdefghij", 10, 100, "abcdefghij"},
    {"LongerKeepsBothEnds", "abcdefghijk", 10, 100, "abcde" + kEllipsis + "ghijk"},
    {"LongerCyrillic", "абвгдеёжз", 4, 100, "аб" + kEllipsis + "жз"},
    {"ShortenedThenBroken", "abcdefghij", 6, 2,
     "ab" + kBreak + "c" + kEllipsis + kBreak + "hi" + kBreak + "j"},
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class FitForBox : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitForBox, ShortensTheMiddleAndAddsBreakOpportunities) {
    const FitCase& c = GetParam();
    EXPECT_EQ(forms::fitForBox(c.text, c.maxLength, c.maxRun), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(Texts, FitForBox, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitForBoxDefaults, AThousandCharactersAroundAnEllipsisWithABreakEverySixty) {
    const std::string path = "/" + std::string(4999, 'a');
    const std::string fitted = forms::fitForBox(path);
    std::size_t breaks = 0;
    for (std::size_t at = fitted.find(kBreak); at != std::string::npos;
         at = fitted.find(kBreak, at + 1)) {
        ++breaks;
    }
    EXPECT_EQ(fitted.size(), 1000 + kEllipsis.size() + breaks * kBreak.size());
    EXPECT_EQ(breaks, 1001u / 60);
    EXPECT_EQ(fitted.substr(0, 4), "/aaa");
    EXPECT_NE(fitted.find(kEllipsis), std::string::npos);
}

// The message box of a file error, opened by the champions window

class FileErrorBox : public ::testing::Test {
protected:
    // Opens the champions window with the table in `directory`, whose reading fails; gives
    // the message box that reports it, and its picture.
    void openChampionsIn(const std::string& directory) {
        Program program{ProgramOptions{[directory] { return directory; }}};
        program.start();
        ASSERT_TRUE(t::waitUntil([&] { return t::shown(program.frmMain()); }));
        uitest::ModalAnswers answers;
        answers.when(uitest::kMessageBox, [&](forms::Form*) {
            t::pump(20);
            box = t::openMessageBox();
            picture = t::grabMessageBox();
            t::dismissMessageBox();
        });
        t::choose(*program.frmMain().Chemp);
        EXPECT_FALSE(program.frmChamp.exists());
    }

    bool fitsTheScreen() const {
        const t::PixelRect screen = t::screenArea();
        return box->frame.width <= screen.width && box->frame.height <= screen.height &&
               box->frame.left >= screen.left && box->frame.top >= screen.top &&
               box->frame.left + box->frame.width <= screen.left + screen.width &&
               box->frame.top + box->frame.height <= screen.top + screen.height;
    }

    champions::testing::ScratchDirectory dir;
    std::optional<t::MessageBox> box;
    forms::Image picture;
};

TEST_F(FileErrorBox, MarkupInThePathShowsAsText) {
    const std::string markup = "<font color=red size=7>BIG</font>";
    openChampionsIn((dir.path() / markup).string());
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find(markup), std::string::npos) << box->text;
    ASSERT_GT(picture.width, 0);
    // The text's own place: the system's warning icon beside it may hold red of its own.
    EXPECT_GT(uitest::countPixels(picture, box->textPlace,
                                  [](std::uint32_t rgb) { return uitest::brightness(rgb) < 80; }),
              0)
        << "no text where the box says it is";
    const int reddish = uitest::countPixels(picture, box->textPlace, [](std::uint32_t rgb) {
        return uitest::red(rgb) > 150 && uitest::green(rgb) < 100 && uitest::blue(rgb) < 100;
    });
    EXPECT_EQ(reddish, 0) << "the path was painted as markup";
    EXPECT_TRUE(fitsTheScreen());
}

TEST_F(FileErrorBox, AnImageTagInThePathGivesABoxThatFitsTheScreen) {
    const std::string markup = "<img src=x width=4000 height=4000>";
    openChampionsIn((dir.path() / markup).string());
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find(markup), std::string::npos) << box->text;
    EXPECT_TRUE(fitsTheScreen()) << box->frame.width << " × " << box->frame.height;
}

TEST_F(FileErrorBox, ACurrentDirectoryOf5000CharactersGivesABoxThatFitsTheScreen) {
    std::string directory = dir.path().string();
    while (directory.size() < 5000) {
        directory += "/" + std::string(99, 'd');
    }
    directory.resize(5000);
    openChampionsIn(directory);
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find(kEllipsis), std::string::npos) << "the middle is left out";
    EXPECT_LT(box->text.size(), 1500u);
    EXPECT_TRUE(fitsTheScreen()) << box->frame.width << " × " << box->frame.height;
}

// The name prompt

struct PromptCase {
    const char* name;
    std::string prompt;
    std::string title;
};

const PromptCase kPrompts[] = {
    {"TheGamesOwn", "Введите ваше имя", "Запись в рекорды"},
    {"ALongTitle", "Введите ваше имя",
     "Запись в рекорды лучших предсказателей цвета всех времён и народов мира"},
    {"ALongPrompt",
     "Введите ваше имя так, как его должны видеть все, кто откроет таблицу чемпионов после вас",
     "Запись в рекорды"},
};

void PrintTo(const PromptCase& c, std::ostream* out) {
    *out << c.name;
}

class NamePrompt : public ::testing::TestWithParam<PromptCase> {};

// Room beside the title for the window's icon and its close box.
constexpr int kTitleBarRoom = 1000;

TEST_P(NamePrompt, IsWideEnoughForItsTitleAndShowsItsPromptWhole) {
    const PromptCase& c = GetParam();
    uitest::ModalAnswers answers;
    std::optional<t::PixelRect> client, frame;
    std::string shownPrompt;
    forms::TwipRect promptPlace;
    forms::Font promptFont;
    answers.when("InputBox", [&](forms::Form* box) {
        client = t::clientOnScreen(*box);
        frame = t::frameOnScreen(*box);
        if (const auto* label = uitest::controlNamed<forms::Label>(*box, "lPrompt")) {
            shownPrompt = t::shownText(*label);
            promptPlace = label->place();
            promptFont = t::shownFont(*label);
            EXPECT_TRUE(label->style().wordWrap);
            EXPECT_LE(label->place().right(), box->clientSize().width);
        }
        t::key(*box, forms::vbKeyEscape);
    });
    forms::inputBox(c.prompt, c.title);
    ASSERT_TRUE(client && frame);

    const int title = forms::measureText({"MS Sans Serif", 8.25, true}, c.title).width;
    EXPECT_GE(client->width, uitest::px(title + kTitleBarRoom));
    EXPECT_GE(frame->width, client->width);
    EXPECT_LE(frame->width, t::screenArea().width);

    EXPECT_EQ(shownPrompt, c.prompt);
    // Broken at its blanks, the prompt's lines fit in the label's height; one more line is
    // allowed for words that do not fill a line to its end.
    const forms::TwipSize oneLine = forms::measureText(promptFont, c.prompt);
    const int lines = oneLine.width / promptPlace.width + 2;
    EXPECT_LE(lines * oneLine.height, promptPlace.height) << lines << " lines";
}

INSTANTIATE_TEST_SUITE_P(Prompts, NamePrompt, ::testing::ValuesIn(kPrompts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
