// One paint bucket of step one: holds its colour for the level and gives it to the decals that paint the
// hand when it dips in, and the paint surface's material.
#pragma once

#include <vector>

#include "platform/Math.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Material;
class MeshRenderer;
class PaintDecal;
} // namespace Engine

class PaintBucket : public Engine::MonoBehaviour {
public:
    // Scene data.
    struct Setup {
        Engine::Ref<Engine::MeshRenderer> PaintFill;
        std::vector<Engine::Ref<Engine::PaintDecal>> PaintDecals;
    };

    PaintBucket() = default;
    explicit PaintBucket(Setup setup);

    // Stores the colour, paints every decal with it and gives the paint surface the material as its own
    // copy. A none material leaves the surface's material as it was.
    void SetColor(Engine::Color decalColor, Engine::Material* paintFillMaterial);
    Engine::Color GetActiveColor() const { return _activeColor; }

private:
    Engine::Ref<Engine::MeshRenderer> _paintFill;
    std::vector<Engine::Ref<Engine::PaintDecal>> _paintDecals;
    Engine::Color _activeColor;
};
