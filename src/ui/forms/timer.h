#pragma once
// A timer. While Enabled it raises Timer every Interval milliseconds, also while a modal
// window or box is open; an Interval of 0 never fires; writing Enabled False then True
// starts a full interval again, and so does a new Interval. Each period is timed from its
// start, so periods do not drift, and a period ends on time to the millisecond, not to a
// coarse system tick.

#include <chrono>
#include <memory>
#include <string>

#include "event.h"

namespace forms {

class IntervalTimer {
public:
    using Clock = std::chrono::steady_clock;

    IntervalTimer(std::string name, int interval, bool enabled = false);
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    const std::string& name() const { return name_; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int Interval() const { return interval_; }
    void setInterval(int milliseconds);

    Event<> Timer;

    // From the back end: the moment it was asked to wake at has come, or nearly.
    void awake();

private:
    void restart();

    // Implemented by the back end: wake this timer (awake) at `when`, or no longer.
    void makeNative();
    void nativeWakeAt(Clock::time_point when);
    void nativeCancel();

    std::string name_;
    int interval_;
    bool enabled_;
    Clock::time_point deadline_{};
    unsigned restarts_ = 0;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
