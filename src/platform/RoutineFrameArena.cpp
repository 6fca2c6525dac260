#include "platform/RoutineFrameArena.hpp"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace Engine {
namespace {

constexpr size_t Granule = 64;
constexpr size_t ClassCount = 16; // frames up to 1 KiB are pooled; larger ones use the heap
constexpr size_t BlockSize = 64 * 1024;

struct FreeNode {
    FreeNode* Next;
};

struct ArenaState {
    std::array<FreeNode*, ClassCount> Free{};
    std::vector<std::unique_ptr<std::byte[]>> Blocks;
    size_t Used = BlockSize;
};

// Routines run on the main thread only; the state lives for the whole process so a frame released
// during static destruction still has somewhere to go.
ArenaState& State() {
    static ArenaState* state = new ArenaState();
    return *state;
}

// Under the address sanitizer every frame comes from the heap, so a routine that touches a destroyed
// frame is reported instead of reading a reused slot.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

size_t ClassOf(size_t size) {
    return Pooled ? (size + Granule - 1) / Granule - 1 : ClassCount;
}

} // namespace

void* RoutineFrameArena::Allocate(size_t size) {
    size_t sizeClass = ClassOf(size);
    if (sizeClass >= ClassCount)
        return ::operator new(size);
    ArenaState& state = State();
    if (FreeNode* node = state.Free[sizeClass]) {
        state.Free[sizeClass] = node->Next;
        return node;
    }
    size_t bytes = (sizeClass + 1) * Granule;
    if (state.Used + bytes > BlockSize) {
        state.Blocks.push_back(std::make_unique<std::byte[]>(BlockSize));
        state.Used = 0;
    }
    void* frame = state.Blocks.back().get() + state.Used;
    state.Used += bytes;
    return frame;
}

void RoutineFrameArena::Release(void* frame, size_t size) {
    size_t sizeClass = ClassOf(size);
    if (sizeClass >= ClassCount) {
        ::operator delete(frame);
        return;
    }
    ArenaState& state = State();
    auto* node = static_cast<FreeNode*>(frame);
    node->Next = state.Free[sizeClass];
    state.Free[sizeClass] = node;
}

} // namespace Engine
