#pragma once
// What every window of the program shares from the toolkit: the Russian texts of
// the toolkit's own dialogs and menus, the fonts, and the user's decimal separator.

#include "numbertexts.h"

class QCoreApplication;

namespace forms {

// Loads Qt's own Russian translation and the font substitutes. Returns false if
// the translation could not be found (the toolkit then speaks English).
bool prepareApplication(QCoreApplication& app);

// The decimal separator of the user's regional settings.
game::NumberFormat systemNumberFormat();

}  // namespace forms
