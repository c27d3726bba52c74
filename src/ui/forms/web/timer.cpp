// The timer in the page: a wake-up of the back end's loop (page.h), which keeps the moments
// by the steady clock and waits for the nearest one; the contract re-arms it for each tick.

#include "forms/timer.h"

#include "page.h"

namespace forms {

struct IntervalTimer::Native {
    int wake = 0;
};

void IntervalTimer::NativeDeleter::operator()(Native* native) const {
    if (native->wake) {
        web::cancelWake(native->wake);
    }
    delete native;
}

IntervalTimer::~IntervalTimer() = default;

void IntervalTimer::makeNative() {
    native_.reset(new Native());
}

void IntervalTimer::nativeWakeAt(Clock::time_point when) {
    nativeCancel();
    native_->wake = web::wakeAt(when, [this] {
        native_->wake = 0;
        awake();
    });
}

void IntervalTimer::nativeCancel() {
    if (native_->wake) {
        web::cancelWake(native_->wake);
        native_->wake = 0;
    }
}

}  // namespace forms
