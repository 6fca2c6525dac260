// The animal pictures revealed around the hand print: each draws a different animal whose face or body is
// the print in the middle (see HandLayout), leaving the print's area clear apart from eyes and snout.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "art/PictureCanvas.hpp"

namespace Velto::Art {

class AnimalPictures {
public:
    // The animal of a picture name ("animal_cat", ...); none when no animal of that name exists.
    static std::optional<DrawnPicture> Draw(std::string_view name, int width, int height);
    // Every animal name there is a drawing for.
    static std::span<const std::string_view> Names();
};

// One function per animal, in the files that hold the drawings.
namespace Animals {
void Cat(PictureCanvas& canvas);
void Dog(PictureCanvas& canvas);
void Fox(PictureCanvas& canvas);
void Bear(PictureCanvas& canvas);
void Lion(PictureCanvas& canvas);
void Rabbit(PictureCanvas& canvas);
void Owl(PictureCanvas& canvas);
void Frog(PictureCanvas& canvas);
void Fish(PictureCanvas& canvas);
void Whale(PictureCanvas& canvas);
void Turtle(PictureCanvas& canvas);
void Giraffe(PictureCanvas& canvas);
} // namespace Animals

} // namespace Velto::Art
