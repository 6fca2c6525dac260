// How a surface is drawn: a tint colour and a main texture. Assets are shared; a renderer that changes
// its look works on its own copy (see Renderer::GetMaterial).
#pragma once

#include <string>

#include "platform/Math.hpp"
#include "platform/Object.hpp"
#include "platform/Ref.hpp"
#include "platform/render/Texture.hpp"

namespace Engine {

class Material : public Object {
public:
    explicit Material(std::string name, Color color = {}, Texture* mainTexture = nullptr);
    // A copy shares the texture; its name gets the " (Instance)" suffix once, as per-renderer copies do.
    Material(const Material& other);

    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // Absent when none was set or the texture has gone.
    Texture* GetMainTexture() const { return _mainTexture.Get(); }
    void SetMainTexture(Texture* texture) { _mainTexture = Ref<Texture>(texture); }

private:
    Color _color;
    Ref<Texture> _mainTexture;
};

} // namespace Engine
