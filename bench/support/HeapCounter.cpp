// Counts every heap allocation of a benchmark program through the global allocation functions.
#include "HeapCounter.hpp"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Per thread: a frame's count is the main thread's own, and a worker's allocations (pictures and sounds
// made behind the game) are neither a frame's nor a race on one shared count.
thread_local unsigned long long heapAllocations = 0;

void* CountedAllocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    ++heapAllocations;
    // malloc may return null for zero bytes, which would be taken below for running out of memory.
    size = size == 0 ? 1 : size;
    // The size for aligned_alloc is rounded up to a multiple of the alignment: 100 bytes at
    // alignment 64 give 163 / 64 * 64 = 128.
    void* block = alignment <= alignof(std::max_align_t)
                      ? std::malloc(size)
                      : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (block != nullptr)
        return block;
    // Ends the program where the standard operator new would throw std::bad_alloc.
    std::fputs("benchmark: out of memory\n", stderr);
    std::abort();
}

} // namespace

void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return CountedAllocate(size, static_cast<std::size_t>(alignment));
}
// free accepts null and blocks from malloc and aligned_alloc alike, so the forms of delete can
// ignore size and alignment.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

unsigned long long PelloBench::HeapAllocations() {
    return heapAllocations;
}
