// Recycles the memory under surfaces. A frame allocates and frees a surface of the same
// size every 30 ms; handing the block back to the kernel and faulting it in again each
// time costs more than drawing the frame. Surfaces stay new and blank: the pool hands out
// memory, never pixels.
#pragma once

#include <cstddef>

namespace platform {

// A block of at least `bytes` bytes, 64-byte aligned, or nullptr when memory runs out.
// Not cleared.
unsigned char* AcquirePixelBuffer(std::size_t bytes);
// Gives a block from AcquirePixelBuffer back; it may be kept for the next acquire of the
// same size. Thread-safe.
void ReleasePixelBuffer(unsigned char* block, std::size_t bytes);

}  // namespace platform
