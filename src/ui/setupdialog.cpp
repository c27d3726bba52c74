#include "setupdialog.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "forms/dialogs.h"
#include "forms/twips.h"
#include "forms/vbfont.h"
#include "mainwindow.h"
#include "numbertexts.h"
#include "program.h"

namespace {

constexpr double kMaxSeconds = 64;

}  // namespace

SetupDialog::SetupDialog(Program& program)
    : forms::Form("frmSetup", "Настройки", QSize(4920, 2565)), program_(program) {
    using forms::twipRect;

    // Created in tab order; the frame's options follow it, "Неограниченное" last.
    UpDown1 = new forms::UpDown(this, "UpDown1");
    UpDown1->setGeometry(twipRect(3000, 1560, 240, 285));

    txtTime = new forms::TextBox(this, "txtTime");
    txtTime->setGeometry(twipRect(2640, 1560, 375, 285));
    txtTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTime->setMaxLength(std::numeric_limits<int>::max());
    UpDown1->raise();

    Label4 = new forms::Label(this, "Label4");
    Label4->setGeometry(twipRect(480, 1575, 1950, 240));
    Label4->setFont(forms::vbFont("MS Sans Serif", 9.75));
    Label4->setCaption("Время показа в сек.");
    Label4->setAutoSize(true);
    Label4->setBuddy(txtTime);

    Frame1 = new QGroupBox("Количество попыток", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(twipRect(360, 240, 3975, 1095));
    const auto option = [this](const char* name, const QString& caption, QRect place) {
        auto* button = new forms::OptionButton(Frame1, name, caption);
        button->setGeometry(place);
        return button;
    };
    op20 = option("op20", "20", twipRect(120, 240, 615, 375));
    op50 = option("op50", "50", twipRect(900, 240, 615, 375));
    op100 = option("op100", "100", twipRect(1680, 240, 615, 375));
    op200 = option("op200", "200", twipRect(2460, 240, 615, 375));
    op500 = option("op500", "500", twipRect(3240, 240, 615, 375));

    cmdOK = new QPushButton("Принять", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(twipRect(2160, 2040, 1215, 375));
    setDefaultButton(cmdOK);

    cmdCancel = new QPushButton("Отмена", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(twipRect(3480, 2040, 1215, 375));
    setCancelButton(cmdCancel);

    op0 = option("op0", "Неограниченное", twipRect(120, 600, 1695, 375));

    QWidget* const tabOrder[] = {txtTime, op20, op50, op100, op200, op500, cmdOK, cmdCancel, op0};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    connect(txtTime, &forms::TextBox::Change, this, &SetupDialog::txtTime_Change);
    connect(UpDown1, &forms::UpDown::UpClick, this, [this] { UpDown1_Step(+1); });
    connect(UpDown1, &forms::UpDown::DownClick, this, [this] { UpDown1_Step(-1); });
    connect(cmdOK, &QPushButton::clicked, this, &SetupDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SetupDialog::cmdCancel_Click);
}

void SetupDialog::Load() {
    const double seconds = program_.frmMain().Timer1->Interval() / 1000.0;
    txtTime->setText(
        QString::fromStdString(game::numberToText(seconds, program_.frmMain().series.format())));
}

// Keeps the box a number from 0 to 64. Each rewrite runs this again inside the
// write, so the text comes to rest as a number text that the rule leaves alone.
void SetupDialog::txtTime_Change() {
    const game::NumberFormat& format = program_.frmMain().series.format();
    const double typed = game::leadingNumber(txtTime->Text().toStdString());
    txtTime->setText(QString::fromStdString(game::numberToText(typed, format)));

    if (game::textToNumber(txtTime->Text().toStdString(), format).value_or(0) > kMaxSeconds) {
        txtTime->setText(QString::fromStdString(game::integerToText(64)));
    }
    if (game::textToNumber(txtTime->Text().toStdString(), format).value_or(0) < 0) {
        txtTime->setText(QString::fromStdString(game::integerToText(0)));
    }
}

// The arrows step the whole seconds from the number in the box.
void SetupDialog::UpDown1_Step(int direction) {
    const game::NumberFormat& format = program_.frmMain().series.format();
    const double now = game::textToNumber(txtTime->Text().toStdString(), format).value_or(0);
    const double stepped = direction > 0 ? std::floor(now) + 1 : std::ceil(now) - 1;
    const auto seconds = std::int16_t(std::clamp(stepped, 0.0, kMaxSeconds));
    txtTime->setText(QString::fromStdString(game::integerToText(seconds)));
}

void SetupDialog::cmdOK_Click() {
    MainWindow& frmMain = program_.frmMain();
    const double seconds =
        game::textToNumber(txtTime->Text().toStdString(), frmMain.series.format()).value_or(0);
    frmMain.Timer1->setInterval(game::toInt32(seconds * 1000).value_or(0));

    const std::pair<forms::OptionButton*, std::int16_t> options[] = {
        {op0, 0}, {op20, 20}, {op50, 50}, {op100, 100}, {op200, 200}, {op500, 500}};
    for (const auto& [button, limit] : options) {
        if (button->Value()) {
            program_.mod.limit = limit;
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
