#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "vbfont.h"

namespace forms {

bool prepareApplication(QCoreApplication& app) {
    installFontSubstitutes();
    // The classic windows' default font; the layouts' widths are measured in it.
    QApplication::setFont(vbFont("MS Sans Serif", 8.25));
    // The game speaks Russian whatever the system's language, the standard
    // dialogs' buttons and the text box's context menu included.
    auto* translator = new QTranslator(&app);
    const bool loaded = translator->load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_",
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) {
        QCoreApplication::installTranslator(translator);
    }
    return loaded;
}

game::NumberFormat systemNumberFormat() {
    const QString separator = QLocale::system().decimalPoint();
    return game::NumberFormat{separator.isEmpty() ? std::string(".") : separator.toStdString()};
}

}  // namespace forms
