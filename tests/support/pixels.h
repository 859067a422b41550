// Pixel probes for rendered frames.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

struct InkBox {
    bool found = false;
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
    int count = 0;
};

// The box around every pixel inside `area` that differs from `background` by more than
// `tolerance` in any channel. Transparent pixels count as background when `background` is
// not given.
inline InkBox FindInk(const QImage& image, const QRect& area, QRgb background = 0,
                      int tolerance = 40) {
    InkBox box;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool differs = qAbs(qRed(p) - qRed(background)) > tolerance ||
                                 qAbs(qGreen(p) - qGreen(background)) > tolerance ||
                                 qAbs(qBlue(p) - qBlue(background)) > tolerance ||
                                 qAbs(qAlpha(p) - qAlpha(background)) > tolerance;
            if (!differs) continue;
            if (!box.found) {
                box = {true, x, y, x, y, 0};
            }
            box.left = qMin(box.left, x);
            box.right = qMax(box.right, x);
            box.top = qMin(box.top, y);
            box.bottom = qMax(box.bottom, y);
            ++box.count;
        }
    }
    return box;
}

// Whether two colours agree within `tolerance` in each of red, green and blue.
inline bool SameColour(QRgb a, QRgb b, int tolerance = 2) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The darkest grey (green channel) in `area`: the colour the ink inside was drawn in, or
// how far an anti-aliased line darkened its pixels.
inline int Darkest(const QImage& image, const QRect& area) {
    int darkest = 255;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            darkest = qMin(darkest, qGreen(image.pixel(x, y)));
    return darkest;
}
