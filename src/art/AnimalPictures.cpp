#include "art/AnimalPictures.hpp"

#include <array>

namespace Velto::Art {

namespace {

struct AnimalEntry {
    std::string_view Name;
    void (*Draw)(PictureCanvas&);
};

constexpr std::array<AnimalEntry, 12> Entries{{
    {"animal_cat", Animals::Cat},
    {"animal_dog", Animals::Dog},
    {"animal_fox", Animals::Fox},
    {"animal_owl", Animals::Owl},
    {"animal_rabbit", Animals::Rabbit},
    {"animal_bear", Animals::Bear},
    {"animal_frog", Animals::Frog},
    {"animal_fish", Animals::Fish},
    {"animal_giraffe", Animals::Giraffe},
    {"animal_lion", Animals::Lion},
    {"animal_turtle", Animals::Turtle},
    {"animal_whale", Animals::Whale},
}};

constexpr std::array<std::string_view, Entries.size()> EntryNames = [] {
    std::array<std::string_view, Entries.size()> names{};
    for (size_t i = 0; i < Entries.size(); ++i)
        names[i] = Entries[i].Name;
    return names;
}();

} // namespace

std::unique_ptr<Engine::Texture> AnimalPictures::Draw(std::string_view name, int width, int height) {
    for (const AnimalEntry& entry : Entries)
        if (entry.Name == name) {
            PictureCanvas canvas(width, height);
            entry.Draw(canvas);
            return canvas.ToTexture();
        }
    return nullptr;
}

std::span<const std::string_view> AnimalPictures::Names() {
    return EntryNames;
}

} // namespace Velto::Art
