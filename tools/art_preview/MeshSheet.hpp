// A small CPU rasteriser for the preview: draws meshes lit by the game's warm key light from the upper
// left, with a depth buffer, onto a texture.
#pragma once

#include "platform/Math.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"

namespace ArtPreview {

class MeshSheet {
public:
    MeshSheet(int width, int height, Engine::Color top, Engine::Color bottom);
    // The view: a camera at `eye` looking at `target`, vertical field of view in degrees.
    void LookAt(Engine::Vector3 eye, Engine::Vector3 target, float fieldOfView);
    // Draws a mesh placed by `model`, tinted by `color` and, when given, textured by its uvs. Unlit
    // meshes (the sky) show their colour as it is.
    void Draw(const Engine::Mesh& mesh, const Engine::Matrix4& model, Engine::Color color,
              const Engine::Texture* texture = nullptr, bool unlit = false);
    const Engine::Texture& Image() const { return _image; }

private:
    Engine::Texture _image;
    std::vector<float> _depth;
    Engine::Matrix4 _viewProjection{1.0f};
};

} // namespace ArtPreview
