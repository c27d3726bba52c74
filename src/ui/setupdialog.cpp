/*
 * Lets the user edit the display time and the series length, and hands both to the main window on
 * acceptance. Load fills the time box from the main window; from then on the box's text is the
 * single store of the pending time, whether it is typed or stepped with the arrows, and the option
 * buttons hold the pending length. The main window is changed in cmdOK_Click alone, while
 * cancelling just unloads. The box counts in seconds and the main window in milliseconds, so the
 * value is scaled by 1000 on the way in and on the way out.
 */
#include "setupdialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "forms/dialogs.h"
#include "mainwindow.h"
#include "numbertexts.h"
#include "program.h"

namespace {

constexpr std::int16_t kMaxSeconds = 64;

}  // namespace

SetupDialog::SetupDialog(Program& program)
    : forms::Form("frmSetup", "Настройки", {4920, 2565}), program_(program) {
    using forms::TwipRect;

    // The box lies under its arrows, which overlap it by 15 twips.
    txtTime =
        &add<forms::TextBox>("txtTime", TwipRect{2640, 1560, 375, 285}, forms::Alignment::Right);
    UpDown1 = &add<forms::UpDown>("UpDown1", TwipRect{3000, 1560, 240, 285});

    Label4 =
        &add<forms::Label>("Label4", TwipRect{480, 1575, 1950, 240},
                           forms::LabelStyle{.font = {"MS Sans Serif", 9.75}, .autoSize = true});
    Label4->setCaption("Время показа в сек.");
    txtTime->setAccessibleName(Label4->Caption());

    Frame1 = &add<forms::Frame>("Frame1", TwipRect{360, 240, 3975, 1095}, "Количество попыток");
    const auto option = [this](const char* name, const char* caption, TwipRect place) {
        return &Frame1->add<forms::OptionButton>(name, place, caption);
    };
    op20 = option("op20", "20", {120, 240, 615, 375});
    op50 = option("op50", "50", {900, 240, 615, 375});
    op100 = option("op100", "100", {1680, 240, 615, 375});
    op200 = option("op200", "200", {2460, 240, 615, 375});
    op500 = option("op500", "500", {3240, 240, 615, 375});
    op0 = option("op0", "Неограниченное", {120, 600, 1695, 375});

    cmdOK = &add<forms::CommandButton>("cmdOK", TwipRect{2160, 2040, 1215, 375}, "Принять");
    setDefaultButton(*cmdOK);
    cmdCancel = &add<forms::CommandButton>("cmdCancel", TwipRect{3480, 2040, 1215, 375}, "Отмена");
    setCancelButton(*cmdCancel);

    // "Неограниченное" comes last, after both buttons.
    setTabOrder(
        {UpDown1, txtTime, Label4, Frame1, op20, op50, op100, op200, op500, cmdOK, cmdCancel, op0});
    // This must follow the creation of the controls, because connecting goes through the pointers
    // set above.
    connectHandlers();
}

// The handlers capture this, so the dialog must stay at its address for as long as its controls
// can call them.
void SetupDialog::connectHandlers() {
    txtTime->Change = [this] { txtTime_Change(); };
    UpDown1->UpClick = [this] { UpDown1_Step(+1); };
    UpDown1->DownClick = [this] { UpDown1_Step(-1); };
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdCancel->Click = [this] { cmdCancel_Click(); };
}

void SetupDialog::Load() {
    const MainWindow& frmMain = program_.frmMain();
    // Dividing by 1000.0 rather than 1000 keeps fractions of a second. The write also runs
    // txtTime_Change, so the loaded time passes the same limits as a typed one.
    txtTime->setText(game::numberToText(frmMain.displayTime() / 1000.0, frmMain.numberFormat()));
}

// Keeps the box a number from 0 to 64. Each rewrite runs this again inside the write, so
// the text comes to rest as a number text that the rule leaves alone.
void SetupDialog::txtTime_Change() {
    const game::NumberFormat& format = program_.frmMain().numberFormat();
    txtTime->setText(game::numberToText(game::leadingNumber(txtTime->Text()), format));

    // The text is read again here because the write above may have changed it. Text that holds no
    // number counts as 0 and so passes both limits; 65 becomes 64, while 64 itself stays.
    if (game::textToNumber(txtTime->Text(), format).value_or(0) > kMaxSeconds) {
        txtTime->setText(game::integerToText(kMaxSeconds));
    }
    if (game::textToNumber(txtTime->Text(), format).value_or(0) < 0) {
        txtTime->setText(game::integerToText(0));
    }
}

// The arrows step the whole seconds from the number in the box.
void SetupDialog::UpDown1_Step(int direction) {
    const game::NumberFormat& format = program_.frmMain().numberFormat();
    const double now = game::textToNumber(txtTime->Text(), format).value_or(0);
    // Rounding against the direction first makes a fraction stop at the next whole second: from
    // 2.5 the arrows give 3 and 2, from 2 they give 3 and 1.
    const double stepped = direction > 0 ? std::floor(now) + 1 : std::ceil(now) - 1;
    // Clamping comes before the narrowing cast, so 64 stepped up stays 64 and 0 stepped down stays
    // 0.
    const auto seconds = std::int16_t(std::clamp(stepped, 0.0, double(kMaxSeconds)));
    txtTime->setText(game::integerToText(seconds));
}

void SetupDialog::cmdOK_Click() {
    MainWindow& frmMain = program_.frmMain();
    const double seconds = game::textToNumber(txtTime->Text(), frmMain.numberFormat()).value_or(0);
    // The time is handed over before a length is looked for, so it is applied even when the
    // message below appears.
    frmMain.setDisplayTime(game::toInt32(seconds * 1000).value_or(0));

    const std::pair<forms::OptionButton*, std::int16_t> options[] = {
        {op0, 0}, {op20, 20}, {op50, 50}, {op100, 100}, {op200, 200}, {op500, 500}};
    for (const auto& [button, limit] : options) {
        if (button->Value()) {
            // The limit is set before the series starts, so that the new series begins under it.
            // The return keeps the message for the case where no button is selected; the dialog
            // then stays open.
            frmMain.setLimit(limit);
            frmMain.startSeries();
            Unload();
            return;
        }
    }
    forms::msgBox("Определите количество попыток", forms::vbExclamation, "Выбирете режим");
}

void SetupDialog::cmdCancel_Click() {
    Unload();
}
