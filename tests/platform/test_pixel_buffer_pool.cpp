// The pool of surface memory: bounded, least recently used out first, the size in use now
// recycled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/pixel_buffer_pool.h"

namespace {

// Resident memory of this process, in bytes.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

// What a gauge does at one size for a few frames: a surface made, drawn (its memory
// touched), handed over, and the one before freed.
void FramesAt(int width, int height) {
    std::unique_ptr<platform::Bitmap> front;
    for (int frame = 0; frame < 3; ++frame) {
        auto back = std::make_unique<platform::Bitmap>(width, height);
        ASSERT_TRUE(back->IsValid());
        front = std::move(back);
    }
}

TEST(PixelBufferPool, ManySizesLeaveNoMemoryBehindAndTheLastSizeIsStillRecycled) {
    FramesAt(64, 64);  // anything the process sets up once, before the measurement
    const std::size_t before = ResidentBytes();
    // Twenty sizes of 4 to 16 MB each: kept for good, they would hold about 400 MB.
    for (int i = 0; i < 20; ++i) FramesAt(1000 + 50 * i, 1000 + 50 * i);
    const std::size_t after = ResidentBytes();
    const std::size_t grown = after > before ? after - before : 0;
    // The pool's bound plus the last size's block (about 15 MB).
    EXPECT_LT(grown, platform::kMaxPooledPixelBytes + std::size_t(24) * 1024 * 1024)
        << "grew by " << grown / 1024 << " KiB";

    // The last size is served from the pool: the block handed back is handed out again.
    const std::size_t lastBytes = std::size_t(1950) * 1950 * 4;
    unsigned char* block = platform::AcquirePixelBuffer(lastBytes);
    ASSERT_NE(block, nullptr);
    platform::ReleasePixelBuffer(block, lastBytes);
    EXPECT_EQ(platform::AcquirePixelBuffer(lastBytes), block);
    platform::ReleasePixelBuffer(block, lastBytes);
}

TEST(PixelBufferPool, LetsGoOfTheLeastRecentlyReleasedFirst) {
    // More blocks than the pool keeps, released oldest first: the newest come back, the
    // oldest do not.
    const std::size_t bytes = 256 * 1024;
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < platform::kMaxPooledBlocks + 2; ++i)
        blocks.push_back(platform::AcquirePixelBuffer(bytes + i * 4096));
    for (std::size_t i = 0; i < blocks.size(); ++i)
        platform::ReleasePixelBuffer(blocks[i], bytes + i * 4096);
    for (std::size_t i = blocks.size(); i-- > 2;) {
        unsigned char* again = platform::AcquirePixelBuffer(bytes + i * 4096);
        EXPECT_EQ(again, blocks[i]) << i;
        platform::ReleasePixelBuffer(again, bytes + i * 4096);
    }
}

}  // namespace
