// The readers' object of a control window: a thin layer over the system's standard object
// (CreateStdAccessibleObject), which keeps the states, places and navigation; only the
// role, the name, the description and simple parts come from the program. Wine's oleacc
// names every window a plain client and has no dynamic annotation (IAccPropServices returns
// E_NOTIMPL there), so the layer is the one way that reads the same on Windows and on wine.
//
// COM, oleacc and oleaut32 are loaded when a reader first asks a window for its object, not
// at start-up: most games are played without a reader, and the libraries, with those they
// pull in, cost every start time and memory.
//
// Quirk: mingw-w64's liboleacc.a declares IID_IAccessible as a function of the DLL, so the
// name links to code bytes instead of the interface's number; __uuidof gives the number.

#include "accessible.h"

#include <string>
#include <vector>

#include "forms/form.h"
#include "native.h"

#include <commctrl.h>
#include <oleacc.h>

namespace forms::win32 {
namespace {

constexpr UINT_PTR kReaderSubclass = 0x7256;

template <class F>
F procedure(HMODULE library, const char* name) {
    return library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                   : nullptr;
}

// The readers' part of COM, loaded on first use on the windows' thread and kept to the end.
struct ReaderLibraries {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;
    decltype(&OleUninitialize) oleUninitialize = nullptr;
    bool loaded = false;

    bool ready() const {
        return createStdAccessibleObject && lresultFromObject && sysAllocStringLen;
    }
};

ReaderLibraries& readerLibraries() {
    static ReaderLibraries libraries;
    return libraries;
}

const ReaderLibraries& loadReaderLibraries() {
    ReaderLibraries& libraries = readerLibraries();
    if (!libraries.loaded) {
        libraries.loaded = true;
        const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        const auto oleInitialize = procedure<decltype(&OleInitialize)>(ole32, "OleInitialize");
        if (oleInitialize && SUCCEEDED(oleInitialize(nullptr))) {
            libraries.oleUninitialize =
                procedure<decltype(&OleUninitialize)>(ole32, "OleUninitialize");
        }
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        libraries.createStdAccessibleObject =
            procedure<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
        libraries.lresultFromObject =
            procedure<decltype(&LresultFromObject)>(oleacc, "LresultFromObject");
        libraries.sysAllocStringLen = procedure<decltype(&SysAllocStringLen)>(
            LoadLibraryW(L"oleaut32.dll"), "SysAllocStringLen");
    }
    return libraries;
}

LONG roleOf(ReaderRole role) {
    switch (role) {
        case ReaderRole::Text:
            return ROLE_SYSTEM_STATICTEXT;
        case ReaderRole::Picture:
            return ROLE_SYSTEM_GRAPHIC;
        case ReaderRole::Button:
            return ROLE_SYSTEM_PUSHBUTTON;
        case ReaderRole::Option:
            return ROLE_SYSTEM_RADIOBUTTON;
        case ReaderRole::Edit:
            return ROLE_SYSTEM_TEXT;
        case ReaderRole::Group:
            return ROLE_SYSTEM_GROUPING;
        case ReaderRole::Tab:
            return ROLE_SYSTEM_PAGETABLIST;
        case ReaderRole::PageTab:
            return ROLE_SYSTEM_PAGETAB;
        default:
            return 0;
    }
}

BSTR bstr(const std::string& text) {
    const std::wstring shown = wide(text);
    return readerLibraries().sysAllocStringLen(shown.data(), UINT(shown.size()));
}

// A caption's "&" marks an access key and is not read; "&&" is one "&".
std::string withoutAccessMarks(const std::string& caption) {
    std::string read;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        read += caption[i];
    }
    return read;
}

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Where the focus is inside a control window: on a tab control its current tab (child id
// tab + 1), as Windows reports it to readers and readers then take it for the focused object;
// the window itself for every other control.
LONG focusedChild(HWND window) {
    NativeControl* control = nativeOf(window);
    if (control && control->role == ReaderRole::Tab) {
        const LRESULT tab = SendMessageW(window, TCM_GETCURFOCUS, 0, 0);
        if (tab >= 0) {
            return LONG(tab + 1);
        }
    }
    return CHILDID_SELF;
}

class ReaderObject : public IAccessible {
public:
    // A window of the program's own (form) reads its description from it; a control's
    // window reads everything from its control.
    ReaderObject(HWND window, IAccessible* standard, const Form* form = nullptr)
        : window_(window), standard_(standard), form_(form) {}
    virtual ~ReaderObject() {
        if (standard_) {
            standard_->Release();
        }
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) ||
            iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // A control with parts has them as its children, which the standard object's
        // enumeration of child windows does not know: readers then ask for the children one
        // by one (AccessibleChildren does so).
        if (iid == __uuidof(IEnumVARIANT) && hasParts()) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The window behind the object and the enumeration of child windows are the standard
        // object's; nothing else is handed on, so that no way leads a reader past this object
        // to the standard one's plain role and name.
        if (standard_ && (iid == __uuidof(IOleWindow) || iid == __uuidof(IEnumVARIANT))) {
            return standard_->QueryInterface(iid, object);
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch: readers call the methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: what the program knows better than the system.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (NativeControl* control = nativeOf(window_);
            control && !control->readerParts().empty()) {
            *count = LONG(control->readerParts().size());
            return S_OK;
        }
        return standard_ ? standard_->get_accChildCount(count) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (part(child) >= 0) {
            *object = nullptr;
            return S_FALSE;  // a simple element, read through this object
        }
        return standard_ ? standard_->get_accChild(child, object) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        NativeControl* control = nativeOf(window_);
        if (control && isSelf(child)) {
            const std::string& given = control->control->accessibleName();
            const ReaderRole role = control->role;
            const std::string text =
                given.empty() && role != ReaderRole::Edit
                    ? (role == ReaderRole::Text ? control->readerText()
                                                : withoutAccessMarks(control->readerText()))
                    : given;
            *name = bstr(text);
            return S_OK;
        }
        if (const int index = part(child); index >= 0) {
            *name = bstr(control->readerParts()[std::size_t(index)].name);
            return S_OK;
        }
        return standard_ ? standard_->get_accName(child, name) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (form_ && isSelf(child) && !form_->accessibleDescription().empty()) {
            *description = bstr(form_->accessibleDescription());
            return S_OK;
        }
        NativeControl* control = nativeOf(window_);
        // A tab control's focused tab reads as the control itself: readers take it for the
        // object that has the focus.
        const bool asSelf =
            isSelf(child) || (control && child.vt == VT_I4 && child.lVal != CHILDID_SELF &&
                              child.lVal == focusedChild(window_));
        if (control && asSelf && !control->control->accessibleDescription().empty()) {
            *description = bstr(control->control->accessibleDescription());
            return S_OK;
        }
        // The control that has the focus carries what its window tells (Form's description).
        if (control && asSelf && GetFocus() == window_ &&
            !control->control->form().accessibleDescription().empty()) {
            *description = bstr(control->control->form().accessibleDescription());
            return S_OK;
        }
        return standard_ ? standard_->get_accDescription(child, description) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        NativeControl* control = nativeOf(window_);
        if (control && isSelf(child) && roleOf(control->role) != 0) {
            role->vt = VT_I4;
            role->lVal = roleOf(control->role);
            return S_OK;
        }
        if (const int index = part(child); index >= 0) {
            role->vt = VT_I4;
            role->lVal = roleOf(control->readerParts()[std::size_t(index)].role);
            return S_OK;
        }
        return standard_ ? standard_->get_accRole(child, role) : E_FAIL;
    }

    // The rest is the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_ ? standard_->get_accParent(parent) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_ ? standard_->get_accValue(child, value) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_ ? standard_->get_accState(child, state) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_ ? standard_->get_accHelp(child, help) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_ ? standard_->get_accHelpTopic(file, child, topic) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_ ? standard_->get_accKeyboardShortcut(child, shortcut) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_ ? standard_->get_accFocus(child) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_ ? standard_->get_accSelection(children) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_ ? standard_->get_accDefaultAction(child, action) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_ ? standard_->accSelect(flags, child) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_ ? standard_->accLocation(left, top, width, height, child) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_ ? standard_->accNavigate(direction, start, end) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_ ? standard_->accHitTest(x, y, child) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_ ? standard_->accDoDefaultAction(child) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    bool hasParts() const {
        NativeControl* control = nativeOf(window_);
        return control && !control->readerParts().empty();
    }

    // The index of a simple part (child id 1 onwards), or -1.
    int part(const VARIANT& child) const {
        NativeControl* control = nativeOf(window_);
        if (!control || child.vt != VT_I4 || child.lVal < 1) {
            return -1;
        }
        return child.lVal <= LONG(control->readerParts().size()) ? int(child.lVal - 1) : -1;
    }

    HWND window_;
    IAccessible* standard_;
    const Form* form_;
    ULONG references_ = 1;
};

LRESULT readerObjectFor(HWND window, WPARAM wParam, const Form* form) {
    const ReaderLibraries& libraries = readerLibraries();
    IAccessible* standard = nullptr;
    libraries.createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&standard));
    auto* object = new ReaderObject(window, standard, form);
    const LRESULT result = libraries.lresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result;
}

LRESULT CALLBACK readerSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    if (message == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT && nativeOf(window) &&
        loadReaderLibraries().ready()) {
        return readerObjectFor(window, wParam, nullptr);
    }
    if (message == WM_NCDESTROY) {
        win32::removeSubclass(window, readerSubclass, kReaderSubclass);
    }
    return win32::callNext(window, message, wParam, lParam);
}

}  // namespace

void answerReaders(HWND window) {
    win32::setSubclass(window, readerSubclass, kReaderSubclass);
}

void forgetReader(HWND window) {
    win32::removeSubclass(window, readerSubclass, kReaderSubclass);
}

bool answerFormReader(HWND window, WPARAM wParam, LPARAM lParam, const Form& form,
                      LRESULT& result) {
    if (LONG(lParam) != OBJID_CLIENT || !loadReaderLibraries().ready()) {
        return false;
    }
    result = readerObjectFor(window, wParam, &form);
    return true;
}

void announceDescription(HWND window) {
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    if (const LONG child = focusedChild(window); child != CHILDID_SELF) {
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, child);
    }
}

void releaseReaderLibraries() {
    ReaderLibraries& libraries = readerLibraries();
    if (libraries.oleUninitialize) {
        libraries.oleUninitialize();
        libraries.oleUninitialize = nullptr;
    }
}

void announceChange(HWND window) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace forms::win32
