// The virtual-key codes of Qt's key events: the digits of the main row by the physical key
// (its scan code, or its symbol where there is none), the other keys by their Qt key.

#include "keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "forms/keys.h"
#include "native.h"

namespace forms::qt {
namespace {

int digitOf(int qtKey) {
    return qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 ? qtKey - Qt::Key_0 : -1;
}

// X11 and Wayland key codes (evdev + 8) of the main row's digits: 10 is "1" ... 18 is "9",
// 19 is "0". They name the physical key, so Shift and the layout do not matter.
int mainRowDigitFromScanCode(quint32 scanCode) {
    if (scanCode >= 10 && scanCode <= 18) {
        return int(scanCode) - 9;
    }
    return scanCode == 19 ? 0 : -1;
}

// Where no physical key is known: the US layout's shifted digits.
int mainRowDigitFromSymbol(int qtKey) {
    static constexpr int shifted[] = {Qt::Key_ParenRight,  Qt::Key_Exclam,    Qt::Key_At,
                                      Qt::Key_NumberSign,  Qt::Key_Dollar,    Qt::Key_Percent,
                                      Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                                      Qt::Key_ParenLeft};
    for (int digit = 0; digit < 10; ++digit) {
        if (shifted[digit] == qtKey) {
            return digit;
        }
    }
    return digitOf(qtKey);
}

bool hasEvdevScanCodes() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

int controlKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Escape:
            return vbKeyEscape;
        case Qt::Key_Left:
            return vbKeyLeft;
        case Qt::Key_Up:
            return vbKeyUp;
        case Qt::Key_Right:
            return vbKeyRight;
        case Qt::Key_Down:
            return vbKeyDown;
        case Qt::Key_Backspace:
            return vbKeyBack;
        case Qt::Key_Home:
            return vbKeyHome;
        case Qt::Key_End:
            return vbKeyEnd;
        case Qt::Key_Delete:
            return vbKeyDelete;
        default:
            return 0;
    }
}

}  // namespace

int virtualKeyCode(const QKeyEvent& event) {
    if (const int control = controlKey(event.key())) {
        return control;
    }
    if (event.modifiers() & Qt::KeypadModifier) {
        const int digit = digitOf(event.key());
        return digit >= 0 ? vbKeyNumpad0 + digit : 0;
    }
    int digit = -1;
    if (hasEvdevScanCodes() && event.nativeScanCode() != 0) {
        digit = mainRowDigitFromScanCode(event.nativeScanCode());
    } else {
        digit = mainRowDigitFromSymbol(event.key());
    }
    if (digit >= 0) {
        return vbKey0 + digit;
    }
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        return event.key();  // the letters share their codes with ASCII
    }
    return 0;
}

int keyShift(const QKeyEvent& event) {
    // Qt names Shift+Tab by its own key and may leave the modifier out.
    const int shift = shiftOf(event.modifiers());
    return event.key() == Qt::Key_Backtab ? (shift | vbShiftMask) : shift;
}

}  // namespace forms::qt
