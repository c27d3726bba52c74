#pragma once
// The windows are laid out in twips, 1/1440 inch: 15 twips to a logical pixel at
// 96 dpi. Qt's device pixel ratio takes care of denser screens.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace forms {

inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel;
}
constexpr int twips(int pixels) {
    return pixels * kTwipsPerPixel;
}

inline QRect twipRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QSize twipSize(int width, int height) {
    return QSize(px(width), px(height));
}
inline QPoint twipPoint(const QPoint& pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace forms
