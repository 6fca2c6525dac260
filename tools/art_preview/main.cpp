// art_preview <folder>: writes every registered picture, each animal over a sample print, and contact
// sheets of the pictures and meshes as PNG files, to look at the art without running the game.
// art_preview --app-icons <folder>: writes the page's home-screen icons.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MeshSheet.hpp"
#include "PngWriter.hpp"
#include "art/AnimalPictures.hpp"
#include "art/AppIconPicture.hpp"
#include "art/ArtLibrary.hpp"
#include "art/GoalHandPicture.hpp"
#include "art/HandMeshes.hpp"
#include "art/MascotMeshes.hpp"
#include "art/MeshBuilder.hpp"
#include "art/PropMeshes.hpp"
#include "art/SceneryMeshes.hpp"
#include "data/DefaultAssets.hpp"

namespace {

// Raised by Save and read at the end of main, where a count above zero turns into exit code 2.
int failedWrites = 0;

// Writes one picture; a file that cannot be written is named, and the run goes on with the others.
void Save(const Engine::Texture& texture, const std::string& path) {
    if (ArtPreview::WritePng(texture, path))
        return;
    ++failedWrites;
    std::fprintf(stderr, "art_preview: could not write %s\n", path.c_str());
}

using namespace Velto::Art;

// The animal over a cream canvas with a painted print in the middle, as the reveal shows it.
Engine::Texture OnPrint(const Engine::Texture& animal) {
    // The canvas takes the animal's size, so the blend below can pair pixels by the same x and y.
    PictureCanvas print(animal.GetWidth(), animal.GetHeight());
    print.FillAll([](Vector2) { return Palette::Cream; });
    const Color colors[] = {Palette::Paints[0], Palette::Paints[3], Palette::Paints[1]};
    GoalHandPicture::PaintHand(print, colors, Mix(Palette::Cream, Palette::Skin, 0.5f), 1.0f, 0.0f);
    Engine::Texture layered = *print.ToTexture();
    for (int y = 0; y < layered.GetHeight(); ++y)
        for (int x = 0; x < layered.GetWidth(); ++x) {
            // Ordinary source-over blending in integers: an animal alpha of 0 keeps the print's
            // pixel, 255 replaces it, and the result is written opaque.
            const Engine::Rgba8 s = animal.GetPixel(x, y);
            const Engine::Rgba8 d = layered.GetPixel(x, y);
            auto mix = [&](uint8_t a, uint8_t b) {
                return static_cast<uint8_t>((a * s.A + b * (255 - s.A)) / 255);
            };
            layered.SetPixel(x, y, {mix(s.R, d.R), mix(s.G, d.G), mix(s.B, d.B), 255});
        }
    return layered;
}

// Renders each view into its own 320 by 320 sheet, collects the images in order, and saves them as
// one grid. The order of the cell calls is the order on the sheet, left to right and top to
// bottom.
void MeshContactSheet(const std::filesystem::path& folder) {
    std::vector<Engine::Texture> cells;
    // Draws one cell: `draw` receives a fresh sheet with the camera already set. `environment`
    // picks the background colours from Palette::Skies, and views that do not name one use the
    // first.
    auto cell = [&](auto draw, Engine::Vector3 eye, Engine::Vector3 target, int environment = 0) {
        ArtPreview::MeshSheet sheet(320, 320, Palette::Skies[environment][0], Palette::Skies[environment][1]);
        sheet.LookAt(eye, target, 40.0f);
        draw(sheet);
        // The sheet ends with this call, so its image is copied out.
        cells.push_back(sheet.Image());
    };
    const Engine::Matrix4 none(1.0f);
    const Color paint[] = {Palette::Paints[0], Palette::Paints[3], Palette::Paints[1]};
    // A print's texture: the painted hand at the layout's own scale, as the flat hand maps it.
    PictureCanvas printCanvas(512, 512);
    printCanvas.FillAll([](Vector2) { return Palette::Skin; });
    GoalHandPicture::PaintHand(printCanvas, paint, Palette::Skin, 1.0f, 0.0f);
    auto handPaint = printCanvas.ToTexture();
    cell([&](ArtPreview::MeshSheet& s) { s.Draw(HandMeshes::Hand(), none, Palette::Skin); },
         {0.9f, 1.6f, -1.2f}, {0, 0, 0.05f});
    // The hand's texture layout: palm in the lower half, one strip per finger above it.
    Engine::Texture layout(64, 64);
    // The upper half splits into five strips by x * 5 / 64: x from 0 to 12 gives paint 0, 13 to 25
    // gives paint 1, and 63 gives paint 4. A finger with wrong uvs shows up as a wrong or mixed
    // colour.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            layout.SetPixel(x, y,
                            Engine::Rgba8::FromColor(
                                y < 32 ? Palette::Skin : Palette::Paints[static_cast<size_t>(x * 5 / 64)]));
    // The white tint leaves the layout's own colours readable on the hand.
    cell([&](ArtPreview::MeshSheet& s) { s.Draw(HandMeshes::Hand(), none, Palette::White, &layout); },
         {-0.9f, 1.6f, -1.2f}, {0, 0, 0.05f});
    cell(
        [&](ArtPreview::MeshSheet& s) {
            s.Draw(HandMeshes::FlatHand(), none, Palette::White, handPaint.get());
        },
        {0.0f, 2.0f, -0.3f}, {0, 0, 0.05f});
    cell(
        [&](ArtPreview::MeshSheet& s) {
            s.Draw(PropMeshes::Bucket(), none, Palette::White);
            // The asset is described on the spot, so this cell does not need the registry that
            // main fills.
            auto surface = ArtLibrary::Draw(Engine::PictureAsset{"paint_surface", "paint_surface", 128, 128});
            s.Draw(PropMeshes::BucketPaint(), none, Palette::Paints[1], surface.get());
        },
        {0.0f, 1.4f, -1.3f}, {0, 0.2f, 0});
    cell(
        [&](ArtPreview::MeshSheet& s) {
            s.Draw(PropMeshes::TableTop(4, 3), none, Palette::Wood);
            s.Draw(PropMeshes::TableRim(4, 3), none, Color::FromHex("#F3D3B0"));
            s.Draw(PropMeshes::CanvasSheet(1.6f, 2.0f), none, Palette::Cream);
            s.Draw(PropMeshes::CanvasFrame(1.6f, 2.0f), none, Palette::Wood);
        },
        {0.0f, 4.0f, -4.0f}, {0, 0, 0});
    // Covers the three environments, with the camera behind the table looking out over it into the
    // scenery.
    for (int environment = 0; environment < 3; ++environment)
        cell(
            [&](ArtPreview::MeshSheet& s) {
                // The picture names count from 1 while the environments count from 0, so
                // environment 0 asks for "sky_env01".
                auto skyPicture = ArtLibrary::Draw(Engine::PictureAsset{
                    "sky_env0" + std::to_string(environment + 1), "sky_gradient", 64, 64});
                // Only the part named "Sky" gets the gradient texture and is drawn unlit; the
                // other parts keep their plain colour under the key light.
                for (const MeshPart& part : SceneryMeshes::Build(environment))
                    s.Draw(part.Mesh, none, part.Color, part.Name == "Sky" ? skyPicture.get() : nullptr,
                           part.Name == "Sky");
                s.Draw(PropMeshes::TableTop(6, 4), none, SceneryMeshes::TableColor(environment));
            },
            {0.0f, 4.0f, -7.0f}, {0, 1.0f, 8.0f}, environment);
    // Draws the body first and then the named pieces over it, with the same matrix for both, so
    // the pieces must be modelled in the body's space. An empty list shows the bare body.
    auto pello = [&](std::vector<std::string_view> outfit) {
        cell(
            [&](ArtPreview::MeshSheet& s) {
                for (const MeshPart& part : MascotMeshes::Body())
                    s.Draw(part.Mesh, none, part.Color);
                for (std::string_view name : outfit) {
                    const MeshPart piece = MascotMeshes::Outfit(name);
                    s.Draw(piece.Mesh, none, piece.Color);
                }
            },
            {0.9f, 1.3f, -2.6f}, {0, 0.6f, 0});
    };
    pello({});
    pello({"PelloHat", "PelloWatch", "PelloShoes"});
    pello({"PelloDressA", "PelloShoes"});
    pello({"PelloDressB", "PelloHat"});
    pello({"PelloShirtA", "PelloPantA"});
    pello({"PelloShirtB", "PelloPantB"});
    pello({"PelloShirtC", "PelloPantC", "PelloWatch"});
    pello({"PelloShirtA", "PelloPantD", "PelloHat"});
    // Pointers are taken only after the last cell is in place: a vector that grows moves its
    // textures and would leave earlier pointers dangling.
    std::vector<const Engine::Texture*> pointers;
    for (const Engine::Texture& texture : cells)
        pointers.push_back(&texture);
    // The 16 cells fill four rows of four. The cell size equals the 320 pixels they were rendered
    // at, so Grid copies them without scaling.
    Save(ArtPreview::Grid(pointers, 4, 320, {255, 255, 255, 255}), (folder / "meshes_sheet.png").string());
}

} // namespace

// The page's home-screen icons, as its manifest names them.
int WriteAppIcons(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const struct {
        const char* Name;
        int Size;
        bool Maskable;
    } icons[] = {
        {"icon-192.png", 192, false}, {"icon-512.png", 512, false}, {"icon-maskable-512.png", 512, true}};
    // Stops at the first icon that fails and returns 1, unlike Save, which counts the failure and
    // lets the run go on.
    for (const auto& icon : icons)
        if (!ArtPreview::WritePng(*AppIconPicture::Draw(icon.Size, icon.Maskable),
                                  (folder / icon.Name).string())) {
            std::fprintf(stderr, "art_preview: could not write %s\n", (folder / icon.Name).c_str());
            return 1;
        }
    return 0;
}

// Handles the icon mode and the usage text first, then prepares the folder, fills the registry,
// and writes single pictures before the sheets built from them. Exit codes are 0 for success, 64
// for too many arguments, and 2 for an unusable folder or failed writes; the icon mode returns its
// own result.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--app-icons")
        return WriteAppIcons(argv[2]);
    const std::string first = argc > 1 ? argv[1] : "";
    // The icon call with its folder has already returned, so more than one argument here is a
    // usage error: the text goes to stderr with code 64. When help was asked for, it goes to
    // stdout with code 0.
    if (argc > 2 || first == "--help" || first == "-h") {
        std::fprintf(
            argc > 2 ? stderr : stdout,
            "usage: art_preview [FOLDER]\n       art_preview --app-icons FOLDER\n"
            "Writes the game's art as PNG files into FOLDER (default: art_preview), creating it when "
            "missing; with --app-icons, the page's home-screen icons.\n");
        return argc > 2 ? 64 : 0;
    }
    const std::filesystem::path folder = argc > 1 ? argv[1] : "art_preview";
    std::error_code error;
    // With the error_code overload a failure is reported below instead of thrown. A folder that
    // already exists is not an error, so repeated runs can write into the same one.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "art_preview: cannot use %s as the folder for the pictures (%s)\n",
                     folder.string().c_str(), error ? error.message().c_str() : "it is not a folder");
        return 2;
    }
    Engine::AssetRegistry registry;
    // Both registrations must come before the loop below, which walks whatever pictures the
    // registry holds by then.
    Velto::Data::DefaultAssets::Register(registry);
    ArtLibrary::RegisterAll(registry);
    std::vector<std::unique_ptr<Engine::Texture>> pictures;
    std::vector<Engine::Texture> animalsOnPrint;
    // Room for one print per animal name saves moving whole textures as the vector grows. Pointers
    // into it are taken only after the loop, so they would hold even if it did grow.
    animalsOnPrint.reserve(AnimalPictures::Names().size());
    const Color levelColors[] = {Palette::Paints[5], Palette::Paints[4], Palette::Paints[6]};
    // Picture handles are built from plain indexes, running from 0 to Count - 1.
    for (size_t i = 0; i < registry.Count<Engine::PictureAsset>(); ++i) {
        const Engine::PictureAsset& picture = *registry.Get(Engine::PictureHandle(static_cast<uint32_t>(i)));
        auto texture = ArtLibrary::Draw(picture, levelColors);
        // A picture for which nothing is drawn is skipped and does not count as a failed write.
        if (!texture)
            continue;
        Save(*texture, (folder / (picture.Name + ".png")).string());
        if (picture.Generator == "animal") {
            animalsOnPrint.push_back(OnPrint(*texture));
            Save(animalsOnPrint.back(), (folder / (picture.Name + "_on_print.png")).string());
        }
        // Moved only at the end of the pass, because the saves and OnPrint above still read the
        // texture.
        pictures.push_back(std::move(texture));
    }
    std::vector<const Engine::Texture*> animals;
    for (const Engine::Texture& texture : animalsOnPrint)
        animals.push_back(&texture);
    Save(ArtPreview::Grid(animals, 4, 256, {255, 248, 236, 255}), (folder / "animals_sheet.png").string());
    std::vector<const Engine::Texture*> others;
    // Pictures wider than 256 pixels are left off this sheet but have already been saved as files
    // of their own. The plain animals are in the same list and pass through the same width test.
    for (const auto& texture : pictures)
        if (texture->GetWidth() <= 256)
            others.push_back(texture.get());
    Save(ArtPreview::Grid(others, 8, 128, {255, 202, 212, 255}), (folder / "pictures_sheet.png").string());
    MeshContactSheet(folder);
    // Checked after the last sheet, so one failed file does not keep the rest from being written.
    if (failedWrites > 0) {
        std::fprintf(stderr, "art_preview: %d pictures could not be written into %s\n", failedWrites,
                     folder.string().c_str());
        return 2;
    }
    std::printf("wrote previews to %s\n", folder.string().c_str());
    return 0;
}
