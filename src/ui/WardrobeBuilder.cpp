/*
 * Builds the wardrobe as a tree of scene objects and hands its controls and outfit pieces to the
 * one PelloUIManager on the screen's root. The screen and manager come first, then the mascot,
 * whose parts take their meshes from a service shared by the whole run, then three chooser rows
 * and a row of toggles. The small helpers each create an object or component and return what the
 * caller has to wire. Rows and controls are placed by their centres, measured from the bottom
 * centre of their parent.
 */
#include "ui/WardrobeBuilder.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/MascotMeshes.hpp"
#include "art/Palette.hpp"
#include "platform/Log.hpp"
#include "platform/Math.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Runtime.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Image.hpp"

namespace {

using Engine::GameObject;
using Engine::Vector2;

// Canvas units, on the 720x1280 reference: the rows sit under the mascot, the toggles at the bottom.
constexpr float DressRowY = 520;
// Rows stand 120 units apart and are 110 high, which leaves a gap of 10: this one reaches up to
// 455 and the dress row starts at 465.
constexpr float ShirtRowY = 400;
constexpr float PantRowY = 280;
constexpr float ToggleRowY = 140;
constexpr float RowWidth = 600;
constexpr float RowHeight = 110;
constexpr float ArrowSize = 100;
// An arrow centred here spans 190 to 290, inside the row's half width of 300 and 20 units clear of
// the label, which ends at 170.
constexpr float ArrowX = 240;
constexpr float LabelWidth = 340;
constexpr float ToggleWidth = 196;
constexpr float ToggleHeight = 100;
// The toggle width of 196 plus a gap of 20.
constexpr float ToggleSpacing = 216;
constexpr float ToggleIconSize = 60;

const Engine::Color Ink = Velto::Art::Palette::Outline;
const Engine::Color Accent = Velto::Art::Palette::Accent;
const Engine::Color Panel = Velto::Art::Palette::Panel;

// The anchors decide what size means: with both at one point it is the plain width and height, and
// with the anchors apart it is added to the span between them, so zero fills that span exactly.
// The pivot is fixed at the middle, which makes position refer to the rectangle's centre.
GameObject& AddRect(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
    GameObject& object = parent.CreateChild(name, Engine::TransformKind::Rect);
    Engine::RectTransform& rect = *object.GetRectTransform();
    rect.AnchorMin = anchorMin;
    rect.AnchorMax = anchorMax;
    rect.Pivot = {0.5f, 0.5f};
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return object;
}

// A rectangle of the given size whose centre sits at centre, measured from the bottom centre of its parent.
GameObject& Place(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    return AddRect(parent, name, {0.5f, 0.0f}, {0.5f, 0.0f}, centre, size);
}

// Fills its parent.
GameObject& Stretch(GameObject& parent, const std::string& name) {
    return AddRect(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

// Decoration only: it never takes the hits meant for the control under it.
Engine::Text& AddLabel(GameObject& object, const std::string& text, int fontSize) {
    Engine::Text& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetColor(Ink);
    label.FontSize = fontSize;
    label.Alignment = Engine::TextAnchor::MiddleCenter;
    label.Style = Engine::FontStyle::Bold;
    label.RaycastTarget = false;
    return label;
}

Engine::Image& AddPanel(GameObject& object) {
    Engine::Image& panel = object.AddComponent<Engine::Image>();
    panel.SetColor(Panel);
    panel.Type = Engine::Image::ImageType::Sliced;
    // The panel is only a backing, so hits are left to the arrows that lie on it.
    panel.RaycastTarget = false;
    return panel;
}

Engine::Button& AddArrow(GameObject& row, const std::string& name, float x, const char* glyph) {
    // Half the row's height centres the arrow vertically, since Place measures from the parent's
    // bottom edge.
    GameObject& object = Place(row, name, {x, RowHeight * 0.5f}, {ArrowSize, ArrowSize});
    Engine::Image& image = object.AddComponent<Engine::Image>();
    // RaycastTarget is left at its default here, unlike on panels and labels, because this image
    // is the button's own surface.
    image.SetColor(Velto::Art::Palette::ButtonFill);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.TargetGraphic = image;
    // AddLabel inks its text in the outline colour; the glyph is turned white afterwards to stand
    // out on the button fill.
    AddLabel(Stretch(object, "Glyph"), glyph, 56).SetColor(Engine::Color{1, 1, 1, 1});
    return button;
}

// A row of the chooser: an arrow each side of the choice's name.
struct Stepper {
    // These pointers own nothing: they only carry the parts of a new row back to Build, which
    // stores them in the manager's fields.
    GameObject* Row;
    Engine::Button* Left;
    Engine::Text* Label;
    Engine::Button* Right;
};

// The name is a prefix for the objects made: "Shirt" gives ShirtPanel, ShirtLeftBtn, ShirtText and
// ShirtRightBtn.
Stepper AddStepper(GameObject& screen, const std::string& name, float y) {
    GameObject& row = Place(screen, name + "Panel", {0, y}, {RowWidth, RowHeight});
    AddPanel(row);
    Stepper stepper{&row, nullptr, nullptr, nullptr};
    stepper.Left = &AddArrow(row, name + "LeftBtn", -ArrowX, "<");
    stepper.Label =
        &AddLabel(Place(row, name + "Text", {0, RowHeight * 0.5f}, {LabelWidth, RowHeight}), "None", 40);
    stepper.Right = &AddArrow(row, name + "RightBtn", ArrowX, ">");
    return stepper;
}

// iconName: the picture beside the name (drawn by the art), e.g. "icon_hat".
Engine::Toggle& AddToggle(GameObject& row, const std::string& name, const std::string& iconName, float x) {
    GameObject& object = Place(row, name + "Toggle", {x, ToggleHeight * 0.5f}, {ToggleWidth, ToggleHeight});
    Engine::Image& background = object.AddComponent<Engine::Image>();
    background.SetColor(Panel);
    // Inset by 8 units on each side, 180 by 84, so a rim of the background stays visible round the
    // accent colour when the toggle is on.
    GameObject& check =
        Place(object, "Checkmark", {0, ToggleHeight * 0.5f}, {ToggleWidth - 16, ToggleHeight - 16});
    Engine::Image& checkmark = check.AddComponent<Engine::Image>();
    checkmark.SetColor(Accent);
    checkmark.RaycastTarget = false;
    // The centre lands at -98 + 30 + 12 = -56, so the icon spans -86 to -26 and keeps 12 units
    // from the toggle's left edge.
    GameObject& icon =
        Place(object, "Icon", {-ToggleWidth * 0.5f + ToggleIconSize * 0.5f + 12, ToggleHeight * 0.5f},
              {ToggleIconSize, ToggleIconSize});
    Engine::Image& iconImage = icon.AddComponent<Engine::Image>();
    iconImage.SpriteName = iconName;
    iconImage.RaycastTarget = false;
    // The label is 196 - 60 - 24 = 112 wide around x = 36, spanning -20 to 92: 6 units clear of
    // the icon and 6 of the right edge.
    AddLabel(Place(object, "Label", {ToggleIconSize * 0.5f + 6, ToggleHeight * 0.5f},
                   {ToggleWidth - ToggleIconSize - 24, ToggleHeight}),
             name, 28);
    Engine::Toggle& toggle = object.AddComponent<Engine::Toggle>();
    toggle.TargetGraphic = background;
    toggle.Checkmark = checkmark;
    // Sets the starting state without raising a change event; off matches the outfit pieces, which
    // Build leaves inactive.
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

// The mascot's meshes, each with its pastel material, made once per run: renderers only refer to them,
// and every wardrobe built in the run shares them.
class WardrobeMascotLooks final : public Engine::RuntimeService {
public:
    explicit WardrobeMascotLooks(Engine::Runtime&) {
        for (Velto::Art::MeshPart& part : Velto::Art::MascotMeshes::Body()) {
            // The name is copied before the part is moved into Keep, as a moved-from string can no
            // longer be relied on. The list keeps the art's order, which is the order Build
            // creates the body's children in.
            _bodyParts.push_back(part.Name);
            Keep(std::move(part));
        }
        for (std::string_view name : Velto::Art::MascotMeshes::OutfitNames())
            Keep(Velto::Art::MascotMeshes::Outfit(name));
    }

    const std::vector<std::string>& BodyParts() const { return _bodyParts; }

    // A renderer drawing the art's part of the object's name; an error line when the art has no such
    // part, and the object stays bare.
    void Dress(GameObject& object) {
        // The object's name is the key, so it has to be named after the art's part before it is
        // dressed.
        auto found = _looks.find(object.GetName());
        if (found == _looks.end()) {
            Engine::Log::Error("[WARDROBE] The mascot art has no part '" + object.GetName() + "'");
            return;
        }
        // The renderer gets raw pointers. They stay valid as long as this service lives, because
        // looks are never removed and each mesh and material has its own heap allocation.
        object.AddComponent<Engine::MeshRenderer>(found->second.Mesh.get(), found->second.Material.get());
    }

private:
    struct Look {
        std::unique_ptr<Engine::Mesh> Mesh;
        std::unique_ptr<Engine::Material> Material;
    };

    void Keep(Velto::Art::MeshPart part) {
        // A part without indices has nothing to draw and is not kept; dressing an object of that
        // name then ends in the error line.
        if (part.Mesh.Indices.empty())
            return;
        // Only the mesh is moved out of the part, so its name and colour can still be read below.
        Look look{std::make_unique<Engine::Mesh>(std::move(part.Mesh)),
                  std::make_unique<Engine::Material>("mascot_" + part.Name, part.Color)};
        // If a name comes twice, emplace keeps the first look and drops the second.
        _looks.emplace(part.Name, std::move(look));
    }

    std::map<std::string, Look> _looks;
    std::vector<std::string> _bodyParts;
};

// Each outfit piece by its scene name and the manager's field that holds it.
struct OutfitPiece {
    const char* Name;
    // A pointer to member lets one loop in Build fill a different manager field for each piece.
    Engine::Ref<GameObject> PelloUIManager::*Field;
};
// Each name serves both as the scene object's name and as the key into the mascot looks, so it
// must match the art's outfit name exactly; a mismatch leaves that piece without a mesh. A new
// piece needs a row here and a field in the manager.
constexpr OutfitPiece OutfitPieces[] = {
    {"PelloHat", &PelloUIManager::PelloHatGO},     {"PelloWatch", &PelloUIManager::PelloWatchGO},
    {"PelloShoes", &PelloUIManager::PelloShoesGO}, {"PelloDressA", &PelloUIManager::PelloDressA},
    {"PelloDressB", &PelloUIManager::PelloDressB}, {"PelloShirtA", &PelloUIManager::PelloShirtA},
    {"PelloShirtB", &PelloUIManager::PelloShirtB}, {"PelloShirtC", &PelloUIManager::PelloShirtC},
    {"PelloPantA", &PelloUIManager::PelloPantA},   {"PelloPantB", &PelloUIManager::PelloPantB},
    {"PelloPantC", &PelloUIManager::PelloPantC},   {"PelloPantD", &PelloUIManager::PelloPantD},
};

} // namespace

PelloUIManager& WardrobeBuilder::Build(Engine::GameObject& parent) {
    // A null pointer cannot bind to a reference, so this picks the private overload that takes the
    // mascot's parent as a pointer.
    return Build(parent, nullptr);
}

PelloUIManager& WardrobeBuilder::Build(Engine::GameObject& controlsParent, Engine::GameObject& mascotParent) {
    return Build(controlsParent, &mascotParent);
}

PelloUIManager& WardrobeBuilder::Build(Engine::GameObject& controlsParent, Engine::GameObject* mascotParent) {
    GameObject& screen = Stretch(controlsParent, ScreenName);
    // The manager's fields are filled step by step below, and the caller receives it only once all
    // of them are wired.
    PelloUIManager& manager = screen.AddComponent<PelloUIManager>();

    GameObject& mascot = (mascotParent != nullptr ? *mascotParent : screen).CreateChild(MascotName);
    WardrobeMascotLooks& looks = Engine::Runtime::Current().Service<WardrobeMascotLooks>();
    GameObject& body = mascot.CreateChild(BodyName);
    for (const std::string& part : looks.BodyParts())
        looks.Dress(body.CreateChild(part));
    // The pieces have a parent of their own, so what is worn is read from its children alone.
    GameObject& outfit = mascot.CreateChild(OutfitName);
    // Worn or not is decided by the manager at start; the accessories follow their toggles (off).
    for (const OutfitPiece& piece : OutfitPieces) {
        GameObject& worn = outfit.CreateChild(piece.Name);
        looks.Dress(worn);
        // The object is dressed first and switched off afterwards, so the manager only has to
        // activate it to show the piece.
        worn.SetActive(false);
        manager.*piece.Field = Engine::Ref<GameObject>(worn);
    }

    // This row's panel is not passed on: the manager receives the panels of the shirt and pants
    // rows, but only the buttons and text of this one.
    const Stepper dress = AddStepper(screen, "Dress", DressRowY);
    manager.DressLeftBtn = *dress.Left;
    manager.DressText = *dress.Label;
    manager.DressRightBtn = *dress.Right;

    const Stepper shirt = AddStepper(screen, "Shirt", ShirtRowY);
    manager.ShirtPanelGO = *shirt.Row;
    manager.ShirtLeftBtn = *shirt.Left;
    manager.ShirtText = *shirt.Label;
    manager.ShirtRightBtn = *shirt.Right;

    const Stepper pant = AddStepper(screen, "Pant", PantRowY);
    manager.PantPanelGO = *pant.Row;
    manager.PantLeftBtn = *pant.Left;
    manager.PantText = *pant.Label;
    manager.PantRightBtn = *pant.Right;

    // The container is 216 * 2 + 196 = 628 wide. With centres at -216, 0 and 216, the outer
    // toggles end exactly at its edges, -314 and 314, within the 720-unit reference width.
    GameObject& toggles =
        Place(screen, "Toggles", {0, ToggleRowY}, {ToggleSpacing * 2 + ToggleWidth, ToggleHeight});
    manager.HatToggle = AddToggle(toggles, "Hat", "icon_hat", -ToggleSpacing);
    manager.WatchToggle = AddToggle(toggles, "Watch", "icon_watch", 0);
    manager.ShoesToggle = AddToggle(toggles, "Shoes", "icon_shoes", ToggleSpacing);
    return manager;
}
