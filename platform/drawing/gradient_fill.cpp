/*
 * Draws a horizontal gradient over an upright rectangle by working out one row of premultiplied
 * pixels and repeating it down the image. The rectangle is mapped to device space and split into a
 * column span and a row span. Each column then gets its gradient colour, already weighted by
 * horizontal coverage. Rows that are wholly covered copy the opaque stretch and blend the rest,
 * while partly covered rows scale the row first and blend all of it. Cases it cannot handle are
 * refused before any pixel is touched.
 */
#include "platform/drawing/gradient_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/drawing/brushes.h"

namespace platform {
namespace {

struct Span {
    int first = 0;  // first pixel index touched
    int last = -1;  // last pixel index touched
    double from = 0;
    double to = 0;
};

// The pixels a device interval [from, to) touches.
Span PixelsOf(double from, double to, bool antialias) {
    // With from 2.25 and to 5.5, anti-aliasing touches pixels 2 to 5. Without it the fill takes 2
    // to 4, because the centre of pixel 5 lies exactly on the open end.
    Span s{0, -1, from, to};
    if (antialias) {
        s.first = int(std::floor(from));
        s.last = int(std::ceil(to)) - 1;
    } else {
        // A pixel belongs to the fill when its centre lies inside.
        s.first = int(std::ceil(from - 0.5));
        s.last = int(std::ceil(to - 0.5)) - 1;
    }
    return s;
}

// For the span 2.25 to 5.5 this gives 0.75 for pixel 2, 1 for pixels 3 and 4, and 0.5 for pixel 5.
double Coverage(const Span& s, int pixel, bool antialias) {
    if (!antialias) return 1.0;
    const double left = std::max(s.from, double(pixel));
    const double right = std::min(s.to, double(pixel) + 1);
    return std::clamp(right - left, 0.0, 1.0);
}

quint32 Premultiplied(QRgb c, double coverage) {
    const double a = qAlpha(c) / 255.0 * coverage;
    auto channel = [a](int v) { return quint32(std::lround(v * a)); };
    return (quint32(std::lround(a * 255)) << 24) | (channel(qRed(c)) << 16) |
           (channel(qGreen(c)) << 8) | channel(qBlue(c));
}

// Source-over of premultiplied `src` onto premultiplied `dst`.
quint32 Over(quint32 src, quint32 dst) {
    // Rounding can push a sum past 255, so each channel is capped; otherwise the excess would
    // spill into the neighbouring channel's bits.
    const quint32 inverse = 255 - (src >> 24);
    if (inverse == 0) return src;
    auto part = [&](int shift) {
        const quint32 d = (dst >> shift) & 0xFF;
        const quint32 s = (src >> shift) & 0xFF;
        return std::min<quint32>(255, s + (d * inverse + 127) / 255) << shift;
    };
    return part(24) | part(16) | part(8) | part(0);
}

}  // namespace

bool FillRectWithHorizontalGradient(QImage& image, const QTransform& toDevice, bool antialias,
                                    const LinearGradientBrush& brush, const RectF& rect) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied || !brush.IsValid() ||
        brush.Mode() != LinearGradientMode::Horizontal || brush.Rect().Width <= 0)
        return false;
    const QTransform::TransformationType type = toDevice.type();
    // Mirroring scales are refused along with rotation, so device x grows with drawing x.
    if (type > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0) return false;

    const QRectF device = toDevice.mapRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    const Span columns = PixelsOf(device.left(), device.right(), antialias);
    const Span rows = PixelsOf(device.top(), device.bottom(), antialias);
    const int x0 = std::max(columns.first, 0);
    const int x1 = std::min(columns.last, image.width() - 1);
    const int y0 = std::max(rows.first, 0);
    const int y1 = std::min(rows.last, image.height() - 1);
    // Reported as handled, so the caller does not repeat an empty fill through the painter.
    if (x0 > x1 || y0 > y1) return true;  // nothing of it on the image

    // One row of colours: each column takes the gradient at its centre, mapped back into
    // drawing coordinates, with its horizontal coverage.
    const QTransform toDrawing = toDevice.inverted();
    const RectF& g = brush.Rect();
    std::vector<quint32> row(std::size_t(x1 - x0 + 1));
    for (int x = x0; x <= x1; ++x) {
        const double drawingX = toDrawing.map(QPointF(x + 0.5, 0)).x();
        const QRgb colour = brush.ColorAt(float((drawingX - g.X) / g.Width));
        row[std::size_t(x - x0)] = Premultiplied(colour, Coverage(columns, x, antialias));
    }
    // The opaque middle of the row is copied; only the rest (partly covered edge columns,
    // translucent colours) is blended.
    std::size_t opaqueFrom = 0;
    while (opaqueFrom < row.size() && (row[opaqueFrom] >> 24) != 255) ++opaqueFrom;
    // If no column is opaque, both indices equal the row size: the copy is empty and the first
    // loop blends everything. Opaque columns after a translucent one fall outside the run but
    // still come out right, since Over returns an opaque source unchanged.
    std::size_t opaqueTo = opaqueFrom;
    while (opaqueTo < row.size() && (row[opaqueTo] >> 24) == 255) ++opaqueTo;

    std::vector<quint32> partial(row.size());
    // QImage detaches here if its pixels are shared, so the pointer is taken once, before the row
    // loop.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = y0; y <= y1; ++y) {
        auto* line = reinterpret_cast<quint32*>(bits + y * stride) + x0;
        const double cover = Coverage(rows, y, antialias);
        if (cover >= 1.0) {
            for (std::size_t i = 0; i < opaqueFrom; ++i) line[i] = Over(row[i], line[i]);
            std::memcpy(line + opaqueFrom, row.data() + opaqueFrom,
                        (opaqueTo - opaqueFrom) * sizeof(quint32));
            for (std::size_t i = opaqueTo; i < row.size(); ++i) line[i] = Over(row[i], line[i]);
            continue;
        }
        const quint32* source = row.data();
        if (cover < 1.0) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                const quint32 p = row[i];
                // The row already carries horizontal coverage, so a corner pixel half covered both
                // ways ends up with 0.5 x 0.5 = 0.25 of the colour. Alpha is scaled with the
                // colour channels to keep the pixel premultiplied.
                auto scaled = [&](int shift) {
                    return quint32(std::lround(((p >> shift) & 0xFF) * cover)) << shift;
                };
                partial[i] = scaled(24) | scaled(16) | scaled(8) | scaled(0);
            }
            source = partial.data();
        }
        for (std::size_t i = 0; i < row.size(); ++i) line[i] = Over(source[i], line[i]);
    }
    return true;
}

}  // namespace platform
