/*
 * Adds named asset records to a registry and looks them up again, by name within one kind of asset
 * or by the handle that Add returned. The cases cover names shared between kinds, lookups that
 * find nothing and a name added twice.
 */
#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/assets/AssetRegistry.hpp"

using Engine::AssetRegistry;
using Engine::LogLevel;
using Engine::MaterialAsset;
using Engine::PictureAsset;

TEST(AssetRegistry, FindsEntriesByNameWithinTheirKind) {
    AssetRegistry registry;
    Engine::MaterialHandle red =
        registry.Add(MaterialAsset{"paint_red", Engine::Color::FromHex("#F25F5C"), ""});
    Engine::MaterialHandle blue =
        registry.Add(MaterialAsset{"paint_blue", Engine::Color::FromHex("#3A86FF"), ""});
    // The same name in another kind is a different asset.
    Engine::PictureHandle picture = registry.Add(PictureAsset{"paint_red", "swatch", 64, 32});

    EXPECT_EQ(registry.TryFind<MaterialAsset>("paint_red"), red);
    EXPECT_EQ(registry.TryFind<MaterialAsset>("paint_blue"), blue);
    EXPECT_NE(red, blue);
    ASSERT_NE(registry.Get(blue), nullptr);
    EXPECT_EQ(registry.Get(blue)->Tint, Engine::Color::FromHex("#3A86FF"));
    ASSERT_NE(registry.Get(picture), nullptr);
    EXPECT_EQ(registry.Get(picture)->Generator, "swatch");
    EXPECT_EQ(registry.Get(picture)->Width, 64);
    // Each kind is counted on its own, so the picture that shares a name with a material does not
    // add to the materials.
    EXPECT_EQ(registry.Count<MaterialAsset>(), 2u);
    EXPECT_EQ(registry.Count<PictureAsset>(), 1u);
}

TEST(AssetRegistry, MissingNamesAndForeignHandlesFindNothing) {
    AssetRegistry registry;
    registry.Add(PictureAsset{"icon_coin", "icon_coin", 128, 128});
    Engine::LogCapture logs;

    EXPECT_TRUE(registry.TryFind<PictureAsset>("icon_gem").IsNone());
    EXPECT_EQ(logs.Count(LogLevel::Error), 0) << "the quiet lookup reports nothing";
    // Gives the same empty handle as the quiet lookup but also logs an error that names the kind
    // and the missing asset.
    EXPECT_TRUE(registry.Find<PictureAsset>("icon_gem").IsNone());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "No picture named \"icon_gem\""));
    // Names match exactly.
    EXPECT_TRUE(registry.TryFind<PictureAsset>("Icon_Coin").IsNone());

    EXPECT_EQ(registry.Get(Engine::PictureHandle{}), nullptr);
    // Only one picture is registered, so this handle refers to no entry; the result is null, as
    // for the empty handle.
    EXPECT_EQ(registry.Get(Engine::PictureHandle{7}), nullptr);
    EXPECT_FALSE(static_cast<bool>(Engine::PictureHandle{}));
}

TEST(AssetRegistry, ADuplicateNameKeepsTheFirstDefinition) {
    AssetRegistry registry;
    Engine::LogCapture logs;
    Engine::AudioClipHandle first = registry.Add(Engine::AudioClipAsset{"chime", "chime", 523.25f, 1.0f});
    // The second record is dropped and the caller gets the handle of the first one, so reading
    // through it gives the generator "chime", not "snap". The warning is the only sign of the
    // clash.
    Engine::AudioClipHandle second = registry.Add(Engine::AudioClipAsset{"chime", "snap", 880.0f, 0.1f});

    EXPECT_EQ(first, second);
    EXPECT_EQ(registry.Count<Engine::AudioClipAsset>(), 1u);
    EXPECT_EQ(registry.Get(first)->Generator, "chime");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "already registered"));
}
