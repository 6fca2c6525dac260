/*
 * Draws the registered pictures in code and checks the pixels, the error logs and the registry
 * entries behind them. Most tests start from a registry filled by FullRegistry, then draw through
 * ArtLibrary either from a PictureAsset or by name. The checks look at properties such as
 * coverage, distinctness and colours present rather than at stored reference images, so artwork
 * can be adjusted without replacing expected files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "art/ArtLibrary.hpp"
#include "art/GoalHandPicture.hpp"
#include "art/Palette.hpp"
#include "data/DefaultAssets.hpp"
#include "platform/Log.hpp"

namespace {

using Engine::Color;
using Engine::PictureAsset;
using Engine::Texture;
using Velto::Art::ArtLibrary;

// The default assets go in first because RegisterAll keeps entries that already exist; swapping
// the calls could change which entry wins.
Engine::AssetRegistry FullRegistry() {
    Engine::AssetRegistry registry;
    Velto::Data::DefaultAssets::Register(registry);
    ArtLibrary::RegisterAll(registry);
    return registry;
}

// Handles are built straight from the indices 0 to Count - 1. The assets are copied, so the result
// does not depend on the registry staying alive.
std::vector<PictureAsset> Pictures(const Engine::AssetRegistry& registry) {
    std::vector<PictureAsset> pictures;
    for (size_t i = 0; i < registry.Count<PictureAsset>(); ++i)
        pictures.push_back(*registry.Get(Engine::PictureHandle(static_cast<uint32_t>(i))));
    return pictures;
}

// Pictures that cover a whole surface (canvas patterns, skies, paint shading) are opaque everywhere.
bool IsFullBleed(const PictureAsset& picture) {
    // rfind with position 0 can only match at the start, which makes it a prefix test.
    return picture.Generator.rfind("pattern_", 0) == 0 || picture.Generator == "sky_gradient" ||
           picture.Generator == "paint_surface";
}

// Only fully opaque pixels count, so blended, half-transparent edges can neither supply a wanted
// colour nor trip a check for an absent one. One matching pixel is enough.
bool HasColor(const std::vector<Engine::Rgba8>& pixels, const Color& wanted, float tolerance) {
    for (const Engine::Rgba8& pixel : pixels) {
        const Color c = pixel.ToColor();
        if (pixel.A == 255 && std::abs(c.R - wanted.R) < tolerance && std::abs(c.G - wanted.G) < tolerance &&
            std::abs(c.B - wanted.B) < tolerance)
            return true;
    }
    return false;
}

TEST(ArtLibraryTest, EveryRegisteredPictureIsDrawnAtItsSizeWithShapeAndBackground) {
    const Engine::AssetRegistry registry = FullRegistry();
    const std::vector<PictureAsset> pictures = Pictures(registry);
    // Guards the loop below, which would pass without checking anything if the registry were
    // empty.
    ASSERT_GE(pictures.size(), 40u);
    const Color levelColors[] = {Velto::Art::Palette::Paints[0], Velto::Art::Palette::Paints[1]};
    // Each animal's pixels as bytes; strings rather than byte vectors, whose compare GCC 12's optimiser
    // (12.2 here) takes for a read of unbounded length.
    std::set<std::string> distinctAnimals;
    for (const PictureAsset& picture : pictures) {
        SCOPED_TRACE(picture.Name);
        const auto texture = ArtLibrary::Draw(picture, levelColors);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), picture.Width);
        EXPECT_EQ(texture->GetHeight(), picture.Height);
        size_t opaque = 0;
        size_t clear = 0;
        for (const Engine::Rgba8& pixel : texture->Pixels()) {
            opaque += pixel.A == 255;
            clear += pixel.A == 0;
        }
        if (IsFullBleed(picture)) {
            EXPECT_EQ(opaque, texture->Pixels().size());
        } else {
            // A real shape, not a speck, with room around it.
            EXPECT_GT(opaque, texture->Pixels().size() / 20);
            // Both limits are shares of the pixel count: a 64x64 picture has 4096 pixels, so it
            // needs more than 204 opaque and more than 409 fully clear ones. Half-transparent
            // pixels count towards neither.
            EXPECT_GT(clear, texture->Pixels().size() / 10);
        }
        if (picture.Generator == "animal") {
            std::string bytes;
            for (const Engine::Rgba8& pixel : texture->Pixels())
                for (uint8_t channel : {pixel.R, pixel.G, pixel.B, pixel.A})
                    bytes += static_cast<char>(channel);
            // Identical drawings collapse into one set entry, so two animals that look the same
            // make the final count fall short.
            distinctAnimals.insert(std::move(bytes));
            // The print's palm in the middle stays mostly see-through for the print to show.
            int seeThrough = 0;
            // The window is given in percent so it fits any picture size. At 256x256 it covers
            // rows 71 to 91 and columns 102 to 152.
            for (int y = picture.Height * 28 / 100; y < picture.Height * 36 / 100; ++y)
                for (int x = picture.Width * 40 / 100; x < picture.Width * 60 / 100; ++x)
                    seeThrough += texture->GetPixel(x, y).A < 128;
            // At least about a third of the window must be see-through: for 256x256 that is more
            // than 20 * 51 / 3 = 340 pixels.
            EXPECT_GT(seeThrough, (picture.Height * 8 / 100) * (picture.Width * 20 / 100) / 3);
        }
    }
    // Adding or removing an animal changes this number too, not only a duplicate drawing.
    EXPECT_EQ(distinctAnimals.size(), 12u);
}

TEST(ArtLibraryTest, DrawingIsDeterministic) {
    const Engine::AssetRegistry registry = FullRegistry();
    const Color levelColors[] = {Velto::Art::Palette::Paints[3], Velto::Art::Palette::Paints[4]};
    // A sample across the kinds of picture. State carried from one draw to the next, such as a
    // random generator that is not reseeded, would make the second result differ.
    for (const char* name : {"animal_lion", "animal_turtle", "goal_hand_03", "icon_coin", "pattern_linen",
                             "hint_drag_hand", "sky_env02"}) {
        SCOPED_TRACE(name);
        const auto first = ArtLibrary::Draw(registry, name, levelColors);
        const auto second = ArtLibrary::Draw(registry, name, levelColors);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Comparing inside EXPECT_TRUE keeps a failure short, as EXPECT_EQ would print the
        // contents of both pixel containers.
        EXPECT_TRUE(first->Pixels() == second->Pixels());
    }
}

TEST(ArtLibraryTest, GoalHandShowsExactlyTheLevelsColours) {
    const auto& paints = Velto::Art::Palette::Paints;
    struct Case {
        std::vector<Color> Colors;
        std::vector<Color> Absent;
    };
    // The lists hold two, three, five and no colours. Absent names paints outside the level, so a
    // card that showed a fixed set of paints would fail even if it included the right ones.
    const Case cases[] = {
        {{paints[0], paints[3]}, {paints[1], paints[4]}},
        {{paints[1], paints[2], paints[6]}, {paints[0], paints[5]}},
        {{paints[4], paints[5], paints[3], paints[0], paints[1]}, {paints[2], paints[6]}},
        {{}, {paints[0], paints[1], paints[2]}},
    };
    for (const Case& level : cases) {
        const auto card = Velto::Art::GoalHandPicture::Draw(level.Colors, 256, 256);
        for (const Color& color : level.Colors)
            EXPECT_TRUE(HasColor(card.Pixels, color, 0.02f)) << color.R << " " << color.G << " " << color.B;
        // The same tolerance is used as for the wanted colours, so shading must not drift into
        // another paint's range either.
        for (const Color& color : level.Absent)
            EXPECT_FALSE(HasColor(card.Pixels, color, 0.02f)) << color.R << " " << color.G << " " << color.B;
    }
    // A clean hand is skin.
    EXPECT_TRUE(
        HasColor(Velto::Art::GoalHandPicture::Draw({}, 256, 256).Pixels, Velto::Art::Palette::Skin, 0.02f));
}

TEST(ArtLibraryTest, UnknownGeneratorsAndNamesAreReportedNotDrawn) {
    // The capture has to exist before the first Draw, since the checks below search what was
    // logged while it was active.
    Engine::LogCapture logs;
    EXPECT_EQ(ArtLibrary::Draw(PictureAsset{"mystery", "no_such_generator", 64, 64}), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "\"mystery\""));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "\"no_such_generator\""));
    // The animal generator only draws the animals it knows.
    EXPECT_EQ(ArtLibrary::Draw(PictureAsset{"animal_unicorn", "animal", 64, 64}), nullptr);
    // Here the generator is known and the name is what fails, so the error must name the picture.
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "\"animal_unicorn\""));
    const Engine::AssetRegistry registry = FullRegistry();
    // Drawing by name fails one step earlier, at the registry lookup, and must also give null and
    // an error holding the name.
    EXPECT_EQ(ArtLibrary::Draw(registry, "not_registered"), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "not_registered"));
}

TEST(ArtLibraryTest, RegisteringKeepsEntriesThatWereThereFirst) {
    Engine::AssetRegistry registry;
    // The generator and size are chosen to be recognisable, so the checks below can tell this
    // entry from one put in by RegisterAll.
    registry.Add(PictureAsset{"icon_like", "icon_coin", 64, 64});
    ArtLibrary::RegisterAll(registry);
    const PictureAsset* like = registry.Get(registry.Find<PictureAsset>("icon_like"));
    ASSERT_NE(like, nullptr);
    EXPECT_EQ(like->Generator, "icon_coin");
    EXPECT_EQ(like->Width, 64);
    // Registering twice adds nothing and warns about nothing.
    const size_t count = registry.Count<PictureAsset>();
    // Started after the first RegisterAll, so only warnings from the repeated call are counted.
    Engine::LogCapture logs;
    ArtLibrary::RegisterAll(registry);
    EXPECT_EQ(registry.Count<PictureAsset>(), count);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 0);
    // The sky materials show their gradients.
    const Engine::MaterialAsset* sky = registry.Get(registry.Find<Engine::MaterialAsset>("sky_env03"));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->TextureName, "sky_env03");
    // The material refers to its texture by name alone, so a picture must be registered under that
    // name for the gradient to be found.
    EXPECT_FALSE(registry.Find<PictureAsset>(sky->TextureName).IsNone());
}

} // namespace
