#pragma once
// frmDiary: every series the player has played, and what they add up to: for all series
// together and for each mode on its own the series, attempts and hits, the hit rate, the
// chance that guessing does as well (or as badly) and the verdict; a picture of the hit
// rate after each series against the band of guessing; and the latest series. The series
// on the main window counts too, marked as in play. It shows the diary as it was when the
// window opened; nothing in it changes the game. Each opening builds it afresh.
//
// The file is read a few megabytes at a time, each piece in a tick of tmrRead, so that the
// window answers whatever the file holds: lblState shows how far the reading has come, and
// closing the window ends it. The totals show once the whole file is read.

#include <array>
#include <memory>

#include "diaryfile.h"
#include "diarytotals.h"
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/picturebox.h"
#include "forms/timer.h"
#include "numbertexts.h"

class Program;

class DiaryWindow : public forms::Form {
public:
    explicit DiaryWindow(Program& program);

    void Load() override;

    // The totals: column 0 all series, 1 «Будущее», 2 «Настоящие».
    static constexpr int kColumns = 3;
    static constexpr int kRecentRows = int(game::DiaryTotals::kRecentSeries);

    std::array<forms::Label*, kColumns> lblColumn{};
    forms::Label* lblSeriesCaption;
    std::array<forms::Label*, kColumns> lblSeries{};
    forms::Label* lblAttemptsCaption;
    std::array<forms::Label*, kColumns> lblAttempts{};
    forms::Label* lblHitsCaption;
    std::array<forms::Label*, kColumns> lblHits{};
    forms::Label* lblPercentCaption;
    std::array<forms::Label*, kColumns> lblPercent{};
    forms::Label* lblChanceCaption;
    std::array<forms::Label*, kColumns> lblChance{};
    forms::Label* lblVerdictCaption;
    std::array<forms::Label*, kColumns> lblVerdict{};
    // Whether the diary is kept, and what counts in it.
    forms::Label* lblState;
    forms::PictureBox* picChart;
    // The latest series, the oldest at the top; the columns: when, mode, attempts, hits,
    // percentage.
    forms::Label* lblRecent;
    std::array<forms::Label*, 5> lblRecentHeader{};
    std::array<std::array<forms::Label*, 5>, kRecentRows> lblRecentRow{};
    forms::CommandButton* cmdClose;
    // Reads on while the file is read.
    forms::IntervalTimer tmrRead{"tmrRead", 1};

    // What one tick reads at most: the program's choice, from Load on.
    std::size_t readStep = 0;

    bool reading() const { return reader_ != nullptr; }

private:
    void buildTotals();
    void buildRecent();
    void connectHandlers();

    void readOn();
    void showAll();
    void showTotals();
    void showRecent();
    void showState();
    std::string failureText() const;

    void picChart_Paint(forms::Painter& painter);
    void tmrRead_Timer();
    void cmdClose_Click();
    void frmDiary_Unloading();

    Program& program_;
    game::DiaryTotals totals_;
    game::NumberFormat format_;
    std::unique_ptr<champions::DiaryReader> reader_;
    champions::FileResult read_ = champions::FileResult::done();
    std::int64_t unreadLines_ = 0;
};
