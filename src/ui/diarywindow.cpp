/*
 * Shows the diary's totals by mode, its latest series, a chart and a text on the state of the
 * file. Load starts a reader that passes each entry to totals_ and takes the first step; while
 * more remains, tmrRead takes further steps through readOn. The last step keeps the reader's
 * outcome, drops the reader, adds the series in play and fills the labels. Closing the window
 * stops the timer and the reader.
 */
#include "diarywindow.h"

#include <cmath>
#include <string>

#include "chance.h"
#include "chancetext.h"
#include "diarychart.h"
#include "mainwindow.h"
#include "program.h"
#include "verdict.h"

namespace {

using forms::Alignment;
using forms::LabelStyle;
using forms::TwipRect;

// The order must match the array of totals in showTotals: all, Future, Present. The names also go
// into the value names that are read out.
constexpr const char* kColumnNames[DiaryWindow::kColumns] = {"Все серии", "Будущее", "Настоящие"};
constexpr int kCaptionLeft = 120, kCaptionWidth = 2640;
// Column c starts at 2880 + c * 2220, so the third starts at 7320 and ends at 9420, inside the
// form's width of 9840.
constexpr int kColumnLeft = 2880, kColumnStep = 2220, kColumnWidth = 2100;
constexpr int kRowHeight = 255;

// One column of the list of latest series, in twips. The order of the five columns must match the
// order in which showRecent fills its cells.
struct RecentColumn {
    const char* caption;
    int left;
    int width;
    Alignment alignment;
};
// Wide enough for the widest figures ("24.12.2026 22:48", "Настоящие", 9 999 999 attempts and
// hits of one series, "33,33 %") in the wider Cyrillic faces some systems substitute.
// The headings are bold, and a bold face that some systems substitute (wine's DejaVu Sans)
// is wider still than the figures below them.
constexpr RecentColumn kRecentColumns[5] = {{"Когда", 4680, 1380, Alignment::Left},
                                            {"Режим", 6120, 900, Alignment::Left},
                                            {"Попыток", 7080, 900, Alignment::Right},
                                            {"Угадано", 8040, 900, Alignment::Right},
                                            {"%", 9000, 720, Alignment::Right}};
// Room for three lines of the diary's state; the picture and the list below it.
constexpr int kStateTop = 2760, kStateHeight = 660;
// The state label ends at 2760 + 660 = 3420, which leaves 90 twips before the lower half. The
// chart, the list, the button and the form's height are all reckoned from this value, so they move
// together.
constexpr int kLowerTop = 3510;
// Rows are 195 twips apart but 255 high, so neighbouring labels overlap by 60; their style,
// plain(), sets no back colour.
constexpr int kRecentTop = kLowerTop + 510, kRecentStep = 195;

LabelStyle plain() {
    return LabelStyle{.backColor = std::nullopt};
}
LabelStyle wrapped() {
    return LabelStyle{.backColor = std::nullopt, .wordWrap = true};
}
LabelStyle bold(Alignment alignment = Alignment::Left) {
    return LabelStyle{
        .font = {"MS Sans Serif", 8.25, true}, .backColor = std::nullopt, .alignment = alignment};
}

// Pads to at least two digits and never cuts: 7 gives "07", 12 stays "12". The value must not be
// negative, as the zero would go before the minus sign.
std::string twoDigits(int value) {
    std::string digits = std::to_string(value);
    if (value < 10) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

// 24.12.2026 22:48, as a Russian reader writes it.
std::string whenText(const game::LocalDateTime& when) {
    return twoDigits(when.day) + "." + twoDigits(when.month) + "." + std::to_string(when.year) +
           " " + twoDigits(when.hour) + ":" + twoDigits(when.minute);
}

// bothModes is tested first because the entry's series carries a single mode, which would name
// just one of the two.
const char* modeName(const game::DiaryTotals::Recent& series) {
    if (series.bothModes) {
        return "оба";
    }
    return series.entry.series.mode == game::DiaryMode::Future ? "Будущее" : "Настоящие";
}

// The attempts must be above zero, since they divide. 2 hits of 3 give 66.666..., rounded to
// 66.67; the no-break space keeps the percent sign on the number's line.
std::string percentText(double hits, double attempts, const game::NumberFormat& format) {
    return game::numberToText(game::roundTo2(hits / attempts * 100), format) + "\u00A0%";
}

}  // namespace

// Only lays out and wires the controls; the figures come with Load. The one button is both default
// and cancel button, so Enter and Esc close the window.
DiaryWindow::DiaryWindow(Program& program)
    : forms::Form("frmDiary", "Дневник", {9840, kLowerTop + 5100}), program_(program) {
    buildTotals();
    picChart =
        &add<forms::PictureBox>("picChart", TwipRect{120, kLowerTop, 4440, 4410}, forms::kWhite);
    buildRecent();
    cmdClose = &add<forms::CommandButton>("cmdClose", TwipRect{8265, kLowerTop + 4560, 1215, 375},
                                          "Закрыть");
    setDefaultButton(*cmdClose);
    setCancelButton(*cmdClose);
    connectHandlers();
}

void DiaryWindow::buildTotals() {
    for (int c = 0; c < kColumns; ++c) {
        lblColumn[c] = &add<forms::Label>(
            "lblColumn_" + std::to_string(c),
            TwipRect{kColumnLeft + c * kColumnStep, 120, kColumnWidth, kRowHeight}, bold());
        lblColumn[c]->setCaption(kColumnNames[c]);
    }
    // Makes one row, a caption and a figure for each column, and stores the labels in the members
    // passed by reference. For "lblHits" the controls are named lblHitsCaption, lblHits_0,
    // lblHits_1 and so on.
    const auto row = [this](const char* name, const char* caption, int top,
                            forms::Label*& captionLabel,
                            std::array<forms::Label*, kColumns>& values) {
        captionLabel =
            &add<forms::Label>(std::string(name) + "Caption",
                               TwipRect{kCaptionLeft, top, kCaptionWidth, kRowHeight}, plain());
        captionLabel->setCaption(caption);
        for (int c = 0; c < kColumns; ++c) {
            values[c] = &add<forms::Label>(
                std::string(name) + "_" + std::to_string(c),
                TwipRect{kColumnLeft + c * kColumnStep, top, kColumnWidth, kRowHeight}, bold());
            // Read out, each figure says what it counts and in which column.
            values[c]->setValueName(std::string(caption) + ", " + kColumnNames[c]);
        }
    };
    row("lblSeries", "Серий", 420, lblSeriesCaption, lblSeries);
    row("lblAttempts", "Попыток", 690, lblAttemptsCaption, lblAttempts);
    row("lblHits", "Угадано", 960, lblHitsCaption, lblHits);
    row("lblPercent", "Процент угаданных", 1230, lblPercentCaption, lblPercent);
    row("lblChance", "Шанс такого итога наугад", 1500, lblChanceCaption, lblChance);
    lblVerdictCaption = &add<forms::Label>(
        "lblVerdictCaption", TwipRect{kCaptionLeft, 1800, kCaptionWidth, kRowHeight}, plain());
    lblVerdictCaption->setCaption("Вывод");
    for (int c = 0; c < kColumns; ++c) {
        // The verdicts are whole sentences, so these labels wrap and are 900 high; they end at
        // 2700, just above the state label.
        lblVerdict[c] = &add<forms::Label>(
            "lblVerdict_" + std::to_string(c),
            TwipRect{kColumnLeft + c * kColumnStep, 1800, kColumnWidth, 900}, wrapped());
        lblVerdict[c]->setValueName(std::string("Вывод, ") + kColumnNames[c]);
    }
    lblState = &add<forms::Label>("lblState", TwipRect{kCaptionLeft, kStateTop, 9360, kStateHeight},
                                  wrapped());
    lblState->setValueName("Дневник");
}

void DiaryWindow::buildRecent() {
    lblRecent =
        &add<forms::Label>("lblRecent", TwipRect{4680, kLowerTop, 5040, kRowHeight}, bold());
    lblRecent->setCaption("Последние серии");
    for (int k = 0; k < 5; ++k) {
        const RecentColumn& column = kRecentColumns[k];
        lblRecentHeader[k] =
            &add<forms::Label>("lblRecentHeader_" + std::to_string(k),
                               TwipRect{column.left, kLowerTop + 270, column.width, kRowHeight},
                               bold(column.alignment));
        lblRecentHeader[k]->setCaption(column.caption);
    }
    for (int r = 0; r < kRecentRows; ++r) {
        for (int k = 0; k < 5; ++k) {
            const RecentColumn& column = kRecentColumns[k];
            LabelStyle style = plain();
            style.alignment = column.alignment;
            // The labels are made once and stay blank until showRecent sets their captions.
            lblRecentRow[r][k] = &add<forms::Label>(
                "lblRecent_" + std::to_string(r) + "_" + std::to_string(k),
                TwipRect{column.left, kRecentTop + r * kRecentStep, column.width, kRowHeight},
                style);
            lblRecentRow[r][k]->setValueName(column.caption);
        }
    }
}

void DiaryWindow::connectHandlers() {
    picChart->Paint = [this](forms::Painter& painter) { picChart_Paint(painter); };
    tmrRead.Timer = [this] { tmrRead_Timer(); };
    cmdClose->Click = [this] { cmdClose_Click(); };
    Unloading = [this] { frmDiary_Unloading(); };
}

// The diary as the file holds it, and the series in play as the main window counts it. A
// small diary is read whole here, before the window shows.
void DiaryWindow::Load() {
    format_ = program_.frmMain().numberFormat();
    readStep = program_.options.diaryReadStep;
    // Starts from empty totals, so that entries counted by an earlier Load are not counted twice.
    totals_ = game::DiaryTotals();
    picChart->setAccessibleName("График доли угаданных по сериям");
    // The callback writes to totals_ through this, so the reader must not outlive the window.
    reader_ = std::make_unique<champions::DiaryReader>(
        program_.diary.file(), [this](const game::DiaryEntry& entry) { totals_.add(entry); });
    readOn();
    // Started only if the first step did not reach the end of the diary.
    tmrRead.setEnabled(reading());
}

void DiaryWindow::readOn() {
    // step returns true while more is left to read; then only the progress text is renewed.
    if (reader_->step(readStep)) {
        showState();
        return;
    }
    // The outcome and the count of unread lines must be taken before reset() destroys the reader.
    // showAll comes after it, because showState would otherwise still report a reading in
    // progress.
    read_ = reader_->result();
    unreadLines_ = reader_->unreadLines();
    reader_.reset();
    showAll();
}

void DiaryWindow::showAll() {
    const game::SeriesRecord inPlay = program_.frmMain().seriesInPlay();
    // A series without attempts has no percentage to show, so it is left out. The one in play is
    // added after the entries of the file, which keeps it last.
    if (inPlay.attempts > 0) {
        const auto continues =
            inPlay.continues ? program_.diary.latestSeries() : std::optional<game::LocalDateTime>();
        // The date stays empty, since showRecent writes «идёт» in its place for a series in play.
        totals_.add({{}, inPlay, continues}, true);
    }
    showTotals();
    showRecent();
    showState();
    picChart->setAccessibleDescription(describeDiaryChart(totals_, format_));
    // A paint during the reading draws only the entries added so far, so the finished totals need
    // a new one.
    picChart->refresh();
}

void DiaryWindow::showTotals() {
    // Column order as in kColumnNames.
    const game::ModeTotals* columns[kColumns] = {&totals_.all(),
                                                 &totals_.of(game::DiaryMode::Future),
                                                 &totals_.of(game::DiaryMode::Present)};
    for (int c = 0; c < kColumns; ++c) {
        const game::ModeTotals& totals = *columns[c];
        const double attempts = totals.attempts, hits = totals.hits;
        lblSeries[c]->setCaption(game::numberToText(totals.series, format_));
        lblAttempts[c]->setCaption(game::numberToText(attempts, format_));
        lblHits[c]->setCaption(game::numberToText(hits, format_));
        // Without attempts there is nothing to divide by, so a dash stands for both the percentage
        // and the chance.
        if (attempts > 0) {
            lblPercent[c]->setCaption(percentText(hits, attempts, format_));
            // The chance of doing at least as well by guessing, or below half at least as
            // badly: the verdict beneath says which way the result lies.
            lblChance[c]->setCaption(
                game::chanceText(game::chanceOfResult(attempts, hits), format_));
        } else {
            lblPercent[c]->setCaption("—");
            lblChance[c]->setCaption("—");
        }
        // Outside the test above because verdictOf handles zero attempts itself. Five hits of five
        // have a chance of 1/32, about 3.1 %: below 5 % but not below 1 %, so the verdict is
        // NotablyAbove.
        lblVerdict[c]->setCaption(std::string(game::verdictText(game::verdictOf(attempts, hits))));
    }
}

void DiaryWindow::showRecent() {
    const std::vector<game::DiaryTotals::Recent> recent = totals_.recent();
    for (int r = 0; r < kRecentRows; ++r) {
        // Made anew for each row, so rows beyond the end of the list are set to empty texts.
        std::array<std::string, 5> cells;
        if (r < int(recent.size())) {
            const game::DiaryTotals::Recent& item = recent[std::size_t(r)];
            const game::SeriesRecord& series = item.entry.series;
            cells = {item.inPlay ? "идёт" : whenText(item.entry.when), modeName(item),
                     std::to_string(series.attempts), std::to_string(series.hits),
                     percentText(double(series.hits), double(series.attempts), format_)};
        }
        for (int k = 0; k < 5; ++k) {
            lblRecentRow[std::size_t(r)][std::size_t(k)]->setCaption(cells[std::size_t(k)]);
        }
    }
}

// What went wrong, each reason once: a folder or a file that can be neither read nor written
// gives the same reason to both.
std::string DiaryWindow::failureText() const {
    const champions::Diary& diary = program_.diary;
    // Only a Failed outcome counts as an error; NoDirectory leaves this text empty.
    const std::string readError =
        read_.outcome == champions::FileResult::Outcome::Failed ? read_.error : "";
    const std::string lost = diary.lostSeries() > 0
                                 ? "Не записано серий: " + std::to_string(diary.lostSeries()) + "."
                                 : "";
    if (!readError.empty() && readError == diary.failure()) {
        return "Дневник не удалось ни прочитать, ни вести: " + readError + ". " + lost;
    }
    std::string text;
    if (!readError.empty()) {
        text += "Дневник не удалось прочитать: " + readError + ". ";
    }
    // The number of lost series is told only together with the reason the diary could not be kept.
    if (!diary.failure().empty()) {
        text += "Дневник не удалось вести: " + diary.failure() + ". " + lost;
    }
    return text;
}

void DiaryWindow::showState() {
    if (reading()) {
        // The fraction is cut, not rounded: 0.999 shows as 99, so 100 does not appear early.
        const int percent = int(reader_->progress() * 100);
        lblState->setCaption("Дневник читается: прочитано " + std::to_string(percent) +
                             "\u00A0%. «Закрыть» прерывает чтение.");
        return;
    }
    std::string state = failureText();
    if (state.empty()) {
        // The path is named only when nothing failed and locate finds one; otherwise the state
        // stays empty here.
        if (const auto path = program_.diary.file().locate()) {
            state = "Дневник ведётся в файле " + champions::pathText(*path) + ". ";
        }
    } else if (!state.ends_with(' ')) {
        // failureText ends in a space or, after the count of lost series, in a full stop; this
        // evens out the gap before the next sentence.
        state += ' ';
    }
    if (unreadLines_ > 0) {
        state += "Не удалось прочитать строк: " + std::to_string(unreadLines_) + ". ";
    }
    if (totals_.hasSeriesInPlay()) {
        state += "Идущая серия учтена в итогах.";
    } else if (totals_.all().series == 0 && program_.diary.lostSeries() == 0 &&
               read_.outcome != champions::FileResult::Outcome::Failed) {
        // Zero totals alone do not prove an empty diary: a failed reading or series that could not
        // be written leave them at zero too, so both are ruled out first.
        state += "Серий ещё не было.";
    }
    lblState->setCaption(state);
}

void DiaryWindow::picChart_Paint(forms::Painter& painter) {
    drawDiaryChart(painter, picChart->place().size(), totals_, format_);
}

void DiaryWindow::tmrRead_Timer() {
    // The last step drops the reader, after which the next line switches the timer off.
    readOn();
    tmrRead.setEnabled(reading());
}

void DiaryWindow::cmdClose_Click() {
    Unload();
}

// However the window closes, a reading still going on ends with it.
void DiaryWindow::frmDiary_Unloading() {
    // The timer stops before the reader goes, because a later tick would call readOn, which uses
    // reader_ without a check.
    tmrRead.setEnabled(false);
    reader_.reset();
}
