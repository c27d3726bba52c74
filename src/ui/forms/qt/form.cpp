// A window in Qt: a top-level widget with the menu bar at its top and the client area
// below it, centred frame and all; the close box unloads it.

#include "forms/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "forms/application.h"
#include "formwindow.h"
#include "native.h"
#include "reader.h"

namespace forms {
namespace qt {
namespace {

Qt::WindowFlags flagsFor(const FormStyle& style, bool owned) {
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (style.minButton) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style.maxButton) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// What window managers have added around windows so far: a window is centred frame and
// all, and before its first showing only the frames of earlier windows tell how big its
// own will be.
QMargins knownFrame;

}  // namespace

ClientArea::ClientArea(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("client");
    setPalette(classicPalette(form.style().backColor));
    setAutoFillBackground(true);
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (const int button = buttonOf(event->button())) {
        form_.mouseDown(button, shiftOf(event->modifiers()), twipsAt(event->position().toPoint()));
    }
}

// The second press of a double click is no press.
void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

FormWindow::FormWindow(Form& form, QWidget* owner)
    : QWidget(owner, flagsFor(form.style(), owner != nullptr)), form_(form) {
    static const bool readersAnswered = (answerReadersForWindows(), true);
    (void)readersAnswered;
    setObjectName(text(form.name()));
    setWindowTitle(text(form.Caption()));
    setPalette(classicPalette());
    setAutoFillBackground(true);
    // The window itself takes no focus from a click: Qt gives a click's focus to the first
    // widget under it, up to the window, that takes focus on a click, so a press on the
    // spin arrows, a label or the bare ground would take it from the control that holds it.
    // Keys reach the window all the same when no control has the focus (nativeShow).
    client_ = new ClientArea(form, this);
    fitToClient();
}

void FormWindow::fitToClient() {
    if (form_.style().border == BorderStyle::Sizable) {
        resize(windowSizeForClient());
    } else {
        setFixedSize(windowSizeForClient());
    }
    placeParts();
}

QMenuBar* FormWindow::menuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setObjectName("menuBar");
    }
    return menuBar_;
}

QSize FormWindow::windowSizeForClient() const {
    const TwipSize client = form_.clientSize();
    const int bar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    return QSize(px(client.width), px(client.height) + bar);
}

void FormWindow::placeParts() {
    const int bar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) {
        menuBar_->setGeometry(0, 0, width(), bar);
    }
    // A window that grows shows more of its background; the controls keep their places.
    client_->setGeometry(0, bar, width(), height() - bar);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    placeParts();
    QWidget::resizeEvent(event);
}

void FormWindow::centreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    QMargins frame = frameGeometry().size() != size()
                         ? QMargins(geometry().left() - frameGeometry().left(),
                                    geometry().top() - frameGeometry().top(),
                                    frameGeometry().right() - geometry().right(),
                                    frameGeometry().bottom() - geometry().bottom())
                         : knownFrame;
    const QSize whole = size().grownBy(frame);
    // move() places the frame's top-left corner.
    move(area.topLeft() +
         QPoint((area.width() - whole.width()) / 2, (area.height() - whole.height()) / 2));
}

// The window manager tells the frame only once the window is on the screen, and some
// only a while later: the window is then centred again, frame and all, if its frame is not
// the one expected.
void FormWindow::recentreForFrame() {
    if (centredWithFrame_) {
        return;
    }
    const QRect outer = frameGeometry();
    if (outer.size() == size()) {
        return;
    }
    centredWithFrame_ = true;
    const QMargins frame(geometry().left() - outer.left(), geometry().top() - outer.top(),
                         outer.right() - geometry().right(), outer.bottom() - geometry().bottom());
    if (frame != knownFrame) {
        knownFrame = frame;
        centreOnScreen();
    }
}

bool FormWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Expose)) {
        recentreForFrame();
    }
    return handled;
}

// The close box unloads the window, which hides it. The request is granted, so that a
// session closing every window goes on to the next one.
void FormWindow::closeEvent(QCloseEvent* event) {
    form_.closeBox();
    event->accept();
}

FormWindow* formWindowOf(QWidget* widget) {
    return widget ? dynamic_cast<FormWindow*>(widget->window()) : nullptr;
}

}  // namespace qt

struct Form::Native {
    qt::FormWindow* window = nullptr;
};

void Form::NativeDeleter::operator()(Native* native) const {
    delete native;
}

void Form::makeNative() {
    native_.reset(new Native());
    // A window without a task-bar entry of its own belongs to the main window.
    QWidget* owner = nullptr;
    if (Form* main = Application::instance().mainWindow(); main && !style_.taskbarEntry) {
        owner = qt::widget(main->handle());
    }
    native_->window = new qt::FormWindow(*this, owner);
    window_ = native_->window;
    client_ = native_->window->client();
}

void Form::destroyNative() {
    delete native_->window;
    native_->window = nullptr;
}

void Form::nativeCaption() {
    native_->window->setWindowTitle(qt::text(caption_));
}

void Form::nativeAccessible() {
    qt::describeWindow(native_->window, qt::text(accessibleDescription_));
}

void Form::nativeShow(bool modal) {
    qt::FormWindow* window = native_->window;
    window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    if (!shownOnce_) {
        // The menu bar, above the client area, has its height once its menus are in.
        window->fitToClient();
        window->centreOnScreen();
    }
    // A window that this showing creates comes on top of the others; one made before lies
    // where it was. Raising it anew would have the X server move it and report the move, which
    // Qt answers with queries that hold up the first paint.
    const bool onTop = !window->testAttribute(Qt::WA_WState_Created);
    window->show();
    window->recentreForFrame();
    if (!onTop) {
        window->raise();
    }
    window->activateWindow();
    if (!window->focusWidget()) {
        window->setFocus();
    }
}

void Form::nativeHide() {
    native_->window->hide();
    if (native_->window->modalLoop) {
        native_->window->modalLoop->quit();
    }
}

void Form::nativeRunModal() {
    QEventLoop loop;
    native_->window->modalLoop = &loop;
    if (!unloaded_) {
        loop.exec(QEventLoop::DialogExec);
    }
    native_->window->modalLoop = nullptr;
}

bool Form::nativeVisible() const {
    return native_->window->isVisible();
}

// Qt's menu bar is a widget of the window.
NativeHandle Form::nativeMenuBar() {
    makeNativeParts();
    return native_->window->menuBar();
}

}  // namespace forms
