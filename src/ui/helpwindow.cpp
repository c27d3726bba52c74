/*
 * Lays out the help window once in its constructor and fills it in Load from the main window and
 * its series. The counters are taken over as finished texts, while the chance and the verdict are
 * worked out from the series' numbers. Load also copies the history and the number format, and
 * each repaint of the picture draws from these copies, not from the series.
 */
#include "helpwindow.h"

#include "chance.h"
#include "chancetext.h"
#include "helpchart.h"
#include "mainwindow.h"
#include "program.h"
#include "verdict.h"

namespace {

using forms::LabelStyle;
using forms::TwipRect;

constexpr const char* kRules =
    "Квадрат окрашивается в красный или чёрный цвет, а вы называете цвет заранее. "
    "Красный: клавиша «1», левая кнопка мыши на квадрате или щелчок по слову «КРАСНЫЙ». "
    "Чёрный: клавиша «0», правая кнопка мыши или щелчок по слову «ЧЁРНЫЙ». Цвет виден "
    "время показа (Опции → Настройки), потом квадрат снова серый.\n"
    "«Будущее» испытывает предвидение: цвет выбирается только после вашего ответа. "
    "«Настоящие» испытывает ясновидение: цвет уже выбран, ответ лишь открывает его; пока "
    "он виден, новые ответы не считаются.\n"
    "Серия бывает без ограничения или из 20, 50, 100, 200 или 500 попыток. Лучшие "
    "результаты ограниченных серий попадают в таблицу чемпионов (Файл → Чемпионы).";

// The labels in the frame let its ground show through.
LabelStyle wrapped() {
    return LabelStyle{.backColor = std::nullopt, .wordWrap = true};
}
LabelStyle figure() {
    return LabelStyle{
        .font = {"MS Sans Serif", 8.25, true}, .backColor = std::nullopt, .wordWrap = true};
}

}  // namespace

HelpWindow::HelpWindow(Program& program)
    : forms::Form("frmHelp", "Помощь", {9120, 5910}), program_(program) {
    lblRules = &add<forms::Label>("lblRules", TwipRect{240, 180, 8640, 1620}, wrapped());
    lblRules->setCaption(kRules);

    fraSeries = &add<forms::Frame>("fraSeries", TwipRect{240, 1920, 3960, 3240}, "Ваша серия");
    // Makes a caption and its value side by side at the same height and hands both back through
    // the reference parameters, so each call also sets two of the window's members. The caption
    // doubles as the value's spoken name.
    const auto row = [this](const char* captionName, const char* caption, const char* valueName,
                            int top, forms::Label*& captionLabel, forms::Label*& value) {
        captionLabel =
            &fraSeries->add<forms::Label>(captionName, TwipRect{150, top, 2370, 255}, wrapped());
        captionLabel->setCaption(caption);
        value = &fraSeries->add<forms::Label>(valueName, TwipRect{2580, top, 1230, 255}, figure());
        value->setValueName(caption);
    };
    row("lblAttemptsCaption", "Попыток", "lblAttempts", 330, lblAttemptsCaption, lblAttempts);
    row("lblHitsCaption", "Угадано", "lblHits", 630, lblHitsCaption, lblHits);
    row("lblPercentCaption", "Процент угаданных", "lblPercent", 930, lblPercentCaption, lblPercent);
    row("lblChanceCaption", "Шанс наугад угадать не меньше", "lblChance", 1230, lblChanceCaption,
        lblChance);
    // The chance's caption takes two lines.
    lblChanceCaption->setPlace(TwipRect{150, 1230, 2370, 480});
    // The verdict starts at 1830, clear of the chance's caption, which ends at 1230 + 480 = 1710,
    // and ends at 3090, within the frame's height of 3240. A further row would mean moving it.
    lblVerdict =
        &fraSeries->add<forms::Label>("lblVerdict", TwipRect{150, 1830, 3660, 1260}, wrapped());
    lblVerdict->setValueName("Вывод");

    picChart = &add<forms::PictureBox>("picChart", TwipRect{4320, 1980, 4560, 3180}, forms::kWhite);

    cmdClose = &add<forms::CommandButton>("cmdClose", TwipRect{7665, 5370, 1215, 375}, "Закрыть");
    setDefaultButton(*cmdClose);
    setCancelButton(*cmdClose);
    connectHandlers();
}

void HelpWindow::connectHandlers() {
    picChart->Paint = [this](forms::Painter& painter) { picChart_Paint(painter); };
    cmdClose->Click = [this] { cmdClose_Click(); };
}

// The figures as the main window's counters show them at this moment.
void HelpWindow::Load() {
    const MainWindow& frmMain = program_.frmMain();
    const game::Series& series = frmMain.series;
    const MainWindow::Counters counters = frmMain.counters();
    lblAttempts->setCaption(counters.total);
    lblHits->setCaption(counters.correct);
    // The no-break space keeps the percent sign with its number, as this label wraps its text.
    lblPercent->setCaption(counters.percentage + "\u00A0%");

    // Doubling the hits avoids a division, so a series without attempts needs no special case
    // here. 8 of 20 gives 16 < 20, below half; 10 of 20 gives 20 < 20, which is false, so exactly
    // half takes the "не меньше" wording.
    const double total = series.total(), correct = series.correct();
    const bool belowHalf = correct * 2 < total;
    lblChanceCaption->setCaption(belowHalf ? "Шанс наугад угадать не больше"
                                           : "Шанс наугад угадать не меньше");
    // The constructor named the value after the first wording; the name is set again so that it
    // agrees with the caption chosen above.
    lblChance->setValueName(lblChanceCaption->Caption());
    // Without attempts a dash stands in and chanceOfResult is not called. The verdict below is
    // asked for in either case, so verdictOf has to accept a total of zero.
    lblChance->setCaption(
        total > 0 ? game::chanceText(game::chanceOfResult(total, correct), frmMain.numberFormat())
                  : "—");
    lblVerdict->setCaption(std::string(game::verdictText(game::verdictOf(total, correct))));

    // Both copies must be in place before the description and the repaint below, since
    // describeHitChart and picChart_Paint read them.
    shownHistory_ = series.history();
    format_ = frmMain.numberFormat();
    picChart->setAccessibleName("График доли угаданных по попыткам");
    picChart->setAccessibleDescription(describeHitChart(shownHistory_, format_));
    picChart->refresh();
}

// Takes the box's present size at each paint, so the drawing follows the control's place and not
// the numbers in the constructor.
void HelpWindow::picChart_Paint(forms::Painter& painter) {
    drawHitChart(painter, picChart->place().size(), shownHistory_, format_);
}

void HelpWindow::cmdClose_Click() {
    Unload();
}
