#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "aboutpicture.h"
#include "aboutwindow.h"
#include "forms/twips.h"
#include "mainwindow.h"
#include "program.h"

namespace {

using forms::px;
using forms::twipRect;

struct LabelLayout {
    const char* name;
    const char* caption;
    QRect place;
    bool blackText;
};

const LabelLayout kLabels[] = {
    {"lblTitle", "Цветогад", twipRect(2310, 240, 3885, 480), true},
    {"lblVersion", "0.2b", twipRect(2310, 780, 3885, 225), false},
    {"lblDescription", "Разработка: команда «Цветогад»", twipRect(2310, 1125, 3885, 1170), true},
    {"Label1", "О замеченных ошибках пишите на мыло errors@example.org",
     twipRect(2310, 1560, 3705, 525), false},
};

class AboutWindowTest : public ::testing::Test {
protected:
    AboutWindow& window() { return program.frmAbout(); }

    // Opens the window modally as the menu does; `act` runs once it is the
    // active modal window with the keyboard focus settled. Returns whether the
    // window showed and whether it was destroyed afterwards.
    struct Opening {
        bool shown = false;
        bool destroyed = false;
    };
    Opening openAndDo(const std::function<void(AboutWindow&)>& act) {
        Opening opening;
        QPointer<AboutWindow> opened = &window();
        actWhenActive(opened, [&](AboutWindow& about) {
            opening.shown = QApplication::activeModalWidget() == &about && about.isVisible();
            act(about);
        });
        // Should the action fail to close the window, this ends the wait so that
        // the fault shows as a failure rather than a hung test.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            if (opened) {
                ADD_FAILURE() << "the window stayed open";
                opened->Unload();
            }
        });
        rescue.start(5000);
        program.frmAbout.showModal();
        opening.destroyed = opened.isNull() && !program.frmAbout.loaded();
        return opening;
    }

    // The window becomes active, and its button takes the focus, a few events
    // after the modal loop starts.
    static void actWhenActive(QPointer<AboutWindow> about, std::function<void(AboutWindow&)> act,
                              int attemptsLeft = 200) {
        QTimer::singleShot(10, [about, act = std::move(act), attemptsLeft]() mutable {
            if (!about) {
                return;
            }
            if (about->isActiveWindow() || attemptsLeft == 0) {
                act(*about);
            } else {
                actWhenActive(about, std::move(act), attemptsLeft - 1);
            }
        });
    }

    Program program;
};

TEST_F(AboutWindowTest, WindowIsAFixedDialogOwnedByTheMainWindow) {
    AboutWindow& about = window();
    EXPECT_EQ(about.objectName(), "frmAbout");
    EXPECT_EQ(about.windowTitle(), "О программе");
    EXPECT_EQ(about.minimumSize(), forms::twipSize(6465, 3060));
    EXPECT_EQ(about.maximumSize(), forms::twipSize(6465, 3060));
    EXPECT_TRUE(about.isWindow());
    // An owned window stays out of the task bar.
    EXPECT_EQ(about.parentWidget(), &program.frmMain());
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(AboutWindowTest, LabelsShowTheirTextsInPlace) {
    for (const LabelLayout& expected : kLabels) {
        SCOPED_TRACE(expected.name);
        auto* label = window().findChild<forms::Label*>(expected.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->caption(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(label->geometry(), expected.place);
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        EXPECT_EQ(label->font(), window().font());
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window),
                  window().palette().color(QPalette::Window));
        if (expected.blackText) {
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
    }
}

TEST_F(AboutWindowTest, ContactLineBreaksOntoASecondLineInsideItsLabel) {
    const forms::Label& label = *window().Label1;
    ASSERT_TRUE(label.wordWrap());
    const QFontMetrics metrics(label.font());
    const auto boxAt = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, label.text());
    };
    const QRect oneLine = boxAt(10000);
    const QRect wrapped = boxAt(label.width());
    EXPECT_EQ(wrapped.height(), 2 * oneLine.height());
    EXPECT_LE(wrapped.height(), label.height());
}

TEST_F(AboutWindowTest, ButtonIsInPlaceAndTheDefault) {
    QPushButton& cmdOK = *window().cmdOK;
    EXPECT_EQ(cmdOK.text(), "Закрыть");
    EXPECT_EQ(cmdOK.geometry(), twipRect(4875, 2625, 1260, 345));
    EXPECT_TRUE(cmdOK.isDefault());
}

TEST_F(AboutWindowTest, SeparatorIsGreyOverWhite) {
    AboutWindow& about = window();
    EXPECT_EQ(about.Line1_1->geometry(), QRect(px(210), px(2445), px(6285 - 210), 1));
    EXPECT_EQ(about.Line1_0->geometry(), QRect(px(210), px(2460), px(6285 - 210), 2));

    const QImage shot = about.grab().toImage();
    const int left = px(210);
    const int right = px(6285) - 1;
    for (int x : {left, (left + right) / 2, right}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(shot.pixelColor(x, px(2445)), QColor(128, 128, 128));
        EXPECT_EQ(shot.pixelColor(x, px(2460)), QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(x, px(2460) + 1), QColor(Qt::white));
    }
    const QColor ground = about.palette().color(QPalette::Window);
    EXPECT_EQ(shot.pixelColor(left - 1, px(2445)), ground);
    EXPECT_EQ(shot.pixelColor(right + 1, px(2445)), ground);
}

TEST_F(AboutWindowTest, StackingOrderFollowsTheLayout) {
    // Among siblings, a later child lies over an earlier one.
    std::vector<std::string> bottomUp;
    for (QObject* child : window().children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty()) {
            bottomUp.push_back(child->objectName().toStdString());
        }
    }
    const std::vector<std::string> expected = {"lblVersion",     "Line1_0", "lblTitle",
                                               "lblDescription", "Line1_1", "imgRight",
                                               "Label1",         "cmdOK"};
    EXPECT_EQ(bottomUp, expected);

    AboutWindow& about = window();
    // Where the contact line meets the picture, the contact line is on top.
    const QPoint contactOverPicture(px(2400), px(1700));
    ASSERT_TRUE(about.imgRight->geometry().contains(contactOverPicture));
    EXPECT_EQ(about.childAt(contactOverPicture), about.Label1);
    // The picture's strip lies over the title, which shows through it.
    const QPoint pictureOverTitle(px(2400), px(400));
    EXPECT_EQ(about.childAt(pictureOverTitle), about.imgRight);
}

TEST_F(AboutWindowTest, OnlyTheButtonTakesFocus) {
    for (QWidget* child : window().findChildren<QWidget*>()) {
        SCOPED_TRACE(child->objectName().toStdString());
        if (child == window().cmdOK) {
            EXPECT_NE(child->focusPolicy(), Qt::NoFocus);
        } else {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus);
        }
    }
}

TEST_F(AboutWindowTest, PictureIsStretchedOverItsPlace) {
    const QLabel& imgRight = *window().imgRight;
    EXPECT_EQ(imgRight.geometry(), twipRect(0, -420, 2580, 2580));
    EXPECT_TRUE(imgRight.hasScaledContents());
    EXPECT_EQ(imgRight.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              aboutPicture().convertToFormat(QImage::Format_ARGB32));
}

TEST_F(AboutWindowTest, LabelsShowThroughThePicturesStrip) {
    AboutWindow& about = window();
    const QImage shot = about.grab().toImage();
    // The title's text starts at its left edge, inside the strip the picture covers.
    const QRect strip = QRect(about.lblTitle->x(), about.lblTitle->y(),
                              about.imgRight->geometry().right() + 1 - about.lblTitle->x(),
                              about.lblTitle->height());
    const QColor ground = about.palette().color(QPalette::Window);
    int inked = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = strip.left(); x <= strip.right(); ++x) {
            inked += shot.pixelColor(x, y) != ground;
        }
    }
    EXPECT_GT(inked, 0) << "the title's first letter is hidden under the picture";
}

struct CloseWay {
    const char* name;
    std::function<void(AboutWindow&)> act;
};

void PrintTo(const CloseWay& way, std::ostream* out) {
    *out << way.name;
}

void sendKey(QWidget& target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QApplication::sendEvent(&target, &release);
}

// Keys go where the window's focus is, as typing would send them.
QWidget& keyTarget(AboutWindow& about) {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &about ? *focus : about;
}

const CloseWay kCloseWays[] = {
    {"Enter", [](AboutWindow& w) { sendKey(keyTarget(w), Qt::Key_Return); }},
    {"KeypadEnter", [](AboutWindow& w) { sendKey(keyTarget(w), Qt::Key_Enter); }},
    {"Escape", [](AboutWindow& w) { sendKey(keyTarget(w), Qt::Key_Escape); }},
    {"Button", [](AboutWindow& w) { w.cmdOK->click(); }},
    {"CloseBox", [](AboutWindow& w) { w.close(); }},
};

class AboutWindowCloseTest : public AboutWindowTest,
                             public ::testing::WithParamInterface<CloseWay> {};

TEST_P(AboutWindowCloseTest, ClosesAndDestroysTheWindow) {
    const Opening opening = openAndDo(GetParam().act);
    EXPECT_TRUE(opening.shown);
    EXPECT_TRUE(opening.destroyed);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutWindowCloseTest, ::testing::ValuesIn(kCloseWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutWindowTest, FocusRestsOnTheButtonWhenShown) {
    bool focused = false;
    openAndDo([&](AboutWindow& about) {
        focused = about.focusWidget() == about.cmdOK;
        about.cmdOK->click();
    });
    EXPECT_TRUE(focused);
}

TEST_F(AboutWindowTest, SecondOpeningStartsAfresh) {
    openAndDo([](AboutWindow& about) {
        // Leave marks on the first opening; none may reach the next.
        about.Label1->setCaption("изменено");
        about.imgRight->setPixmap(QPixmap());
        about.Unload();
    });

    std::vector<QString> captions;
    QImage picture;
    const Opening again = openAndDo([&](AboutWindow& about) {
        for (const LabelLayout& layout : kLabels) {
            captions.push_back(about.findChild<forms::Label*>(layout.name)->caption());
        }
        picture = about.imgRight->pixmap().toImage();
        about.Unload();
    });
    ASSERT_TRUE(again.shown);
    ASSERT_EQ(captions.size(), std::size(kLabels));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i], QString::fromUtf8(kLabels[i].caption));
    }
    EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
              aboutPicture().convertToFormat(QImage::Format_ARGB32));
}

// The picture on its own.

bool clear(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y)) == 0;
}

TEST(AboutPicture, IsASquareOf200Pixels) {
    const QImage picture = aboutPicture();
    EXPECT_EQ(picture.size(), QSize(200, 200));
    EXPECT_TRUE(picture.hasAlphaChannel());
}

TEST(AboutPicture, EdgesAreTransparent) {
    const QImage picture = aboutPicture();
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(clear(picture, i, 0)) << i;
        EXPECT_TRUE(clear(picture, i, 199)) << i;
        EXPECT_TRUE(clear(picture, 0, i)) << i;
        EXPECT_TRUE(clear(picture, 199, i)) << i;
    }
}

TEST(AboutPicture, StripUnderTheLabelsIsTransparent) {
    const QImage picture = aboutPicture();
    // Stretched over 2580 twips from x 0, the labels' column from 2310 twips
    // falls on these columns of the image.
    const int firstColumn = 2310 * picture.width() / 2580;
    for (int x = firstColumn; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            ASSERT_TRUE(clear(picture, x, y)) << x << "," << y;
        }
    }
}

TEST(AboutPicture, DrawingSitsNearTheCentreAndCoversAboutAnEighth) {
    const QImage picture = aboutPicture();
    long opaque = 0;
    long sumX = 0;
    long sumY = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!clear(picture, x, y)) {
                ++opaque;
                sumX += x;
                sumY += y;
            }
        }
    }
    const long area = long(picture.width()) * picture.height();
    EXPECT_GT(opaque, area / 16);
    EXPECT_LT(opaque, area / 4);
    ASSERT_GT(opaque, 0);
    EXPECT_NEAR(double(sumX) / opaque, 100, 15);
    EXPECT_NEAR(double(sumY) / opaque, 100, 15);
    EXPECT_FALSE(clear(picture, 100, 100));
}

}  // namespace
