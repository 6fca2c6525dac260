// Marks an object as casting a soft round shadow on the ground below it (the hand, each bucket); the
// renderer draws a blurred dark disc that shrinks and fades as the object rises.
#pragma once

#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"

namespace Engine {

class BlobShadow : public Behaviour {
public:
    BlobShadow() = default;
    BlobShadow(const BlobShadow& other) = default;
    PELLO_CLONEABLE(BlobShadow)

    // Where the shadow lies: below the object on the ground plane, and how big and dark it is there.
    Vector3 GroundPoint() const;
    // Radius in world units after the height falloff.
    float EffectiveRadius() const;
    float EffectiveOpacity() const;

    void OnEnable() override;
    void OnDisable() override;

    // World units, at ground contact.
    float Radius = 0.6f;
    // 0..1, at ground contact.
    float Opacity = 0.45f;
    // World height of the surface the shadow falls on.
    float GroundHeight = 0.0f;
    // Horizontal offset in world units, so the shadow sits away from the light (down and to the right).
    Vector2 Offset{0.15f, -0.15f};
    // World units of height over which the shadow fades to nothing.
    float FadeHeight = 4.0f;
};

// Every shadow caster that is enabled, for the renderer.
class BlobShadowList final : public RuntimeService {
public:
    explicit BlobShadowList(Runtime&) {}
    void Add(BlobShadow& shadow) { _shadows.Add(shadow); }
    void Remove(BlobShadow& shadow) { _shadows.Remove(shadow); }
    std::vector<BlobShadow*> GetShadows() const { return _shadows.Live(); }

private:
    RefList<BlobShadow> _shadows;
};

} // namespace Engine
