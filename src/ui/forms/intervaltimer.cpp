#include "intervaltimer.h"

namespace forms {
namespace {

// Linux lets a sleep of the event loop end late by a thousandth of its length: 3 ms
// of a 3-second display. The timer therefore sleeps to just before the deadline and
// then waits out the short rest, whose lateness is negligible.
qint64 firstLeg(qint64 remaining) {
    return remaining > 20 ? remaining - remaining / 500 - 2 : remaining;
}

}  // namespace

IntervalTimer::IntervalTimer(QObject* parent, const QString& name, int interval, bool enabled)
    : QObject(parent), interval_(interval), enabled_(enabled) {
    setObjectName(name);
    // A coarse timer may be late by 5 % of the period: far too much for a
    // display time that the player watches.
    clock_.setTimerType(Qt::PreciseTimer);
    clock_.setSingleShot(true);
    connect(&clock_, &QTimer::timeout, this, &IntervalTimer::onClock);
    restart();
}

void IntervalTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    restart();
}

void IntervalTimer::setInterval(int milliseconds) {
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    restart();
}

void IntervalTimer::restart() {
    ++restarts_;
    // A QTimer with interval 0 would fire whenever the event loop is idle; here
    // a period of 0 never ends.
    if (enabled_ && interval_ > 0) {
        deadline_ = QDeadlineTimer(interval_, Qt::PreciseTimer);
        waitForDeadline();
    } else {
        clock_.stop();
    }
}

void IntervalTimer::waitForDeadline() {
    clock_.start(int(firstLeg(deadline_.remainingTime())));
}

void IntervalTimer::onClock() {
    if (deadline_.remainingTime() > 0) {
        waitForDeadline();
        return;
    }
    const unsigned before = restarts_;
    emit Timer();
    // Unless the handler set the timer anew, the next period follows this one.
    if (restarts_ == before && enabled_) {
        deadline_ += interval_;
        if (deadline_.hasExpired()) {
            deadline_ = QDeadlineTimer(interval_, Qt::PreciseTimer);
        }
        waitForDeadline();
    }
}

}  // namespace forms
