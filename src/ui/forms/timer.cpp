/*
 * Runs a repeating timer on one-shot wake-ups: restart sets a deadline and asks for a wake, and
 * awake raises Timer once it has passed, then asks for the next.
 */
#include "timer.h"

namespace forms {

IntervalTimer::IntervalTimer(std::string name, int interval, bool enabled)
    : name_(std::move(name)), interval_(interval < 0 ? 0 : interval), enabled_(enabled) {
    makeNative();
    restart();
}

void IntervalTimer::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        restart();
    }
}

void IntervalTimer::setInterval(int milliseconds) {
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    restart();
}

void IntervalTimer::restart() {
    // Counted even when the timer stops, so awake notices a handler that wrote the same interval
    // again.
    ++restarts_;
    if (enabled_ && interval_ > 0) {
        deadline_ = Clock::now() + std::chrono::milliseconds(interval_);
        nativeWakeAt(deadline_);
    } else {
        nativeCancel();
    }
}

void IntervalTimer::awake() {
    if (!enabled_ || interval_ <= 0) {
        return;
    }
    if (Clock::now() < deadline_) {
        nativeWakeAt(deadline_);
        return;
    }
    const unsigned before = restarts_;
    Timer();
    // Unless the handler set the timer anew, the next period follows this one.
    if (restarts_ == before && enabled_ && interval_ > 0) {
        deadline_ += std::chrono::milliseconds(interval_);
        const auto now = Clock::now();
        // A handler that took 250 ms of a 100 ms interval skips the missed periods; the next is
        // due 100 ms from now.
        if (deadline_ <= now) {
            deadline_ = now + std::chrono::milliseconds(interval_);
        }
        nativeWakeAt(deadline_);
    }
}

}  // namespace forms
