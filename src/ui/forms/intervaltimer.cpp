#include "intervaltimer.h"

namespace forms {

IntervalTimer::IntervalTimer(QObject* parent, const QString& name, int interval, bool enabled)
    : QObject(parent), interval_(interval), enabled_(enabled) {
    setObjectName(name);
    // A coarse timer may be late by 5 % of the period: far too much for a
    // display time that the player watches.
    clock_.setTimerType(Qt::PreciseTimer);
    connect(&clock_, &QTimer::timeout, this, &IntervalTimer::Timer);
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
    // A QTimer with interval 0 would fire whenever the event loop is idle; here
    // a period of 0 never ends.
    if (enabled_ && interval_ > 0) {
        clock_.start(interval_);
    } else {
        clock_.stop();
    }
}

}  // namespace forms
