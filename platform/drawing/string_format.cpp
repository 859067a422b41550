/*
 * Keeps two alignments behind a validity flag: a format whose copy failed refuses both setters,
 * and refusals are noted through Record.
 */
#include "platform/drawing/string_format.h"

namespace platform {

const StringFormat& StringFormat::GenericTypographic() {
    static const StringFormat generic;
    return generic;
}

StringFormat::StringFormat() : valid_(true) {}

StringFormat::StringFormat(const StringFormat& other) : StatusKeeper() {
    // Returning early leaves valid_ false and both alignments Near; an invalid source gives
    // InvalidParameter even if a creation failure was taken too.
    if (TakeCreationFailure(ObjectKind::StringFormat) || !other.valid_) {
        Record(other.valid_ ? Status::OutOfMemory : Status::InvalidParameter);
        return;
    }
    align_ = other.align_;
    lineAlign_ = other.lineAlign_;
    valid_ = true;
}

namespace {
// Catches integers cast to the enum that match no enumerator.
bool IsAlignment(StringAlignment a) {
    return a == StringAlignment::Near || a == StringAlignment::Center || a == StringAlignment::Far;
}
}  // namespace

Status StringFormat::SetAlignment(StringAlignment align) {
    if (!valid_ || !IsAlignment(align)) return Record(Status::InvalidParameter);
    align_ = align;
    return Status::Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align) {
    if (!valid_ || !IsAlignment(align)) return Record(Status::InvalidParameter);
    lineAlign_ = align;
    return Status::Ok;
}

}  // namespace platform
