// What a screen reader reaches of the windows on Windows: it takes the window's object
// (AccessibleObjectFromWindow) and walks down through AccessibleChildren, as MSAA clients do,
// reading the name, the value and the description of every element it finds shown. Nothing
// of the program's own is asked: whatever the program's objects give, the reader must get
// there from the window.

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

#include "championswindow.h"
#include "champtable.h"
#include "forms/keys.h"
#include "forms/testing.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "recordsfile.h"
#include "scratchdirectory.h"

namespace {

namespace t = forms::testing;

struct Element {
    std::string name, value, description;
};

std::string utf8(BSTR text) {
    std::string result;
    if (text) {
        const int length = int(SysStringLen(text));
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
        result.resize(std::size_t(size));
        WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
        SysFreeString(text);
    }
    return result;
}

VARIANT childId(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

bool invisible(IAccessible* object, VARIANT child) {
    VARIANT state;
    VariantInit(&state);
    const bool hidden = SUCCEEDED(object->get_accState(child, &state)) && state.vt == VT_I4 &&
                        (state.lVal & STATE_SYSTEM_INVISIBLE) != 0;
    VariantClear(&state);
    return hidden;
}

Element read(IAccessible* object, VARIANT child) {
    Element element;
    BSTR text = nullptr;
    if (object->get_accName(child, &text) == S_OK) {
        element.name = utf8(text);
    }
    text = nullptr;
    if (object->get_accValue(child, &text) == S_OK) {
        element.value = utf8(text);
    }
    text = nullptr;
    if (object->get_accDescription(child, &text) == S_OK) {
        element.description = utf8(text);
    }
    return element;
}

IAccessible* clientOf(HWND window) {
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&client)))) {
        return nullptr;
    }
    return client;
}

void walk(IAccessible* object, std::vector<Element>& found, int depth = 0);

// An element that is an object of its own: a child window's object stands for the window,
// and the reader goes on into its client area, where the window's contents are (the
// window's own object, wine's at least, tells no children).
void enter(IAccessible* parent, IAccessible* inner, std::vector<Element>& found, int depth) {
    HWND parentWindow = nullptr, window = nullptr;
    WindowFromAccessibleObject(parent, &parentWindow);
    WindowFromAccessibleObject(inner, &window);
    IAccessible* client = window && window != parentWindow ? clientOf(window) : nullptr;
    IAccessible* element = client ? client : inner;
    if (!invisible(element, childId(CHILDID_SELF))) {
        found.push_back(read(element, childId(CHILDID_SELF)));
        walk(element, found, depth + 1);
    }
    if (client) {
        client->Release();
    }
}

// Every shown element below `object`, depth first; `depth` guards against a cycle.
void walk(IAccessible* object, std::vector<Element>& found, int depth) {
    LONG count = 0;
    if (depth > 16 || FAILED(object->get_accChildCount(&count)) || count <= 0) {
        return;
    }
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got))) {
        return;
    }
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[std::size_t(i)];
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            IAccessible* inner = nullptr;
            child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner));
            if (inner) {
                enter(object, inner, found, depth);
                inner->Release();
            }
        } else if (child.vt == VT_I4 && !invisible(object, child)) {
            found.push_back(read(object, child));
        }
        VariantClear(&child);
    }
}

std::vector<Element> readerWalks(const forms::Form& form) {
    std::vector<Element> found;
    IAccessible* window = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(static_cast<HWND>(form.handle()), DWORD(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&window)))) {
        walk(window, found);
        window->Release();
    }
    return found;
}

// Whether an element reached says `text`, by its name, its value or its description.
bool says(const std::vector<Element>& elements, const std::string& text) {
    for (const Element& e : elements) {
        if (e.name == text || e.value == text || e.description == text) {
            return true;
        }
    }
    return false;
}

class ReaderWalkTest : public ::testing::Test {
protected:
    void SetUp() override { program.frmMain(); }

    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
    uitest::ModalAnswers answers;
};

TEST_F(ReaderWalkTest, ReachesTheNamesAndPercentagesOfTheCurrentTabOfTheChampions) {
    champions::ChampTable table;
    for (int r = 0; r < champions::kRows; ++r) {
        table[r] = {"Игрок" + std::to_string(r), std::to_string(90 - r) + ",5"};
    }
    ASSERT_EQ(champions::RecordsFile([this] { return dir.path().string(); }).write(table).outcome,
              champions::FileResult::Outcome::Done);

    for (const int tab : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        answers.when("frmChamp", [&](forms::Form* window) {
            auto& champ = static_cast<ChampionsWindow&>(*window);
            champ.SSTab1->setTab(tab);
            const std::vector<Element> reached = readerWalks(champ);
            for (int place = 1; place <= 2; ++place) {
                const int r = 10 * tab + place - 1;
                EXPECT_TRUE(says(reached, table[r].name)) << "the name at place " << place;
                EXPECT_TRUE(says(reached, table[r].proc)) << "the percentage at place " << place;
            }
            const int hidden = tab == 0 ? 20 : 0;
            EXPECT_FALSE(says(reached, table[hidden].name)) << "a hidden tab's name is read";
            EXPECT_TRUE(says(reached, "Хорошо"));
            t::key(champ, forms::vbKeyReturn);
        });
        t::choose(*program.frmMain().Chemp);
    }
}

}  // namespace
