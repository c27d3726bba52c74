#include "form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "twips.h"

namespace forms {

Form::Form(const QString& name, const QString& caption, QSize clientTwips, QWidget* owner)
    : QDialog(owner) {
    setObjectName(name);
    setWindowTitle(caption);
    // Fixed border: no minimise, no maximise, no resizing; only the close box. A window
    // without an owner is one of its own, with its own task-bar entry.
    setWindowFlags((owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipSize(clientTwips.width(), clientTwips.height()));
}

void Form::Unload() {
    unloaded_ = true;
    if (isVisible()) {
        done(QDialog::Rejected);
    }
}

void Form::showModal() {
    centreOnScreen(*this);
    // Ending the program while this window is open (the session closing every window)
    // destroys it inside exec().
    const QPointer<Form> self(this);
    exec();
    if (self) {
        unloaded_ = true;
    }
}

void Form::setDefaultButton(QPushButton* button) {
    button->setDefault(true);
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancel_ && cancel_->isEnabled()) {
            cancel_->click();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    unloaded_ = true;
    QDialog::closeEvent(event);
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = window.size();
    window.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace forms
