#pragma once
// An event of a control or window: the one handler the program binds to it, run at once
// when the event is raised, inside the call that raises it. A write that raises Change
// has run Change's handler before it returns. An event without a handler does nothing.

#include <functional>
#include <utility>

namespace forms {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Binds the handler, replacing any earlier one.
    Event& operator=(Handler handler) {
        handler_ = std::move(handler);
        return *this;
    }

    void operator()(Args... args) const {
        if (handler_) {
            // A copy, so that a handler that rebinds its own event runs to its end.
            Handler running = handler_;
            running(args...);
        }
    }

    bool bound() const { return bool(handler_); }

private:
    Handler handler_;
};

}  // namespace forms
