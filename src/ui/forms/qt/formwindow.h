#pragma once
// The Qt widgets of a window: the top-level widget, with the menu bar at its top and the
// client area below it, where the controls lie.

#include <QEventLoop>
#include <QMargins>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include "forms/form.h"

namespace forms::qt {

class ClientArea : public QWidget {
public:
    ClientArea(Form& form, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Form& form_;
};

class FormWindow : public QWidget {
public:
    FormWindow(Form& form, QWidget* owner);

    Form& form() const { return form_; }
    ClientArea* client() const { return client_; }
    QMenuBar* menuBar();
    // The size of the whole window for the layout's client area, menu bar included.
    QSize windowSizeForClient() const;
    void fitToClient();
    void centreOnScreen();
    void recentreForFrame();

    QPointer<QEventLoop> modalLoop;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void placeParts();

    Form& form_;
    ClientArea* client_;
    QMenuBar* menuBar_ = nullptr;
    bool centredWithFrame_ = false;
};

// The window that a widget lies in, when it is one of the program's.
FormWindow* formWindowOf(QWidget* widget);

}  // namespace forms::qt
