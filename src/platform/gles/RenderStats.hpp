// What one rendered frame cost the GPU driver: draw calls issued and texture images sent.
#pragma once

namespace Engine {

struct RenderStats {
    int DrawCalls = 0;
    // Whole-image uploads of textures that were new or changed since their last upload.
    int TextureUploads = 0;
};

} // namespace Engine
