// The reference for the start-up and memory figures: the least a Qt Widgets program
// needs to show a window like the game's, a menu bar over a 624 x 463 client area,
// centred on the screen, holding the same kind of things: six labels in the game's two
// faces and a square it paints itself, one flat grey, the colour of the game's neutral
// square, with a black outline, so that both windows are seen as painted by the same
// pixel test.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int kClientWidth = 624;
constexpr int kClientHeight = 463;
const QColor kClientColour(200, 200, 200);
// The square and the labels where the game's layout puts them, in pixels at 96 dpi.
constexpr QRect kSquare(160, 24, 305, 305);

struct LabelPlace {
    const char* text;
    QRect place;
    bool large;  // the colour words' face and size, else the counters' captions'
};
const LabelPlace kLabels[] = {
    {"КРАСНЫЙ", QRect(16, 165, 126, 29), true},
    {"ЧЁРНЫЙ", QRect(490, 165, 110, 29), true},
    {"Общее количество попыток", QRect(32, 352, 175, 17), false},
    {"Количество верных попыток", QRect(32, 392, 179, 17), false},
    {"Процент предсказывания", QRect(32, 432, 158, 17), false},
    {"0", QRect(240, 352, 81, 17), false},
};

class Client : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(kClientColour);
        painter.drawRect(kSquare.adjusted(0, 0, -1, -1));
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle("minimal_window");
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("E&xit", &window, &QWidget::close);

    auto* client = new Client();
    QFont large("MS Sans Serif");
    large.setPixelSize(24);
    large.setBold(true);
    QFont small("Times New Roman");
    small.setPixelSize(15);
    for (const LabelPlace& label : kLabels) {
        auto* made = new QLabel(QString::fromUtf8(label.text), client);
        made->setFont(label.large ? large : small);
        made->setGeometry(label.place);
    }
    window.setCentralWidget(client);
    window.resize(kClientWidth, kClientHeight + window.menuBar()->sizeHint().height());

    const QRect area = window.screen()->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    window.show();
    return QApplication::exec();
}
