#include "dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace forms {
namespace {

QWidget* activeWindow() {
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

}  // namespace

void msgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box(style == vbExclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                    prompt, QMessageBox::Ok, activeWindow());
    box.setObjectName("MsgBox");
    box.exec();
}

QString inputBox(const QString& prompt, const QString& title) {
    QInputDialog box(activeWindow());
    box.setObjectName("InputBox");
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

}  // namespace forms
