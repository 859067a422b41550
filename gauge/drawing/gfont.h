// The gauge's small text toolkit: a font description that can be realised as drawing
// objects for one drawing context, and a rectangle record.
#pragma once

#include <QString>
#include <memory>

#include "platform/drawing/brushes.h"
#include "platform/drawing/font.h"
#include "platform/drawing/graphics.h"
#include "platform/drawing/graphics_types.h"

// A rectangle record (x, y, width, height in floats) the intro lays its frame out with.
class Position : public platform::RectF {
public:
    using platform::RectF::RectF;
    virtual ~Position() = default;
    Position(const Position&) = default;
    Position& operator=(const Position&) = default;
};

// A font description: face, colour, cell height in pixels (including internal leading) and
// weight. Between RealizeFont and ReleaseFont it holds a font and a brush made for one
// drawing context; outside that span it holds neither.
class GFont {
public:
    GFont() = default;
    // Copies face, colour, size and weight; the copy is not realised.
    GFont(const GFont& other);
    GFont& operator=(const GFont&) = delete;
    // Realised objects still held go with the GFont rather than leak; callers release them
    // with ReleaseFont after drawing all the same.
    virtual ~GFont();
    // A new copy made as by the copy constructor; nullptr when memory runs out.
    virtual std::unique_ptr<GFont> Clone() const;

    // A face name longer than the font description holds (31 characters) is cut to fit
    // when the font is realised.
    QString face = QStringLiteral("Verdana");
    platform::ARGB colour = 0xFF000000;
    int size = 30;
    int weight = 400;

    const platform::Font* realisedFont() const { return realisedFont_.get(); }
    const platform::SolidBrush* realisedBrush() const { return realisedBrush_.get(); }

private:
    friend void RealizeFont(platform::Graphics& graphics, GFont& font);
    friend void ReleaseFont(GFont& font);
    std::unique_ptr<platform::Font> realisedFont_;
    std::unique_ptr<platform::SolidBrush> realisedBrush_;
};

// Makes the GFont's brush and font for `graphics` (the font from a description with the
// face, the size as a cell height and the weight, against the context's device context).
// Expects an unrealised GFont. Failures stay in the objects and the context.
void RealizeFont(platform::Graphics& graphics, GFont& font);
// Deletes the realised font and brush, if any; both are null afterwards.
void ReleaseFont(GFont& font);
