#pragma once
// A pair of spin arrows beside a text box. Each press of an arrow (held, it repeats)
// raises UpClick or DownClick; the owner of the box decides what that does to it. The
// arrows take no focus, and a screen reader reads them as "Больше" and "Меньше".

#include <memory>
#include <string>

#include "control.h"
#include "event.h"

namespace forms {

class UpDown : public Control {
public:
    UpDown(Container& container, std::string name, TwipRect place);
    ~UpDown() override;

    Event<> UpClick;
    Event<> DownClick;

private:
    void makeNativePart() override;
    void makeNative();

    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
