// The program on Qt: one QApplication, the classic look, the Russian texts of Qt's own
// widgets, every window's keys seen by its window first, and the run loop.

#include "forms/application.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "forms/font.h"
#include "formwindow.h"
#include "keys.h"
#include "native.h"
#include "programicon.h"

namespace forms {
namespace qt {
namespace {

bool starting = false;
// The program's title while the QApplication is being made.
const char* startingTitle = "";

// Qt ends the process with abort() when it finds no display; a player who starts the game
// from a text console is told why in plain words instead.
void reportMissingDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg && starting) {
        std::fprintf(stderr,
                     "%s: нет дисплея, на котором можно показать окна игры. / "
                     "%s: no display to show the game's windows on.\n",
                     startingTitle, startingTitle);
        std::_Exit(2);
    }
    if (type != QtDebugMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    if (type == QtFatalMsg) {
        std::abort();
    }
}

// The pictures the program gave before main (programicon.h); a test program gives none.
std::span<const IconPicture> givenIcon;

// The window's icon from the pixels the program carries, in the sizes a window icon is shown
// in: a theme lookup, the program's PNGs, or the larger sizes would cost more of the start-up
// than the whole of the window's own building.
QIcon programIcon() {
    QIcon icon;
    for (const IconPicture& picture : givenIcon) {
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.size,
                           picture.size, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Every key-down of a program's window goes to its window first, from whatever widget holds
// the focus. A key that the receiving widget ignores travels on to its parents, and this
// filter sees it again there: only the first receiver counts.
class KeyRouter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !object->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(object);
        FormWindow* window = formWindowOf(widget);
        if (!window) {
            return false;
        }
        QWidget* focus = window->focusWidget();
        if (widget != (focus ? focus : window)) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        return window->form().keyDown(virtualKeyCode(*key), keyShift(*key));
    }
};

}  // namespace

void giveProgramIcon(std::span<const IconPicture> pictures) {
    givenIcon = pictures;
}

}  // namespace qt

struct Application::Native {
    std::unique_ptr<QApplication> app;
    qt::KeyRouter router;
    QPointer<QEventLoop> mainLoop;
};

void Application::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Application::Application(int& argc, char** argv, const ProgramIdentity& program)
    : native_(new Native()) {
    current_ = this;
    qInstallMessageHandler(qt::reportMissingDisplay);
    qt::startingTitle = program.title;
    qt::starting = true;
    native_->app = std::make_unique<QApplication>(argc, argv);
    qt::starting = false;
    qInstallMessageHandler(nullptr);

    QApplication::setApplicationName(program.name);
    // No application display name: Qt would append it to the title of every window, and the
    // windows show their own captions alone.
    QApplication::setDesktopFileName(program.desktopId);
    QApplication::setWindowIcon(qt::programIcon());
    // The same classic look on every desktop theme, a dark one included.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(qt::classicPalette());
    QApplication::setFont(qt::font(kDefaultFont));
    // The game speaks Russian whatever the system's language, the boxes' buttons and the
    // text box's context menu included.
    auto* translator = new QTranslator(native_->app.get());
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
    native_->app->installEventFilter(&native_->router);
}

Application::~Application() {
    native_->app->removeEventFilter(&native_->router);
    native_->app.reset();
    current_ = nullptr;
}

int Application::exec() {
    if (!mainWindow_ || ending_) {
        return 0;
    }
    QEventLoop loop;
    native_->mainLoop = &loop;
    loop.exec();
    return 0;
}

// Qt paints a window's changes when its posted update request comes round; sent now, the
// requests paint and flush every window ahead of whatever is asked of the display next.
void Application::paintShown() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

std::string Application::decimalSeparator() const {
    const QString separator = QLocale::system().decimalPoint();
    return separator.isEmpty() ? std::string(".") : separator.toStdString();
}

void Application::nativeEnd() {
    // The message boxes are Qt's own dialogs; the program's windows have been unloaded.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
    if (native_->mainLoop) {
        native_->mainLoop->quit();
    }
}

}  // namespace forms
