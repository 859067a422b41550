// Status codes of the drawing layer. Every drawing object remembers the status of its
// last failing call; a successful call leaves it unchanged. Callers may ignore it: a
// failed call leaves only its own element missing.
#pragma once

namespace platform {

enum class Status : int {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    WrongState = 8,
    FontFamilyNotFound = 14,
    ValueOverflow = 11,
};

// Keeps the last failing status of one object.
class StatusKeeper {
public:
    Status LastStatus() const { return last_; }
    // Records a failure; Ok is ignored so the last failure stays visible.
    Status Record(Status s) const {
        if (s != Status::Ok) last_ = s;
        return s;
    }

private:
    mutable Status last_ = Status::Ok;
};

// Kinds of drawing objects whose creation tests can make fail, to show that a frame goes on
// without them.
enum class ObjectKind : int { Bitmap, Graphics, Brush, Pen, Font, StringFormat, Matrix, Count };

// Test seam: the next `count` creations of `kind` on the calling thread fail as if memory
// had run out. Thread-local, so a test affects only the thread it runs on.
void FailNextCreations(ObjectKind kind, int count);
// Consumes one pending failure of `kind` on this thread; true when the creation must fail.
bool TakeCreationFailure(ObjectKind kind);

}  // namespace platform
