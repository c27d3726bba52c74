// The timer on Win32: a waitable timer, high-resolution where the system has one, waited on
// by a small thread of its own, started when the timer is first armed (a window's timer that
// is never armed costs no thread), that posts to the program's message sink at the deadline.
// The posted message reaches every loop, the system's message boxes' and menus' included,
// so the handler runs on the user-interface thread whatever is open.
//
// Quirk: SetTimer ticks in steps of the system's clock (15.6 ms), too coarse for a display
// time the player watches; a plain waitable timer is as coarse, the high-resolution one
// (Windows 10 1803 on) ends within a millisecond.

#include "forms/timer.h"

#include <algorithm>
#include <thread>
#include <unordered_map>

#include "native.h"

namespace forms {
namespace win32 {
namespace {

std::unordered_map<WPARAM, IntervalTimer*>& timers() {
    static std::unordered_map<WPARAM, IntervalTimer*> map;
    return map;
}

WPARAM nextNumber = 1;

HANDLE makeWaitableTimer() {
    constexpr DWORD kHighResolution = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
    if (HANDLE timer =
            CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS)) {
        return timer;
    }
    return CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

}  // namespace

void timerWoke(WPARAM number) {
    if (const auto found = timers().find(number); found != timers().end()) {
        found->second->awake();
    }
}

}  // namespace win32

struct IntervalTimer::Native {
    WPARAM number = 0;
    HANDLE timer = nullptr;
    HANDLE stop = nullptr;
    std::thread waiter;

    ~Native() {
        SetEvent(stop);
        if (waiter.joinable()) {
            waiter.join();
        }
        CloseHandle(timer);
        CloseHandle(stop);
    }

    void wait() const {
        const HANDLE events[] = {stop, timer};
        while (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            PostMessageW(win32::messageSink(), win32::kTimerWoke, number, 0);
        }
    }
};

void IntervalTimer::NativeDeleter::operator()(Native* native) const {
    delete native;
}

IntervalTimer::~IntervalTimer() {
    win32::timers().erase(native_->number);
}

void IntervalTimer::makeNative() {
    native_.reset(new Native());
    native_->number = win32::nextNumber++;
    native_->timer = win32::makeWaitableTimer();
    native_->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    win32::timers()[native_->number] = this;
}

void IntervalTimer::nativeWakeAt(Clock::time_point when) {
    if (!native_->waiter.joinable()) {
        native_->waiter = std::thread([native = native_.get()] { native->wait(); });
    }
    const auto remaining =
        std::chrono::duration_cast<std::chrono::nanoseconds>(when - Clock::now()).count();
    // Relative due times are negative, in 100-nanosecond units.
    LARGE_INTEGER due;
    due.QuadPart = -std::max<long long>(1, remaining / 100);
    SetWaitableTimer(native_->timer, &due, 0, nullptr, nullptr, FALSE);
}

void IntervalTimer::nativeCancel() {
    CancelWaitableTimer(native_->timer);
}

}  // namespace forms
