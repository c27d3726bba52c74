#pragma once
// Answers modal windows from inside their own event loops, as a player would:
// an answer runs once the window with the given object name is the active modal
// widget and has been activated. A window that nobody closes is closed after a while and reported,
// so a fault shows as a failure instead of a test that hangs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace uitest {

class ModalAnswers {
public:
    explicit ModalAnswers(int rescueAfterMs = 5000) : rescueAfterMs_(rescueAfterMs) {
        rescue_.setSingleShot(true);
        QObject::connect(&rescue_, &QTimer::timeout, &context_, [this] { closeStuckWindow(); });
    }

    // Runs `answer` once `objectName` is the active modal widget (checked every 10 ms).
    // Answers pending when this object goes away are dropped, so one test's answer can
    // never reach the next test's window.
    void when(const QString& objectName, std::function<void(QWidget&)> answer) {
        rescue_.start(rescueAfterMs_);
        poll(objectName, std::make_shared<std::function<void(QWidget&)>>(std::move(answer)),
             rescueAfterMs_ / 10);
    }

private:
    void poll(const QString& objectName, std::shared_ptr<std::function<void(QWidget&)>> answer,
              int attemptsLeft) {
        QTimer::singleShot(10, &context_, [=, this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Only an active window has its focus where keys will go.
            if (modal && modal->objectName() == objectName && modal->isActiveWindow()) {
                rescue_.start(rescueAfterMs_);
                (*answer)(*modal);
            } else if (attemptsLeft > 1) {
                poll(objectName, answer, attemptsLeft - 1);
            } else {
                ADD_FAILURE() << "no modal window " << objectName.toStdString() << " appeared";
            }
        });
    }

    void closeStuckWindow() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the modal window " << modal->objectName().toStdString()
                          << " stayed open";
            modal->close();
            rescue_.start(rescueAfterMs_);
        }
    }

    int rescueAfterMs_;
    QObject context_;
    QTimer rescue_;
};

}  // namespace uitest
