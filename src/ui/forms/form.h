#pragma once
// A secondary window as the program expects it: created and loaded at the first
// reference (FormRef), shown modally until it is unloaded, destroyed by unloading,
// and created afresh at the next reference. The close box unloads it.

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;

namespace forms {

class Form : public QDialog {
    Q_OBJECT
public:
    // A window with an owner stays out of the task bar.
    Form(const QString& name, const QString& caption, QSize clientTwips, QWidget* owner = nullptr);

    // Runs once, when the window is created, before anyone sees it.
    virtual void Load() {}

    // Closes the window; its FormRef destroys it once the modal showing returns.
    void Unload();
    bool unloaded() const { return unloaded_; }

    // Shows the window modally in the centre of the screen; returns when it is unloaded.
    void showModal();

    // Escape presses this button; with none, Escape does nothing.
    void setCancelButton(QPushButton* button) { cancel_ = button; }
    void setDefaultButton(QPushButton* button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* cancel_ = nullptr;
    bool unloaded_ = false;
};

// A window that exists at most once, reached by its name.
template <class F>
class FormRef {
public:
    using Factory = std::function<std::unique_ptr<F>()>;
    explicit FormRef(Factory create) : create_(std::move(create)) {}

    F& operator()() {
        if (!form_) {
            form_ = create_();
            form_->Load();
        }
        return *form_;
    }
    bool loaded() const { return form_ != nullptr; }

    void showModal() {
        F& form = (*this)();
        if (!form.unloaded()) {
            form.showModal();
        }
        form_.reset();
    }
    void unload() { form_.reset(); }

private:
    Factory create_;
    std::unique_ptr<F> form_;
};

// Moves a top-level window so that its client area sits in the middle of its screen.
void centreOnScreen(QWidget& window);

}  // namespace forms
