/*
 * Fills a registry with the built-in materials, pictures, object templates and sound clips that a
 * configuration can refer to by name. The definitions are plain data: colours, sizes, pitches and
 * the names of generators, with no asset file opened here. Everything goes through AddIfMissing,
 * so a definition registered earlier under the same type and name wins. Both DataManager::Read and
 * ConfigCheck::File call Register before GameDataReader::Load, which receives the filled registry.
 */
#include "data/DefaultAssets.hpp"

#include <string>

namespace Velto::Data {

namespace {

// The lookup is by type as well as name, so a picture and an object template can share one name.
// It has to finish before the move, since it reads the name from the definition that is then given
// away.
template <class T> void AddIfMissing(Engine::AssetRegistry& registry, T definition) {
    if (registry.TryFind<T>(definition.Name).IsNone())
        registry.Add(std::move(definition));
}

// The one size is passed for both dimensions, so these pictures are square.
void AddPicture(Engine::AssetRegistry& registry, const char* name, const char* generator, int size) {
    AddIfMissing(registry, Engine::PictureAsset{name, generator, size, size});
}

// A texture is given as the name of a picture, such as "pattern_linen"; the empty default is used
// for plain colours.
void AddMaterial(Engine::AssetRegistry& registry, const char* name, const char* hex,
                 const char* texture = "") {
    AddIfMissing(registry, Engine::MaterialAsset{name, Engine::Color::FromHex(hex), texture});
}

void AddClip(Engine::AssetRegistry& registry, const char* name, const char* generator, float pitch,
             float length) {
    AddIfMissing(registry, Engine::AudioClipAsset{name, generator, pitch, length});
}

struct PaintMaterial {
    const char* Name;
    const char* Hex;
};

constexpr PaintMaterial PaintMaterials[] = {
    {"paint_red", "#F25F5C"},    {"paint_blue", "#3A86FF"},    {"paint_green", "#3BB273"},
    {"paint_yellow", "#FFD23F"}, {"paint_magenta", "#E056FD"}, {"paint_orange", "#FF9F1C"},
    {"paint_cyan", "#2EC4E6"},   {"paint_white", "#FBFBFB"},
};

// Each animal is an object template and the picture of the same name that the template shows.
constexpr const char* Animals[] = {"animal_cat",     "animal_dog",  "animal_fox",    "animal_owl",
                                   "animal_rabbit",  "animal_bear", "animal_frog",   "animal_fish",
                                   "animal_giraffe", "animal_lion", "animal_turtle", "animal_whale"};

// Upper end of the numbering, itself included: goal_hand_01 to goal_hand_12.
constexpr int GoalHandCount = 12;

} // namespace

void DefaultAssets::Register(Engine::AssetRegistry& registry) {
    for (const PaintMaterial& paint : PaintMaterials)
        AddMaterial(registry, paint.Name, paint.Hex);

    // The canvas is a cream sheet; the patterned ones tint a generated pattern with it.
    AddPicture(registry, "pattern_linen", "pattern_linen", 256);
    AddPicture(registry, "pattern_dots", "pattern_dots", 256);
    AddPicture(registry, "pattern_stripes", "pattern_stripes", 256);
    AddMaterial(registry, "canvas_plain", "#FFF8EC");
    AddMaterial(registry, "canvas_linen", "#FFF8EC", "pattern_linen");
    AddMaterial(registry, "canvas_dots", "#FFF3E0", "pattern_dots");
    AddMaterial(registry, "canvas_stripes", "#FFF8EC", "pattern_stripes");

    // The registered name and the generator differ here: a configuration asks for
    // "icon_multiply_ad", while "icon_ad" selects the generator.
    AddPicture(registry, "icon_multiply_ad", "icon_ad", 128);
    AddPicture(registry, "icon_multiply_free", "icon_free", 128);
    AddPicture(registry, "icon_coin", "icon_coin", 128);
    AddPicture(registry, "icon_gem", "icon_gem", 128);

    // One goal-hand card per level; the generator paints the hand in that level's colours.
    for (int i = 1; i <= GoalHandCount; ++i) {
        // Pads to two digits: 9 gives "goal_hand_09" and 10 gives "goal_hand_10". Configurations
        // must use the padded form to match.
        std::string name = (i < 10 ? "goal_hand_0" : "goal_hand_") + std::to_string(i);
        AddPicture(registry, name.c_str(), "goal_hand", 256);
    }

    for (const char* animal : Animals) {
        AddPicture(registry, animal, "animal", 512);
        // The picture added just above does not make this count as present, because the check
        // looks among object templates.
        AddIfMissing(registry, Engine::ObjectTemplateAsset{animal});
    }

    // Pitches in hertz, lengths in seconds.
    AddClip(registry, "success_chime_1", "chime", 523.25f, 1.2f);
    AddClip(registry, "success_chime_2", "chime", 659.25f, 1.2f);
    AddClip(registry, "success_chime_3", "chime", 783.99f, 1.4f);
    // Numbered variants are separate clips, so one sound type can list several and vary between
    // them.
    AddClip(registry, "snap_horizontal_1", "snap", 880.0f, 0.12f);
    AddClip(registry, "snap_horizontal_2", "snap", 987.77f, 0.12f);
    AddClip(registry, "snap_vertical_1", "snap", 740.0f, 0.12f);
    AddClip(registry, "snap_vertical_2", "snap", 698.46f, 0.12f);
    // The sounds that answer the player: buttons, dips into paint, the like counter, landing coins.
    AddClip(registry, "ui_click", "snap", 900.0f, 0.08f);
    AddClip(registry, "paint_splash", "splash", 0.0f, 0.35f);
    AddClip(registry, "like_tick", "tick", 1900.0f, 0.05f);
    AddClip(registry, "coins_land", "chime", 1567.98f, 0.45f);
}

} // namespace Velto::Data
