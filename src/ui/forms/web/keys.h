#pragma once
// The browser's key events as the windows' handlers receive them, and the access keys of the
// menus. A KeyboardEvent names the physical key (`code`: "Digit1", "Numpad1", "KeyF") and
// what the keyboard layout made of it (`key`: "1", "!", "ф", "End"). The codes follow the
// physical key where the desktop builds do: the main row's "1" is 49 under Shift and on any
// layout, the keypad's digits keep codes of their own (96 to 105), and a letter key has the
// code of its Latin letter, as on Windows also under a Russian layout. Where a browser names
// no physical key (the on-screen keyboards of phones give an empty `code`), the character
// decides, read as the US and the Russian layouts place it.

#include <string>
#include <string_view>

namespace forms::web {

// The virtual-key code of a key-down (forms/keys.h, and 32 for Space); 0 for a key that has
// none in the contract.
int virtualKeyCode(std::string_view code, std::string_view key);

// The Shift argument of key and mouse events from a DOM event's modifier flags.
int keyShift(bool shift, bool ctrl, bool alt);

// The character after the "&" of a caption, lower-cased (UTF-8), or the empty text when the
// caption has none; "&&" is a plain "&".
std::string accessKeyOf(std::string_view caption);

// Whether a key pressed with Alt chooses the access key `letter` (as accessKeyOf gives it):
// the character that the layout gives, or the letter that the same physical key carries on
// the Russian or on the US layout, so that «&Файл» opens with Alt+Ф under a Russian layout
// and with Alt+A, the same key, under a Latin one.
bool choosesAccessKey(std::string_view letter, std::string_view code, std::string_view key);

}  // namespace forms::web
