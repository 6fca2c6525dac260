// What the registry knows about each kind of asset: enough for the renderer and the mixer to make the
// real thing (a GPU texture, PCM samples) when they arrive, and a name for everything that refers to it.
#pragma once

#include <string>
#include <string_view>

#include "platform/Math.hpp"
#include "platform/assets/AssetHandle.hpp"

namespace Engine {

struct MaterialAsset {
    static constexpr std::string_view KindName = "material";
    std::string Name;
    Color Tint;
    // Name of a picture drawn with the tint; empty for a plain colour.
    std::string TextureName;
};

struct PictureAsset {
    static constexpr std::string_view KindName = "picture";
    std::string Name;
    // Id of the generator function that draws the picture.
    std::string Generator;
    // Pixels.
    int Width = 0;
    int Height = 0;
};

struct AudioClipAsset {
    static constexpr std::string_view KindName = "audio clip";
    std::string Name;
    // Id of the synthesiser that makes the clip, and the base pitch it plays it at.
    std::string Generator;
    // Hertz.
    float Pitch = 440.0f;
    // Seconds.
    float Length = 0.5f;
};

struct ObjectTemplateAsset {
    static constexpr std::string_view KindName = "object template";
    std::string Name;
};

using MaterialHandle = AssetHandle<MaterialAsset>;
using PictureHandle = AssetHandle<PictureAsset>;
using AudioClipHandle = AssetHandle<AudioClipAsset>;
using ObjectTemplateHandle = AssetHandle<ObjectTemplateAsset>;

} // namespace Engine
