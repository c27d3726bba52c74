// The tests' hands and eyes on Qt: input through QTest, which feeds the toolkit's own
// routing, and pictures through the widgets' own painting.

#include "forms/testing.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QStyleHints>
#include <QTabBar>
#include <QTest>
#include <optional>

#include "forms/form.h"
#include "forms/keys.h"
#include "forms/menu.h"
#include "formwindow.h"
#include "native.h"

namespace forms::testing {
namespace {

// The handle is the widget that makeWidget stored with setHandle, so a control can be asked about
// here only once its native part has been made.
QWidget* widgetOf(const Control& control) {
    return qt::widget(control.handle());
}
// The cast is unchecked: a form's handle has to be a FormWindow, and it has to have been made
// before a test sends it input or reads it.
qt::FormWindow* windowOf(const Form& form) {
    return static_cast<qt::FormWindow*>(qt::widget(form.handle()));
}

Qt::MouseButton qtButton(int button) {
    switch (button) {
        case vbRightButton:
            return Qt::RightButton;
        case vbMiddleButton:
            return Qt::MiddleButton;
        // Every code but the right and the middle one becomes the left button, 0 included, so this
        // is no exact inverse of qt::buttonOf, which gives 0 for a button it doesn't know.
        default:
            return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers qtModifiers(int shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & vbShiftMask) {
        modifiers |= Qt::ShiftModifier;
    }
    if (shift & vbCtrlMask) {
        modifiers |= Qt::ControlModifier;
    }
    if (shift & vbAltMask) {
        modifiers |= Qt::AltModifier;
    }
    return modifiers;
}

// What one key event carries besides the Shift state: Qt's symbol, the text it types, and
// modifiers that belong to the key itself. sendKey joins `extra` to the modifiers the test asked
// for.
struct QtKey {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers extra;
};

// The key a player's keyboard (US layout) sends for a virtual-key code.
QtKey qtKey(int keyCode, int shift) {
    const bool shifted = shift & vbShiftMask;
    // The two tables run in the same order and are indexed by the digit, so they must be changed
    // together. With Shift, vbKey0 + 2 gives digit 2, hence Key_At and "@"; without it, Key_2 and
    // "2".
    if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9) {
        static const char symbols[] = ")!@#$%^&*(";
        static const Qt::Key shiftedKeys[] = {
            Qt::Key_ParenRight, Qt::Key_Exclam,   Qt::Key_At,          Qt::Key_NumberSign,
            Qt::Key_Dollar,     Qt::Key_Percent,  Qt::Key_AsciiCircum, Qt::Key_Ampersand,
            Qt::Key_Asterisk,   Qt::Key_ParenLeft};
        const int digit = keyCode - vbKey0;
        if (shifted) {
            return {shiftedKeys[digit], QString(QChar(symbols[digit])), {}};
        }
        return {Qt::Key(Qt::Key_0 + digit), QString::number(digit), {}};
    }
    // A keypad digit has the same Qt symbol as its namesake in the top row, so KeypadModifier is
    // what tells them apart. Shift doesn't change the symbol or the text here.
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad0 + 9) {
        const int digit = keyCode - vbKeyNumpad0;
        return {Qt::Key(Qt::Key_0 + digit), QString::number(digit), Qt::KeypadModifier};
    }
    if (keyCode >= vbKeyA && keyCode <= vbKeyA + 25) {
        // A letter's key code is the character code of its capital, and the small letter lies 32
        // above it: 65 types "A" with Shift and 97, "a", without. The Qt key is the same in both
        // cases.
        const QChar letter(shifted ? keyCode : keyCode + 32);
        return {Qt::Key(Qt::Key_A + (keyCode - vbKeyA)), QString(letter), {}};
    }
    switch (keyCode) {
        case vbKeyTab:
            // Qt has a separate symbol for Shift+Tab, and its backward focus step depends on it:
            // Key_Tab with the Shift modifier alone would not be what a keyboard sends.
            return {shifted ? Qt::Key_Backtab : Qt::Key_Tab, QStringLiteral("\t"), {}};
        case vbKeyReturn:
            return {Qt::Key_Return, QStringLiteral("\r"), {}};
        case vbKeyEscape:
            return {Qt::Key_Escape, QString(QChar(27)), {}};
        case 32:
            return {Qt::Key_Space, QStringLiteral(" "), {}};
        // Keys that only move the caret or the focus type nothing, so their text stays empty.
        case vbKeyLeft:
            return {Qt::Key_Left, {}, {}};
        case vbKeyUp:
            return {Qt::Key_Up, {}, {}};
        case vbKeyRight:
            return {Qt::Key_Right, {}, {}};
        case vbKeyDown:
            return {Qt::Key_Down, {}, {}};
        case vbKeyBack:
            return {Qt::Key_Backspace, QStringLiteral("\b"), {}};
        case vbKeyHome:
            return {Qt::Key_Home, {}, {}};
        case vbKeyEnd:
            return {Qt::Key_End, {}, {}};
        case vbKeyDelete:
            return {Qt::Key_Delete, QString(QChar(127)), {}};
        default:
            // A code not listed is still sent, as an unknown key without text.
            return {Qt::Key_unknown, {}, {}};
    }
}

// Keys go where the toolkit would send them. A shown window gets them through the window
// system, as the player's keys come: to its focus widget, and not at all while a modal
// window blocks it. A hidden window gets them at its focus widget directly.
QWidget* keyTarget(const Form& form) {
    qt::FormWindow* window = windowOf(form);
    // This is the child that has the focus or would get it when the window is activated, so it
    // also works for a hidden window. It is null if no child has taken the focus, and the window
    // itself then gets the key.
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

QWindow* shownWindowOf(const Form& form) {
    qt::FormWindow* window = windowOf(form);
    // Null stands both for a hidden window and for one with no native window yet; sendKey then
    // delivers straight to the widget.
    return window->isVisible() ? window->windowHandle() : nullptr;
}

void sendKey(const Form& form, QEvent::Type type, const QtKey& k, Qt::KeyboardModifiers modifiers,
             bool autoRepeat) {
    if (QWindow* window = shownWindowOf(form)) {
        // Qt's hook for tests puts the key in where the platform's own events enter, so shortcuts,
        // focus and modal blocking are applied as for a real key.
        qt_handleKeyEvent(window, type, k.key, modifiers | k.extra, k.text, autoRepeat);
        return;
    }
    // sendEvent delivers before it returns and doesn't take ownership, so the event can live on
    // the stack.
    QKeyEvent event(type, k.key, modifiers | k.extra, k.text, autoRepeat);
    QApplication::sendEvent(keyTarget(form), &event);
}

// A press on a shown window travels through the window system, as the player's does; a
// hidden window gets it at the widget that the toolkit finds under the point.
void mouseAction(Form& form, int button, TwipPoint at, int shift, QTest::MouseAction action) {
    qt::FormWindow* window = windowOf(form);
    // The point is in twips from the client area's top-left corner. At 96 pixels and 1440 twips an
    // inch a pixel is 15 twips, so 1500 twips become 100 pixels.
    const QPoint inClient(qt::px(at.x), qt::px(at.y));
    if (window->isVisible() && window->windowHandle()) {
        // The native window measures from its own corner, not the client area's, so the client's
        // offset within the window has to be added.
        const QPoint inWindow = window->client()->mapTo(window, inClient);
        QTest::mouseEvent(action, window->windowHandle(), qtButton(button), qtModifiers(shift),
                          inWindow);
        return;
    }
    // childAt passes over widgets that are transparent to the mouse, as lines, pictures and shapes
    // are, so a press there finds what lies beneath them. Where no child is found, the client area
    // takes it.
    QWidget* target = window->client()->childAt(inClient);
    if (!target) {
        target = window->client();
    }
    // The event's position must be in the target's own coordinates; when the target is the client
    // itself, the mapping changes nothing.
    QTest::mouseEvent(action, target, qtButton(button), qtModifiers(shift),
                      target->mapFrom(window->client(), inClient));
}

PixelRect toPixelRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

Image toImage(const QImage& picture) {
    // This format holds each pixel as one 32-bit 0xAARRGGBB value with straight alpha, which is
    // what lets the rows below be copied as whole numbers.
    const QImage shot = picture.convertToFormat(QImage::Format_ARGB32);
    Image image(shot.width(), shot.height());
    // Each row is copied by itself from its scan line, and the copy relies on Image keeping the
    // pixels of one row side by side.
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(shot.constScanLine(y));
        std::copy(row, row + shot.width(), &image.at(0, y));
    }
    return image;
}

// Folds Qt's many roles into the few that the tests tell apart. A strip and a single tab both read
// as Tab, and a role without a case here becomes Other.
Role roleOf(QAccessible::Role role) {
    switch (role) {
        case QAccessible::StaticText:
            return Role::Text;
        case QAccessible::Graphic:
            return Role::Picture;
        case QAccessible::PushButton:
            return Role::Button;
        case QAccessible::RadioButton:
            return Role::Option;
        case QAccessible::EditableText:
            return Role::Edit;
        case QAccessible::Grouping:
            return Role::Group;
        case QAccessible::PageTabList:
        case QAccessible::PageTab:
            return Role::Tab;
        default:
            return Role::Other;
    }
}

// The reader must not be null; the callers check that first.
Reading readingOf(QAccessibleInterface* reader) {
    return {qt::utf8(reader->text(QAccessible::Name)),
            qt::utf8(reader->text(QAccessible::Description)), roleOf(reader->role())};
}

// The items of their own that a reader meets below an element: buttons, and of a tab strip
// its tabs (its scroll arrows are Qt's own, shown only when the tabs do not fit).
void collectParts(QAccessibleInterface* from, std::vector<Reading>& parts) {
    const bool tabStrip = from->role() == QAccessible::PageTabList;
    for (int i = 0; i < from->childCount(); ++i) {
        QAccessibleInterface* child = from->child(i);
        if (!child) {
            continue;
        }
        const QAccessible::Role role = child->role();
        // A button or tab found is recorded and not searched further; other elements are searched
        // in depth, so the parts come out in reading order. Inside a tab strip only the tabs
        // count, and nothing below them is visited.
        if (role == QAccessible::PageTab || (role == QAccessible::PushButton && !tabStrip)) {
            parts.push_back(readingOf(child));
        } else if (!tabStrip) {
            collectParts(child, parts);
        }
    }
}

// Sees a box only while it is the active modal widget; with no modal widget, or one of another
// class, the result is null.
QMessageBox* openBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// A dark theme as desktops ship them: light text on dark grounds.
QPalette darkPalette() {
    // setColor without a colour group sets the active, inactive and disabled colours alike, so
    // disabled text is light here as well.
    QPalette palette;
    const QColor ground(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), text(0xEE, 0xEE, 0xEE);
    for (const auto role :
         {QPalette::Window, QPalette::Button, QPalette::AlternateBase, QPalette::ToolTipBase}) {
        palette.setColor(role, ground);
    }
    palette.setColor(QPalette::Base, base);
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
          QPalette::BrightText, QPalette::HighlightedText}) {
        palette.setColor(role, text);
    }
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    palette.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    return palette;
}

// The application's palette from before the dark theme. It holds a value just while the dark theme
// is on, which is how useDarkDesktopTheme knows whether there is anything to restore.
std::optional<QPalette> lightPalette;

}  // namespace

void pump(int milliseconds) {
    // Events already waiting are handled even with a wait of 0; a positive wait goes on handling
    // events until the time is up.
    QApplication::processEvents();
    if (milliseconds > 0) {
        QTest::qWait(milliseconds);
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    // Events are handled between the checks, so the condition may depend on timers and repaints.
    // The result is false if it still doesn't hold at the timeout.
    return QTest::qWaitFor(condition, timeoutMs);
}

void mouseDown(Form& form, int button, TwipPoint at, int shift) {
    mouseAction(form, button, at, shift, QTest::MousePress);
}

void mouseUp(Form& form, int button, TwipPoint at, int shift) {
    mouseAction(form, button, at, shift, QTest::MouseRelease);
}

void click(Form& form, TwipPoint at, int button) {
    mouseAction(form, button, at, 0, QTest::MouseClick);
}

void doubleClick(Form& form, TwipPoint at, int button) {
    mouseAction(form, button, at, 0, QTest::MouseDClick);
}

int doubleClickInterval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void click(Control& control) {
    QWidget* widget = widgetOf(control);
    // The click goes straight to the control's widget, at its centre, without a search for what
    // lies under the point as in mouseAction.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void keyDown(Form& form, int keyCode, int shift, bool autoRepeat) {
    // The Shift state is used twice: qtKey picks the symbol and text by it, and the event carries
    // it as modifiers. No press of the Shift key itself is sent.
    sendKey(form, QEvent::KeyPress, qtKey(keyCode, shift), qtModifiers(shift), autoRepeat);
}

void keyUp(Form& form, int keyCode, int shift) {
    sendKey(form, QEvent::KeyRelease, qtKey(keyCode, shift), qtModifiers(shift), false);
}

void key(Form& form, int keyCode, int shift) {
    keyDown(form, keyCode, shift);
    keyUp(form, keyCode, shift);
}

// Each character as the key that types it; a letter beyond ASCII comes with no key of its
// own, as from an input method.
void type(Form& form, const std::string& text) {
    for (const QChar c : qt::text(text)) {
        // Qt names letter keys by their capitals: "a" (97) is raised to 65, which is Key_A, while
        // the event's text stays "a". A capital is sent without the Shift modifier.
        const ushort code = c.toUpper().unicode();
        const bool ascii = code > 32 && code < 127;
        const QtKey k{
            ascii ? Qt::Key(code) : (c == ' ' ? Qt::Key_Space : Qt::Key_unknown), QString(c), {}};
        sendKey(form, QEvent::KeyPress, k, {}, false);
        sendKey(form, QEvent::KeyRelease, k, {}, false);
    }
}

void paste(Form& form, const std::string& text) {
    // Inserts at the caret in place of any selection, without touching the clipboard. If the focus
    // is not on a one-line edit, nothing happens.
    if (auto* edit = qobject_cast<QLineEdit*>(keyTarget(form))) {
        edit->insert(qt::text(text));
    }
}

void choose(MenuItem& item) {
    // Triggering runs the handler connected in MenuItem::makeNative, which first restores the
    // check mark and then reports the choice.
    static_cast<QAction*>(item.handle())->trigger();
}

void resize(Form& form, int width, int height) {
    windowOf(form)->resize(width, height);
}

void closeBox(Form& form) {
    // Goes through the window's close event, as the title bar's button does, so the window may
    // still refuse.
    windowOf(form)->close();
}

void closeEveryWindow() {
    QApplication::closeAllWindows();
}

void useDarkDesktopTheme(bool dark) {
    if (dark) {
        // Only the first switch to dark saves the palette; a second one in a row would otherwise
        // save the dark palette as the one to return to.
        if (!lightPalette) {
            lightPalette = QApplication::palette();
        }
        QApplication::setPalette(darkPalette());
    } else if (lightPalette) {
        QApplication::setPalette(*lightPalette);
        lightPalette.reset();
    }
}

int pixelsPerInch() {
    return qt::kPixelsPerInch;
}

PixelRect placeOf(const Control& control) {
    // Relative to the parent widget, not to the screen.
    return toPixelRect(widgetOf(control)->geometry());
}

PixelRect clientOnScreen(const Form& form) {
    const QWidget* client = windowOf(form)->client();
    return toPixelRect(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()));
}

PixelRect frameOnScreen(const Form& form) {
    return toPixelRect(windowOf(form)->frameGeometry());
}

PixelRect screenArea() {
    return toPixelRect(QGuiApplication::primaryScreen()->availableGeometry());
}

bool liesOver(const Control& a, const Control& b) {
    // Qt keeps sibling widgets in stacking order, the later one on top. Both controls must have
    // the same parent: a widget not in this list has index -1 and would count as the lowest.
    const QObjectList& stack = widgetOf(a)->parentWidget()->children();
    return stack.indexOf(widgetOf(a)) > stack.indexOf(widgetOf(b));
}

bool shown(const Form& form) {
    return windowOf(form)->isVisible();
}

WindowTraits traitsOf(const Form& form) {
    const qt::FormWindow* window = windowOf(form);
    const Qt::WindowFlags flags = window->windowFlags();
    WindowTraits traits;
    traits.minButton = flags.testFlag(Qt::WindowMinimizeButtonHint);
    traits.maxButton = flags.testFlag(Qt::WindowMaximizeButtonHint);
    traits.closeButton = flags.testFlag(Qt::WindowCloseButtonHint);
    // A window of fixed size has equal smallest and largest sizes.
    traits.resizable = window->minimumSize() != window->maximumSize();
    traits.ownTaskbarEntry = window->parentWidget() == nullptr;
    traits.modal = window->windowModality() != Qt::NonModal;
    return traits;
}

Image grab(Form& form) {
    // The client area is rendered into a picture of its own, so this works for a hidden or covered
    // window too.
    return toImage(windowOf(form)->client()->grab().toImage());
}

// A widget's change posts its window an update request, which paints it when it comes round.
bool paintPending(Form& form) {
    // Notes an update request on its way to the window and returns false, so that the window still
    // gets it and paints.
    struct UpdateSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            seen = seen || event->type() == QEvent::UpdateRequest;
            return false;
        }
    } filter;
    qt::FormWindow* window = windowOf(form);
    window->installEventFilter(&filter);
    // Delivers just this window's waiting update requests, at once. That uses them up: a second
    // call returns false unless something has changed in between.
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    window->removeEventFilter(&filter);
    return filter.seen;
}

std::string shownText(const Control& control) {
    QWidget* widget = widgetOf(control);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return qt::utf8(label->text());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return qt::utf8(edit->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // The caption is as it was set, with any & that marks its shortcut letter. Option buttons
        // come through here too.
        return qt::utf8(button->text());
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        return qt::utf8(box->title());
    }
    return {};
}

Font shownFont(const Control& control) {
    const QWidget* widget = widgetOf(control);
    const QFontInfo info(widget->font());
    // Turns pixels back into points, the reverse of qt::font. As that rounds to whole pixels, 8
    // points become 11 pixels and are read back as 8.25.
    return Font{qt::utf8(info.family()), info.pixelSize() * 72.0 / qt::kPixelsPerInch, info.bold()};
}

// Qt draws every face it finds from outlines at any density, unless the face is a bitmap.
FaceAt faceAt(const Control& control, int /*dpi*/) {
    const QFontInfo info(widgetOf(control)->font());
    return FaceAt{qt::utf8(info.family()),
                  QFontDatabase::isSmoothlyScalable(info.family(), info.styleName())};
}

bool shownChecked(const MenuItem& item) {
    return static_cast<QAction*>(item.handle())->isChecked();
}

bool shownChecked(const Control& optionButton) {
    const auto* button = qobject_cast<QAbstractButton*>(widgetOf(optionButton));
    return button && button->isChecked();
}

int shownTab(const Control& tabControl) {
    // The strip is a child of the control's widget, so it is searched for; -1 means that the
    // control has none.
    const auto* bar = widgetOf(tabControl)->findChild<QTabBar*>();
    return bar ? bar->currentIndex() : -1;
}

std::vector<std::string> menuBarCaptions(const Form& form) {
    std::vector<std::string> captions;
    if (const auto* bar = windowOf(form)->findChild<QMenuBar*>()) {
        for (const QAction* action : bar->actions()) {
            captions.push_back(qt::utf8(action->text()));
        }
    }
    return captions;
}

Reading readerSees(const Control& control) {
    // A widget without an accessible object gives an empty Reading.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widgetOf(control));
    return reader ? readingOf(reader) : Reading{};
}

Reading readerSees(const Form& form) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(windowOf(form));
    return reader ? readingOf(reader) : Reading{};
}

std::vector<Reading> readerSeesParts(const Control& control) {
    std::vector<Reading> parts;
    if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widgetOf(control))) {
        collectParts(reader, parts);
    }
    return parts;
}

std::optional<MessageBox> openMessageBox() {
    QMessageBox* box = openBox();
    if (!box) {
        return std::nullopt;
    }
    MessageBox seen;
    seen.title = qt::utf8(box->windowTitle());
    seen.text = qt::utf8(box->text());
    seen.warningIcon = box->icon() == QMessageBox::Warning;
    for (const QAbstractButton* button : box->buttons()) {
        seen.buttons.push_back(qt::utf8(button->text()));
    }
    seen.frame = toPixelRect(box->frameGeometry());
    // This is the name Qt itself gives the label with the box's text. Without such a label
    // textPlace keeps its initial value. The place is measured from the box's corner, while the
    // frame is measured on the screen.
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.textPlace = toPixelRect(QRect(label->mapTo(box, QPoint(0, 0)), label->size()));
    }
    if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box)) {
        // Qt reads a message box's text as its value.
        seen.reading = {qt::utf8(reader->text(QAccessible::Name)),
                        qt::utf8(reader->text(QAccessible::Value)), Role::Other};
    }
    return seen;
}

Image grabMessageBox() {
    QMessageBox* box = openBox();
    return box ? toImage(box->grab().toImage()) : Image();
}

void dismissMessageBox() {
    if (QMessageBox* box = openBox()) {
        // The first button in Qt's list need not be the leftmost on the screen. Its click ends the
        // box with that button as the answer.
        box->buttons().front()->click();
    }
}

Form* activeModalForm() {
    // The result is null when formWindowOf finds no form window for the active modal widget.
    qt::FormWindow* window = qt::formWindowOf(QApplication::activeModalWidget());
    return window ? &window->form() : nullptr;
}

}  // namespace forms::testing
