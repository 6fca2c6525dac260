// Something that can send its own scene object back to the game pool after a delay.
#pragma once

namespace Velto::Pool {

class IPoolRecycle {
public:
    virtual ~IPoolRecycle() = default;
    // Delay in seconds of scaled game time; 0 or less frees at once.
    virtual void Recycle(float delay) = 0;
};

} // namespace Velto::Pool
