// Text layout settings: where a text's box (advance width by line height) sits within its
// layout rectangle. With a rectangle of zero size the alignments act about its corner
// point: Near puts the box's left (or top) on the point, Center centres it, Far puts its
// right (or bottom) on it.
#pragma once

#include "platform/drawing/graphics_status.h"
#include "platform/drawing/graphics_types.h"

namespace platform {

class StringFormat : public StatusKeeper {
public:
    // The generic typographic format: no extra space around the text, no clipping,
    // Near/Near alignment.
    static const StringFormat& GenericTypographic();

    StringFormat();
    // A clone of another format (fails like any creation, leaving an invalid format).
    StringFormat(const StringFormat& other);
    StringFormat& operator=(const StringFormat&) = delete;

    bool IsValid() const { return valid_; }
    Status SetAlignment(StringAlignment align);
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetAlignment() const { return align_; }
    StringAlignment GetLineAlignment() const { return lineAlign_; }

private:
    StringAlignment align_ = StringAlignment::Near;
    StringAlignment lineAlign_ = StringAlignment::Near;
    bool valid_ = false;
};

}  // namespace platform
