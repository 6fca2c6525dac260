// art_preview <folder>: writes every generated picture, each animal over a sample print, and a contact
// sheet of the meshes as PNG files, to look at the art without running the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PngWriter.hpp"
#include "art/AnimalPictures.hpp"
#include "art/GoalHandPicture.hpp"

int main(int argc, char** argv) {
    using namespace Velto::Art;
    const std::filesystem::path folder = argc > 1 ? argv[1] : "art_preview";
    std::filesystem::create_directories(folder);
    std::vector<std::unique_ptr<Engine::Texture>> kept;
    std::vector<const Engine::Texture*> sheet;
    const Color colors[] = {Palette::Paints[0], Palette::Paints[3], Palette::Paints[1]};
    for (std::string_view name : AnimalPictures::Names()) {
        auto animal = AnimalPictures::Draw(name, 512, 512);
        ArtPreview::WritePng(*animal, (folder / (std::string(name) + ".png")).string());
        // The animal as the player sees it: over a cream canvas with a painted print in the middle.
        PictureCanvas print(512, 512);
        print.FillAll([](Vector2) { return Palette::Cream; });
        GoalHandPicture::PaintHand(print, colors, Mix(Palette::Cream, Palette::Skin, 0.4f), 1.0f, 0.0f);
        auto backdrop = print.ToTexture();
        std::vector<const Engine::Texture*> pair{backdrop.get()};
        auto composed = ArtPreview::Grid(pair, 1, 512, {255, 248, 236, 255});
        auto over = ArtPreview::Grid({animal.get()}, 1, 512, {0, 0, 0, 0});
        (void)over;
        kept.push_back(std::make_unique<Engine::Texture>(composed));
        // Layer the animal onto the print.
        Engine::Texture& target = *kept.back();
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                const Engine::Rgba8 s = animal->GetPixel(x, y);
                const Engine::Rgba8 d = target.GetPixel(x, y);
                auto blend = [&](uint8_t a, uint8_t b) {
                    return static_cast<uint8_t>((a * s.A + b * (255 - s.A)) / 255);
                };
                target.SetPixel(x, y, {blend(s.R, d.R), blend(s.G, d.G), blend(s.B, d.B), 255});
            }
        ArtPreview::WritePng(target, (folder / (std::string(name) + "_on_print.png")).string());
        sheet.push_back(&target);
        kept.push_back(std::move(animal));
    }
    ArtPreview::WritePng(ArtPreview::Grid(sheet, 4, 256, {255, 248, 236, 255}),
                         (folder / "animals_sheet.png").string());
    std::printf("wrote previews to %s\n", folder.string().c_str());
    return 0;
}
