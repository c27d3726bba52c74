// A window's description for the screen readers, on Qt.
//
// Quirk: Qt 6.4's AT-SPI bridge sends, with the change of a name or a description, the
// changed object itself as the event's data, where readers take the new text from: Orca 43
// tries to speak that data and speaks nothing. So a window's description is not given to
// Qt (QWidget::setAccessibleDescription would send the broken event): it is kept on the
// window, answered to the readers by an accessible object of this file's own, and its
// change is sent from here, with the text as the data, on the bridge's own connection to
// the accessibility bus (Qt names that connection "a11y"), as an event of the object the
// bridge made for the window (its path is the object's unique id under the bridge's
// prefix). With no reader the bridge has no connection, and nothing is sent.

#include "reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariant>

#include "formwindow.h"

namespace forms::qt {
namespace {

constexpr const char* kDescriptionProperty = "formsReaderDescription";

class WindowReader : public QAccessibleWidget {
public:
    explicit WindowReader(QWidget* window) : QAccessibleWidget(window) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description) {
            return widget()->property(kDescriptionProperty).toString();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* readerFor(const QString& /*className*/, QObject* object) {
    if (auto* window = dynamic_cast<FormWindow*>(object)) {
        return new WindowReader(window);
    }
    return nullptr;
}

// The AT-SPI event "object:property-change:accessible-description" with the new text, for
// one object: readers speak such a change only of the object they take for the focus.
void sendDescriptionChange(QDBusConnection& bus, QAccessibleInterface* reader,
                           const QString& description) {
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(reader));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath("/org/a11y/atspi/accessible/root");
    application.endStructure();
    QDBusMessage change = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(description)) << QVariant::fromValue(application);
    bus.send(change);
}

// The change is told of what has the focus in the window: the window itself or the widget
// with the focus, and the part of it that holds the focus, if any: Orca takes a tab strip
// for the focus as its window opens, and its current tab once the player chose one.
void tellFocused(QWidget* window, const QString& description) {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        return;
    }
    QWidget* focused = window->focusWidget();
    QAccessibleInterface* reader =
        QAccessible::queryAccessibleInterface(focused ? focused : window);
    if (!reader) {
        return;
    }
    sendDescriptionChange(bus, reader, description);
    if (QAccessibleInterface* part = reader->focusChild(); part && part != reader) {
        sendDescriptionChange(bus, part, description);
    }
}

}  // namespace

void answerReadersForWindows() {
    QAccessible::installFactory(readerFor);
}

void describeWindow(QWidget* window, const QString& description) {
    window->setProperty(kDescriptionProperty, description);
    tellFocused(window, description);
}

}  // namespace forms::qt
