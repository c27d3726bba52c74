// The message box in Qt: Qt's own message box, shown as plain text with the warning icon.
// The input box is the contract's own window (forms/dialogs.cpp).

#include "forms/dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "forms/application.h"
#include "native.h"

namespace forms {

// Qt's message box, with its texts as plain text: a path may hold anything, markup too.
void msgBox(const std::string& prompt, int style, const std::string& title) {
    if (Application::instance().ending()) {
        return;
    }
    // The windows behind show what the code changed in them before the box opens over them.
    Application::instance().paintShown();
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                      : QApplication::activeWindow();
    QMessageBox box(style == vbExclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    qt::text(title), qt::text(fitForBox(prompt)), QMessageBox::Ok, over);
    box.setObjectName("MsgBox");
    box.setTextFormat(Qt::PlainText);
    box.setPalette(qt::classicPalette());
    box.exec();
}

}  // namespace forms
