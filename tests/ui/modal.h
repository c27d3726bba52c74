#pragma once
// Answers a modal window from inside its own event loop, as a player would: the
// action runs once the window with that object name is the active modal widget.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testing_modal {

// Waits at most attempts × 10 ms; nothing is left waiting once context is gone,
// so one test's answer can never reach the next test's window.
inline void whenModal(QObject* context, const QString& objectName,
                      std::function<void(QWidget&)> action, int attempts = 500) {
    QTimer::singleShot(10, context, [context, objectName, action = std::move(action), attempts]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == objectName) {
            action(*modal);
        } else if (attempts > 1) {
            whenModal(context, objectName, std::move(action), attempts - 1);
        }
    });
}

}  // namespace testing_modal
