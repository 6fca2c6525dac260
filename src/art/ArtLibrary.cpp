/*
 * Registers a built-in set of pictures and materials, and turns registry entries into pixels or
 * textures. Render picks the drawing code by the entry's generator and reports a miss as an empty
 * optional; ToTexture makes a texture of that result or logs the miss. Draw chains the two, and
 * its by-name form looks the entry up first. No state is kept between calls, so the two steps can
 * also be run apart.
 */
#include "art/ArtLibrary.hpp"

#include <string>

#include "art/AnimalPictures.hpp"
#include "art/GoalHandPicture.hpp"
#include "art/IconPictures.hpp"
#include "art/Palette.hpp"
#include "art/PatternPictures.hpp"
#include "platform/Log.hpp"

namespace Velto::Art {

namespace {

// The lookup goes by type as well as name, so a picture and a material may share a name, as
// "sky_env01" does in the two tables below.
template <class T> void AddIfMissing(Engine::AssetRegistry& registry, T definition) {
    if (registry.TryFind<T>(definition.Name).IsNone())
        registry.Add(std::move(definition));
}

struct OwnPicture {
    const char* Name;
    const char* Generator;
    int Size;
};

// The three skies share one generator and differ only by name, which is why Render hands
// PatternPictures both strings.
constexpr OwnPicture OwnPictures[] = {
    {"icon_like", "icon_like", 128},           {"icon_retry", "icon_retry", 128},
    {"icon_wardrobe", "icon_wardrobe", 128},   {"icon_arrow", "icon_arrow", 128},
    {"hint_drag_hand", "hint_drag_hand", 256}, {"confetti_piece", "confetti_piece", 32},
    {"sky_env01", "sky_gradient", 64},         {"sky_env02", "sky_gradient", 64},
    {"sky_env03", "sky_gradient", 64},         {"paint_surface", "paint_surface", 128},
    {"icon_tick", "icon_tick", 128},           {"icon_hat", "icon_hat", 128},
    {"icon_watch", "icon_watch", 128},         {"icon_shoes", "icon_shoes", 128},
    {"icon_gear", "icon_gear", 128},           {"icon_pause", "icon_pause", 128},
    {"toggle_off", "toggle_off", 128},         {"toggle_on", "toggle_on", 128},
};

struct OwnMaterial {
    const char* Name;
    const char* Hex;
    const char* Texture;
};

// A texture given here is the name of an entry in OwnPictures, so renaming a picture there means
// changing it here too.
constexpr OwnMaterial OwnMaterials[] = {
    {"hand_skin", "#F6C9A8", ""},          {"table_wood", "#E8B98A", ""},
    {"table_rim", "#F3D3B0", ""},          {"canvas_frame", "#E8B98A", ""},
    {"bucket_tub", "#FFFFFF", ""},         {"paint_shade", "#FFFFFF", "paint_surface"},
    {"sky_env01", "#FFFFFF", "sky_env01"}, {"sky_env02", "#FFFFFF", "sky_env02"},
    {"sky_env03", "#FFFFFF", "sky_env03"},
};

} // namespace

void ArtLibrary::RegisterAll(Engine::AssetRegistry& registry) {
    for (const OwnPicture& picture : OwnPictures)
        AddIfMissing(registry,
                     Engine::PictureAsset{picture.Name, picture.Generator, picture.Size, picture.Size});
    for (const OwnMaterial& material : OwnMaterials)
        AddIfMissing(registry, Engine::MaterialAsset{material.Name, Engine::Color::FromHex(material.Hex),
                                                     material.Texture});
}

std::optional<DrawnPicture> ArtLibrary::Render(const Engine::PictureAsset& picture,
                                               std::span<const Engine::Color> levelColors) {
    // All animals share this one generator, so the entry's name chooses the drawing; icons are
    // chosen by the generator instead.
    if (picture.Generator == "animal")
        return AnimalPictures::Draw(picture.Name, picture.Width, picture.Height);
    if (picture.Generator == "goal_hand")
        return GoalHandPicture::Draw(levelColors, picture.Width, picture.Height);
    // A miss here is not final: it falls through to the patterns, whose answer, drawn or empty, is
    // returned as it is.
    if (std::optional<DrawnPicture> icon =
            IconPictures::Draw(picture.Generator, picture.Width, picture.Height))
        return icon;
    return PatternPictures::Draw(picture.Generator, picture.Name, picture.Width, picture.Height);
}

std::unique_ptr<Engine::Texture> ArtLibrary::ToTexture(const Engine::PictureAsset& picture,
                                                       std::optional<DrawnPicture> drawn) {
    if (drawn)
        return drawn->TakeTexture();
    Engine::Log::Error("[ART] The picture \"" + picture.Name + "\" names the generator \"" +
                       picture.Generator + "\", which does not draw it.");
    return nullptr;
}

std::unique_ptr<Engine::Texture> ArtLibrary::Draw(const Engine::PictureAsset& picture,
                                                  std::span<const Engine::Color> levelColors) {
    return ToTexture(picture, Render(picture, levelColors));
}

std::unique_ptr<Engine::Texture> ArtLibrary::Draw(const Engine::AssetRegistry& registry,
                                                  std::string_view name,
                                                  std::span<const Engine::Color> levelColors) {
    const Engine::PictureAsset* picture = registry.Get(registry.Find<Engine::PictureAsset>(name));
    // A null entry ends here, before the other overload would dereference it.
    return picture != nullptr ? Draw(*picture, levelColors) : nullptr;
}

} // namespace Velto::Art
