// The timer in Qt: a precise single-shot QTimer that the contract re-arms for each tick.

#include "forms/timer.h"

#include <QTimer>
#include <algorithm>

namespace forms {
namespace {

// Linux lets a sleep of the event loop end late by a thousandth of its length: 3 ms of a
// 3-second display. The timer therefore sleeps to just before the deadline and then waits
// out the short rest, whose lateness is negligible.
long long firstLeg(long long remainingMs) {
    return remainingMs > 20 ? remainingMs - remainingMs / 500 - 2 : remainingMs;
}

}  // namespace

struct IntervalTimer::Native {
    QTimer clock;
};

void IntervalTimer::NativeDeleter::operator()(Native* native) const {
    delete native;
}

IntervalTimer::~IntervalTimer() = default;

void IntervalTimer::makeNative() {
    native_.reset(new Native());
    native_->clock.setObjectName(QString::fromStdString(name_));
    // A coarse timer may be late by 5 % of the period: far too much for a display time that
    // the player watches.
    native_->clock.setTimerType(Qt::PreciseTimer);
    native_->clock.setSingleShot(true);
    QObject::connect(&native_->clock, &QTimer::timeout, [this] { awake(); });
}

void IntervalTimer::nativeWakeAt(Clock::time_point when) {
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
    native_->clock.start(int(std::max(0LL, firstLeg(remaining))));
}

void IntervalTimer::nativeCancel() {
    native_->clock.stop();
}

}  // namespace forms
