// Binds every picture name of the asset registry to the code that draws it, and adds the pictures and
// materials that only the art needs (interface icons, hint hand, confetti, skies, table and mascot
// materials). Drawing is deterministic: the same entry gives the same pixels on every run.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "art/DrawnPicture.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Texture.hpp"

namespace Velto::Art {

class ArtLibrary {
public:
    // Adds the art's own entries under names not taken yet (an entry registered first is kept).
    static void RegisterAll(Engine::AssetRegistry& registry);

    // The picture of a registry entry at its size. `levelColors` are the paint colours a goal-hand card
    // shows; other generators ignore them. nullptr, with an error line naming the picture and its
    // generator, when no generator of that id exists or the name is not one it draws.
    static std::unique_ptr<Engine::Texture> Draw(const Engine::PictureAsset& picture,
                                                 std::span<const Engine::Color> levelColors = {});
    // The pixels alone, safe on any thread: nothing is logged, and none comes back where Draw would
    // report the picture.
    static std::optional<DrawnPicture> Render(const Engine::PictureAsset& picture,
                                              std::span<const Engine::Color> levelColors = {});
    // What Render gave, as Draw hands it out: a texture, or nullptr with Draw's error line.
    static std::unique_ptr<Engine::Texture> ToTexture(const Engine::PictureAsset& picture,
                                                      std::optional<DrawnPicture> drawn);
    // The same for a name in the registry; nullptr with an error line when there is none.
    static std::unique_ptr<Engine::Texture> Draw(const Engine::AssetRegistry& registry, std::string_view name,
                                                 std::span<const Engine::Color> levelColors = {});
};

} // namespace Velto::Art
