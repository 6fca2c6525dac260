/*
 * Runs an endless highlight sweep as a chain of one-shot tweens: Start begins the first, and each
 * completion jumps the highlight back and calls animate again. The chain ends when the highlight
 * is gone or the component is going away.
 */
#include "ui/ShinyButtonEffect.hpp"

#include "platform/CloneMap.hpp"
#include "platform/RandomSource.hpp"
#include "platform/tween/Tweens.hpp"

ShinyButtonEffect::ShinyButtonEffect(Setup setup)
    : _offset(setup.Offset), _speed(setup.Speed), _minDelay(setup.MinDelay), _maxDelay(setup.MaxDelay) {}

// The sweep is left out on purpose: a shared handle would let one copy's OnDestroy kill the
// other's loop.
ShinyButtonEffect::ShinyButtonEffect(const ShinyButtonEffect& other)
    : MonoBehaviour(other), ShinyEffect(other.ShinyEffect), _offset(other._offset), _speed(other._speed),
      _minDelay(other._minDelay), _maxDelay(other._maxDelay) {}

void ShinyButtonEffect::Start() {
    animate();
}

void ShinyButtonEffect::OnDestroy() {
    // The highlight may outlive this component (it is only referenced); its loop must not.
    _sweep.Kill();
}

void ShinyButtonEffect::RemapReferences(const Engine::CloneMap& map) {
    ShinyEffect = map.Remap(ShinyEffect);
}

void ShinyButtonEffect::animate() {
    Engine::Transform* effect = ShinyEffect.Get();
    if (effect == nullptr || IsGoingAway())
        return;
    // The callback holds a reference it can test, not a raw this, because it runs long after this
    // call returns.
    Engine::Ref<ShinyButtonEffect> self(this);
    _sweep = Engine::Tweens::LocalMoveX(*effect, _offset, _speed, false)
                 .SetEase(Engine::Ease::Linear)
                 .SetDelay(Engine::Random::Range(_minDelay, _maxDelay))
                 .OnComplete([self] {
                     ShinyButtonEffect* shine = self.Get();
                     if (shine == nullptr || shine->IsGoingAway())
                         return;
                     // With an offset of 120 the highlight jumps to -120 and waits out the next
                     // pause there.
                     if (Engine::Transform* highlight = shine->ShinyEffect.Get())
                         Engine::Tweens::LocalMoveX(*highlight, -shine->_offset, 0.0f);
                     shine->animate();
                 });
}
