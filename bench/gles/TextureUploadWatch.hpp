// Names the textures a frame sends to the GPU, and the paint layers that were painted but never reached
// it, by looking at what the renderer will bind: the texture of every visible mesh's drawn material, of
// every sprite and of every canvas image, against the version each had when last seen.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ref.hpp"

namespace Engine {
class Component;
class PaintableTexture;
class Runtime;
class Texture;
} // namespace Engine

class TextureUploadWatch {
public:
    struct FrameView {
        // Textures new or changed since they were last seen, that the frame draws: "name WxH of object",
        // the object being the first this frame that draws it.
        std::vector<std::string> Uploads;
        // Paint layers of visible objects that changed this frame.
        int PaintedLayers = 0;
    };

    // Call before the frame is rendered.
    FrameView BeforeRender(Engine::Runtime& runtime);
    // Call after the frame is rendered: paint layers that changed this frame and are still waiting for
    // their upload (so the picture does not show them); "object slot n".
    std::vector<std::string> PaintLeftUnshown() const;

private:
    struct Seen {
        Engine::Ref<Engine::Texture> Source;
        uint64_t Version = 0;
    };
    void Look(const Engine::Texture* texture, const Engine::Component& owner, FrameView& view);
    std::vector<Engine::PaintableTexture*> VisiblePaintLayers(Engine::Runtime& runtime) const;

    std::unordered_map<const Engine::Texture*, Seen> _seen;
    std::unordered_map<const Engine::PaintableTexture*, uint64_t> _paintVersions;
    std::vector<const Engine::PaintableTexture*> _paintedThisFrame;
};
