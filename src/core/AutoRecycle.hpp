// Returns its own scene object to the game pool after a delay in scaled game time.
#pragma once

#include "core/IPoolRecycle.hpp"
#include "platform/Component.hpp"
#include "platform/MonoBehaviour.hpp"

namespace Velto::Pool {

class AutoRecycle : public Engine::MonoBehaviour, public IPoolRecycle {
public:
    explicit AutoRecycle(float delay = 0) : _delay(delay) {}
    PELLO_CLONEABLE(AutoRecycle)

    // Recycles after the delay set in the scene.
    void Recycle();
    void Recycle(float delay) override;

private:
    Engine::Routine FreeAfter(float delay);

    // Seconds of scaled game time. Scene data.
    float _delay;
};

} // namespace Velto::Pool
