/*
 * Maps twelve picture names to the functions that draw them; Draw looks a name up in the table,
 * and Names lists the keys of that same table.
 */
#include "art/AnimalPictures.hpp"

#include "art/DrawingTable.hpp"

#include <array>

namespace Velto::Art {

namespace {

constexpr std::array<Drawing, 12> Entries{{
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

// Derived from Entries, so the two lists cannot drift apart; static storage keeps the span that
// Names returns valid.
constexpr auto EntryNames = KeysOf(Entries);

} // namespace

std::optional<DrawnPicture> AnimalPictures::Draw(std::string_view name, int width, int height) {
    return DrawByKey(Entries, name, width, height);
}

std::span<const std::string_view> AnimalPictures::Names() {
    return EntryNames;
}

} // namespace Velto::Art
