#pragma once
// The display timer as the windows expect it: while Enabled it raises Timer every
// Interval milliseconds, also while a modal window is open; an Interval of 0 never
// fires; writing Enabled False then True starts a full interval again.

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

namespace forms {

class IntervalTimer : public QObject {
    Q_OBJECT
public:
    IntervalTimer(QObject* parent, const QString& name, int interval, bool enabled = false);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int Interval() const { return interval_; }
    void setInterval(int milliseconds);

signals:
    void Timer();

private:
    void restart();
    void waitForDeadline();
    void onClock();

    QTimer clock_;
    QDeadlineTimer deadline_;
    int interval_;
    bool enabled_;
    unsigned restarts_ = 0;
};

}  // namespace forms
