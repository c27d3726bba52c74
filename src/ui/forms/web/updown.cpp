// A spin control in the page: two buttons in a column, up and down, which a reader knows as
// "Больше" and "Меньше". They take no focus: a press keeps it where it is, in the box beside
// them. A press steps at once and, held, steps again after a pause and then at a steady
// pace, as the desktop's arrows repeat, until the button is let go or the pointer leaves it.

#include "forms/updown.h"

#include <chrono>

#include "looks.h"
#include "page.h"

namespace forms {
namespace {

constexpr std::chrono::milliseconds kRepeatDelay{300};
constexpr std::chrono::milliseconds kRepeatInterval{100};

}  // namespace

struct UpDown::Native : web::OwnElement {
    ~Native() { stop(); }

    web::ElementId up = 0;
    web::ElementId down = 0;
    int repeat = 0;

    void stop() {
        if (repeat) {
            web::cancelWake(repeat);
            repeat = 0;
        }
    }

    // The next step of a held arrow, `after` from now. It is set before the step is taken:
    // the step may close the window, and the control's end then cancels it.
    void hold(UpDown& owner, Event<>& step, std::chrono::milliseconds after) {
        repeat = web::wakeAt(web::Clock::now() + after, [this, &owner, &step] {
            repeat = 0;
            if (!owner.Enabled() || !web::showing(element)) {
                return;
            }
            hold(owner, step, kRepeatInterval);
            step();
        });
    }
};

void UpDown::NativeDeleter::operator()(Native* native) const {
    delete native;
}

UpDown::~UpDown() = default;

void UpDown::makeNative() {
    web::useControlLooks();
    const web::ElementId pair = web::makeControlElement(*this, native_, "div");
    web::setClass(pair, "updown", true);
    Native& native = *native_;
    const struct {
        web::ElementId* button;
        const char* name;
        const char* spoken;
        Event<>* step;
    } arrows[] = {{&native.up, "up", "Больше", &UpClick},
                  {&native.down, "down", "Меньше", &DownClick}};
    for (const auto& arrow : arrows) {
        const web::ElementId button = web::makeElement(pair, "button");
        *arrow.button = button;
        web::setClass(button, arrow.name, true);
        web::setAttribute(button, "type", "button");
        web::setAttribute(button, "tabindex", "-1");
        web::setAttribute(button, "aria-label", arrow.spoken);
        web::listen(button, "mousedown", web::kPreventDefault);
        web::listen(button, "mouseup");
        web::listen(button, "mouseleave");
        web::listen(button, "click");
        Event<>* step = arrow.step;
        web::setHandler(button, [this, step](const web::Event& event) {
            Native& n = *native_;
            if (event.type == "mousedown" && event.button == 0) {
                n.stop();
                if (Enabled()) {
                    n.hold(*this, *step, kRepeatDelay);
                    (*step)();
                }
            } else if (event.type == "mouseup" || event.type == "mouseleave") {
                n.stop();
            } else if (event.type == "click" && event.detail == 0 && Enabled()) {
                // A reader's action, which clicks the button with no press.
                (*step)();
            }
        });
    }
}

}  // namespace forms
