#include "platform/drawing/pixel_buffer_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// Large blocks come straight from the kernel and go straight back to it when they leave
// the pool, so that memory the pool lets go of leaves the process (the C library would
// keep freed blocks of this size in its heap for good).
constexpr std::size_t kMappedFrom = 64 * 1024;

struct PooledBlock {
    unsigned char* data;
    std::size_t bytes;
    std::uint64_t released;  // when it came back: a stamp that grows with every release
};

unsigned char* NewBlock(std::size_t bytes) {
    if (bytes >= kMappedFrom) {
        void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return data == MAP_FAILED ? nullptr : static_cast<unsigned char*>(data);
    }
    return static_cast<unsigned char*>(std::aligned_alloc(64, bytes));
}

void FreeBlock(unsigned char* data, std::size_t bytes) {
    if (bytes >= kMappedFrom)
        munmap(data, bytes);
    else
        std::free(data);
}

struct Pool {
    std::mutex lock;  // the render threads of several gauges and the UI thread share the pool
    std::vector<PooledBlock> free;  // oldest release first
    std::size_t freeBytes = 0;
    std::uint64_t releases = 0;
    ~Pool() {
        for (auto& b : free) FreeBlock(b.data, b.bytes);
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// Mapped blocks are whole pages; small ones whole cache lines.
std::size_t RoundedSize(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    const std::size_t unit = bytes >= kMappedFrom ? 4096 : 64;
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

unsigned char* AcquirePixelBuffer(std::size_t bytes) {
    const std::size_t size = RoundedSize(bytes);
    {
        Pool& pool = ThePool();
        std::lock_guard guard(pool.lock);
        // The most recently released block of the size: the one most likely still cached.
        for (auto it = pool.free.rbegin(); it != pool.free.rend(); ++it) {
            if (it->bytes == size) {
                unsigned char* data = it->data;
                pool.freeBytes -= it->bytes;
                pool.free.erase(std::next(it).base());
                return data;
            }
        }
    }
    return NewBlock(size);
}

void ReleasePixelBuffer(unsigned char* block, std::size_t bytes) {
    if (!block) return;
    const std::size_t size = RoundedSize(bytes);
    std::vector<PooledBlock> evicted;
    {
        Pool& pool = ThePool();
        std::lock_guard guard(pool.lock);
        pool.free.push_back({block, size, ++pool.releases});
        pool.freeBytes += size;
        // Least recently released first, until the pool is within its bounds; the block
        // just released stays, so the size in use now keeps being recycled however large.
        std::size_t drop = 0;
        while (drop + 1 < pool.free.size() &&
               (pool.freeBytes > kMaxPooledPixelBytes || pool.free.size() - drop > kMaxPooledBlocks)) {
            pool.freeBytes -= pool.free[drop].bytes;
            evicted.push_back(pool.free[drop]);
            ++drop;
        }
        pool.free.erase(pool.free.begin(), pool.free.begin() + std::ptrdiff_t(drop));
    }
    // Given back outside the lock: unmapping is a system call.
    for (auto& b : evicted) FreeBlock(b.data, b.bytes);
}

}  // namespace platform
