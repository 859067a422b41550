#include <array>

#include "platform/drawing/graphics_status.h"

namespace platform {
namespace {

// Per thread, so that a test that makes creations fail cannot reach a render thread of
// another test running beside it.
thread_local std::array<int, int(ObjectKind::Count)> pendingFailures{};

}  // namespace

void FailNextCreations(ObjectKind kind, int count) { pendingFailures[int(kind)] = count; }

bool TakeCreationFailure(ObjectKind kind) {
    int& pending = pendingFailures[int(kind)];
    if (pending <= 0) return false;
    --pending;
    return true;
}

}  // namespace platform
