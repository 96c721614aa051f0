#include "lock/SecureMemory.h"

#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <openssl/crypto.h>
#include <vector>

namespace SecureMemory {

namespace {

std::atomic<bool> wiping{false};

// The byte freed blocks are filled with; new blocks get its complement until written.
constexpr int freedFill = 0x5a;

} // namespace

void wipe(QString& text)
{
    // data() of a string another owner shares would make a copy to wipe, not wipe the text.
    if (text.isDetached() && text.capacity() > 0)
        OPENSSL_cleanse(text.data(), size_t(text.capacity()) * sizeof(QChar));
    text = QString();
}

void wipe(QByteArray& bytes)
{
    if (bytes.isDetached() && bytes.capacity() > 0)
        OPENSSL_cleanse(bytes.data(), size_t(bytes.capacity()));
    bytes = QByteArray();
}

void wipeFreedMemory()
{
    if (wiping.exchange(true))
        return;
    mallopt(M_PERTURB, freedFill);
}

bool wipesFreedMemory()
{
    return wiping.load();
}

void clearThreadCache()
{
    // glibc's per-thread cache: blocks up to 1032 bytes in steps of 16, at most 7 of each
    // (glibc.malloc.tcache_count); taking more than it holds empties it.
    constexpr size_t largest = 1032;
    constexpr size_t step = 16;
    constexpr int perSize = 16;
    std::vector<void*> blocks;
    blocks.reserve((largest / step + 1) * perSize);
    for (size_t size = step; size <= largest; size += step) {
        for (int i = 0; i < perSize; ++i) {
            void* block = std::malloc(size - 8);
            if (!block)
                continue;
            OPENSSL_cleanse(block, size - 8);
            blocks.push_back(block);
        }
    }
    for (void* block : blocks)
        std::free(block);
}

void clearThreadCaches(QThreadPool& pool)
{
    // Each task holds its thread until all have cleared theirs, so that no two run on one.
    struct Meeting {
        QSemaphore arrived;
        QSemaphore leave;
    };
    const auto meeting = std::make_shared<Meeting>();
    const int threads = pool.maxThreadCount();
    for (int i = 0; i < threads; ++i) {
        pool.start([meeting] {
            clearThreadCache();
            meeting->arrived.release();
            meeting->leave.acquire();
        });
    }
    // A thread busy with long work clears its cache when that is done.
    constexpr int waitMs = 2000;
    meeting->arrived.tryAcquire(threads, waitMs);
    meeting->leave.release(threads);
}

} // namespace SecureMemory
