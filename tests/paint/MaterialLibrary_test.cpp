/*
 * Checks that the material library turns registered canvas assets into render materials, with a
 * drawn texture where the asset has a pattern and a bare tint where it has none.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "data/DefaultAssets.hpp"
#include "paint/MaterialLibrary.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"

namespace {

class MaterialLibraryTest : public EngineTest {
protected:
    // The default assets are registered in the constructor, so the lookups by name in the test
    // bodies find them.
    MaterialLibraryTest() { Velto::Data::DefaultAssets::Register(Runtime->Service<Engine::AssetRegistry>()); }

    Engine::Material* Material(const char* name) {
        auto& registry = Runtime->Service<Engine::AssetRegistry>();
        return Runtime->Service<MaterialLibrary>().Get(registry.Find<Engine::MaterialAsset>(name));
    }
};

TEST_F(MaterialLibraryTest, APatternedCanvasCarriesItsDrawnPictureAndAPlainOneOnlyItsTint) {
    Engine::Material* linen = Material("canvas_linen");
    ASSERT_NE(linen, nullptr);
    ASSERT_NE(linen->GetMainTexture(), nullptr) << "the canvas pattern is drawn, not dropped";
    EXPECT_GT(linen->GetMainTexture()->GetWidth(), 0);
    // Comparing pointers shows that a repeated request returns the same material instead of
    // building another.
    EXPECT_EQ(Material("canvas_linen"), linen) << "made once for the run";

    Engine::Material* plain = Material("canvas_plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetMainTexture(), nullptr);
    EXPECT_EQ(plain->GetColor(), Engine::Color::FromHex("#FFF8EC"));
    // A canvas without a pattern is a valid case, so the missing texture must not be logged as an
    // error.
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error), 0);
}

} // namespace
