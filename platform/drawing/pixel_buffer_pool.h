// Recycles the memory under surfaces. A frame allocates and frees a surface of the same
// size every 30 ms; handing the block back to the kernel and faulting it in again each
// time costs more than drawing the frame. Surfaces stay new and blank: the pool hands out
// memory, never pixels.
//
// The pool is bounded: it keeps at most kMaxPooledPixelBytes and kMaxPooledBlocks of free
// blocks, lets go of the least recently released first, and always keeps the block
// released last, so the size in use now is recycled even when it alone exceeds the bound.
// Blocks it lets go of are returned to the kernel: a gauge resized through many sizes
// does not keep the memory of the old ones.
#pragma once

#include <cstddef>

namespace platform {

inline constexpr std::size_t kMaxPooledPixelBytes = 16u * 1024 * 1024;
inline constexpr std::size_t kMaxPooledBlocks = 8;

// A block of at least `bytes` bytes, 64-byte aligned, or nullptr when memory runs out.
// Not cleared.
unsigned char* AcquirePixelBuffer(std::size_t bytes);
// Gives a block from AcquirePixelBuffer back; it may be kept for the next acquire of the
// same size. Thread-safe.
void ReleasePixelBuffer(unsigned char* block, std::size_t bytes);

}  // namespace platform
