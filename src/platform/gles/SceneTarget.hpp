// The offscreen picture the world is drawn into when it cannot go straight to the frontend's target:
// multisampled (then resolved by a blit), or single-sampled for a post effect or a target without depth.
#pragma once

#include "platform/gles/GlesApi.hpp"

namespace Engine {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Keeps the buffers when size, sample count and format are unchanged.
    void Ensure(int width, int height, int samples, bool alpha);
    void Release();

    // Colour and depth to draw the world into.
    GLuint Framebuffer() const { return _framebuffer; }
    // The picture as a texture a post effect reads; resolves a multisampled picture into it first.
    GLuint ResolvedTexture();
    // Copies (and resolves) the picture into another framebuffer of the same size (a multisampled copy
    // needs the same colour format on both sides, or the driver refuses it).
    void CopyTo(GLuint target);

private:
    GLuint _framebuffer = 0, _color = 0, _depth = 0;
    GLuint _resolveFramebuffer = 0, _texture = 0;
    int _width = 0, _height = 0, _samples = -1;
    bool _alpha = true;
};

} // namespace Engine
