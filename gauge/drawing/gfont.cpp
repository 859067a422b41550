#include "gauge/drawing/gfont.h"

#include <new>

GFont::GFont(const GFont& other)
    : face(other.face), colour(other.colour), size(other.size), weight(other.weight) {}

GFont::~GFont() = default;

std::unique_ptr<GFont> GFont::Clone() const {
    return std::unique_ptr<GFont>(new (std::nothrow) GFont(*this));
}

void RealizeFont(platform::Graphics& graphics, GFont& font) {
    font.realisedBrush_ = std::make_unique<platform::SolidBrush>(font.colour);
    platform::DeviceContext* dc = graphics.GetHDC();
    platform::LogFont description;
    description.SetFaceName(font.face);
    description.height = font.size;
    description.weight = font.weight;
    font.realisedFont_ = std::make_unique<platform::Font>(dc, description);
    graphics.ReleaseHDC(dc);
}

void ReleaseFont(GFont& font) {
    font.realisedFont_.reset();
    font.realisedBrush_.reset();
}
