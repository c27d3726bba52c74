// The tests' ears on Win32: what a screen reader is told of the windows, read through
// oleacc as a reader takes it.

#include <vector>

#include "support.h"

#include <oleacc.h>

namespace forms::testing {
namespace {

using detail::readerOf;
using detail::readingOf;
using detail::self;
using detail::windowOf;

// Takes ownership of the string and frees it, so a caller must not use the BSTR afterwards. The
// length comes from SysStringLen, not from a terminator; null gives an empty string.
std::string fromBstr(BSTR text) {
    std::string result = text ? win32::utf8(std::wstring(text, SysStringLen(text))) : "";
    SysFreeString(text);
    return result;
}

// A tab strip and a single tab both read as Tab. A role without a case here, including the 0 that
// roleOf gives on failure, becomes Other.
Role roleFrom(LONG role) {
    switch (role) {
        case ROLE_SYSTEM_STATICTEXT:
            return Role::Text;
        case ROLE_SYSTEM_GRAPHIC:
            return Role::Picture;
        case ROLE_SYSTEM_PUSHBUTTON:
            return Role::Button;
        case ROLE_SYSTEM_RADIOBUTTON:
            return Role::Option;
        case ROLE_SYSTEM_TEXT:
            return Role::Edit;
        case ROLE_SYSTEM_GROUPING:
            return Role::Group;
        case ROLE_SYSTEM_PAGETABLIST:
        case ROLE_SYSTEM_PAGETAB:
            return Role::Tab;
        default:
            return Role::Other;
    }
}

// The MSAA role of an element: the object itself (CHILDID_SELF) or one of its simple
// children; 0 when it tells none.
LONG roleOf(IAccessible* reader, VARIANT child) {
    VARIANT role;
    VariantInit(&role);
    LONG found = 0;
    // An element may answer with a string instead of a number; that counts as no role, and
    // VariantClear below frees it.
    if (SUCCEEDED(reader->get_accRole(child, &role)) && role.vt == VT_I4) {
        found = role.lVal;
    }
    VariantClear(&role);
    return found;
}

// The buttons and tabs below an element, depth first, as a reader walks them through
// AccessibleChildren: a tab strip holds only its tabs.
void collectParts(IAccessible* from, std::vector<Reading>& parts) {
    const bool tabStrip = roleOf(from, self()) == ROLE_SYSTEM_PAGETABLIST;
    LONG count = 0;
    if (FAILED(from->get_accChildCount(&count)) || count <= 0) {
        return;
    }
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    // Fewer children than asked for gives S_FALSE, which is no failure, so the loop runs to `got`
    // and not to `count`.
    if (FAILED(AccessibleChildren(from, 0, count, children.data(), &got))) {
        return;
    }
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[std::size_t(i)];
        IAccessible* object = nullptr;
        // A child is either an object of its own, asked about itself, or a simple child, known
        // only by its number and asked about through its parent.
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object));
        }
        IAccessible* element = object ? object : from;
        const VARIANT id = object ? self() : child;
        const LONG role = roleOf(element, id);
        // A part that is listed is not searched further. With three tabs and a push button
        // directly in a strip, three readings are added: the button fails this test, and the
        // branch below does not enter it.
        if (role == ROLE_SYSTEM_PAGETAB || (role == ROLE_SYSTEM_PUSHBUTTON && !tabStrip)) {
            parts.push_back(readingOf(element, id));
        } else if (object && !tabStrip) {
            collectParts(object, parts);
        }
        // Two references end here: the one QueryInterface added, and the one AccessibleChildren
        // left in the VARIANT, which the vector would not release by itself.
        if (object) {
            object->Release();
        }
        VariantClear(&child);
    }
}

}  // namespace

namespace detail {

// The caller owns the returned object and must Release it; null means the window gave none.
IAccessible* readerOf(HWND window) {
    IAccessible* reader = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&reader)))) {
        return nullptr;
    }
    return reader;
}

VARIANT self() {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// What the reader says of an element.
Reading readingOf(IAccessible* reader, VARIANT child) {
    Reading reading;
    BSTR name = nullptr, description = nullptr;
    // Compared with S_OK because S_FALSE, a success code too, means the element has no such text;
    // the field then keeps its default.
    if (reader->get_accName(child, &name) == S_OK) {
        reading.name = fromBstr(name);
    }
    if (reader->get_accDescription(child, &description) == S_OK) {
        reading.description = fromBstr(description);
    }
    reading.role = roleFrom(roleOf(reader, child));
    return reading;
}

}  // namespace detail

Reading readerSees(const Control& control) {
    IAccessible* reader = readerOf(windowOf(control));
    if (!reader) {
        return {};
    }
    const Reading reading = readingOf(reader, self());
    // The reading holds its own copies of the texts, so it outlives the reader.
    reader->Release();
    return reading;
}

Reading readerSees(const Form& form) {
    IAccessible* reader = readerOf(windowOf(form));
    if (!reader) {
        return {};
    }
    const Reading reading = readingOf(reader, self());
    reader->Release();
    return reading;
}

// Lists only what lies below the control, not the control itself; without a reader the list is
// empty.
std::vector<Reading> readerSeesParts(const Control& control) {
    std::vector<Reading> parts;
    if (IAccessible* reader = readerOf(windowOf(control))) {
        collectParts(reader, parts);
        reader->Release();
    }
    return parts;
}

}  // namespace forms::testing
