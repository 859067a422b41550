#include "platform/drawing/pixel_buffer_pool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// A handful of blocks is enough: a gauge holds at most a back surface, its copy and the
// previous front at once.
constexpr std::size_t kMaxPooledBlocks = 8;

struct PooledBlock {
    unsigned char* data;
    std::size_t bytes;
};

struct Pool {
    std::mutex lock;  // the render threads of several gauges and the UI thread share the pool
    std::vector<PooledBlock> free;
    ~Pool() {
        for (auto& b : free) std::free(b.data);
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

std::size_t RoundedSize(std::size_t bytes) { return (bytes + 63) / 64 * 64; }

}  // namespace

unsigned char* AcquirePixelBuffer(std::size_t bytes) {
    const std::size_t size = RoundedSize(bytes == 0 ? 1 : bytes);
    {
        Pool& pool = ThePool();
        std::lock_guard guard(pool.lock);
        for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
            if (it->bytes == size) {
                unsigned char* data = it->data;
                pool.free.erase(it);
                return data;
            }
        }
    }
    return static_cast<unsigned char*>(std::aligned_alloc(64, size));
}

void ReleasePixelBuffer(unsigned char* block, std::size_t bytes) {
    if (!block) return;
    const std::size_t size = RoundedSize(bytes == 0 ? 1 : bytes);
    Pool& pool = ThePool();
    {
        std::lock_guard guard(pool.lock);
        if (pool.free.size() < kMaxPooledBlocks) {
            pool.free.push_back({block, size});
            return;
        }
    }
    std::free(block);
}

}  // namespace platform
