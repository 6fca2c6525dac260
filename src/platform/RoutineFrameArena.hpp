// Storage for routine coroutine frames: size classes carved from large blocks and reused, so starting a
// routine rarely touches the heap and the frames of many routines sit close together in memory.
#pragma once

#include <cstddef>

namespace Engine {

class RoutineFrameArena {
public:
    static void* Allocate(size_t size);
    static void Release(void* frame, size_t size);
};

} // namespace Engine
