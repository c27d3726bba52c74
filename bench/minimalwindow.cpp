// The reference for the start-up and memory figures: the least a Qt Widgets program
// needs to show a window like the game's, a menu bar over a 624 x 463 client area,
// centred on the screen. It paints its client area one flat grey, the colour of the
// game's neutral square, so both windows are seen as painted by the same pixel test.

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

namespace {

constexpr int kClientWidth = 624;
constexpr int kClientHeight = 463;
const QColor kClientColour(200, 200, 200);

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle("minimal_window");
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("E&xit", &window, &QWidget::close);

    auto* client = new QWidget(&window);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, kClientColour);
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);
    window.resize(kClientWidth, kClientHeight + window.menuBar()->sizeHint().height());

    const QRect area = window.screen()->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    window.show();
    return QApplication::exec();
}
