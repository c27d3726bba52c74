#include "aboutwindow.h"

#include <QPixmap>

#include "aboutpicture.h"
#include "forms/twips.h"
#include "mainwindow.h"
#include "program.h"

namespace {

forms::Label* label(QWidget* parent, const char* name, const QString& caption, QRect place,
                    bool blackText) {
    auto* label = new forms::Label(parent, name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    // Opaque in the window's colour, so a label on top hides what lies beneath.
    label->setAutoFillBackground(true);
    if (blackText) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    label->setCaption(caption);
    return label;
}

// One element of a line: a horizontal line is a thin filled strip.
QFrame* lineElement(QWidget* parent, const char* name, QRect place, QColor colour) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    line->setGeometry(place);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

}  // namespace

AboutWindow::AboutWindow(Program& program)
    : forms::Form("frmAbout", "О программе", QSize(6465, 3060), program.frmMain().window()) {
    using forms::px;
    using forms::twipRect;

    // Created from the bottom of the stack up: a later sibling lies over an earlier one.
    lblVersion = label(this, "lblVersion", "0.2b", twipRect(2310, 780, 3885, 225), false);

    Line1_0 = lineElement(this, "Line1_0", QRect(px(210), px(2460), px(6285 - 210), 2), Qt::white);

    lblTitle = label(this, "lblTitle", "Цветогад", twipRect(2310, 240, 3885, 480), true);

    lblDescription = label(this, "lblDescription", "Разработка: команда «Цветогад»",
                           twipRect(2310, 1125, 3885, 1170), true);

    Line1_1 = lineElement(this, "Line1_1", QRect(px(210), px(2445), px(6285 - 210), 1),
                          QColor(128, 128, 128));

    // The picture's right-hand strip lies over the labels' column; it is clear,
    // so the labels show through it.
    imgRight = new QLabel(this);
    imgRight->setObjectName("imgRight");
    imgRight->setGeometry(twipRect(0, -420, 2580, 2580));
    imgRight->setScaledContents(true);
    imgRight->setPixmap(QPixmap::fromImage(aboutPicture()));
    imgRight->setAccessibleName("Хрустальный шар, наполовину красный, наполовину чёрный");

    Label1 = label(this, "Label1", "О замеченных ошибках пишите на мыло errors@example.org",
                   twipRect(2310, 1560, 3705, 525), false);

    cmdOK = new QPushButton("Закрыть", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(twipRect(4875, 2625, 1260, 345));
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, &AboutWindow::cmdOK_Click);
}

void AboutWindow::cmdOK_Click() {
    Unload();
}
