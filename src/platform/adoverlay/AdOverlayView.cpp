/*
 * Builds the ad card as a tree of interface objects and then mirrors the local publisher kit's
 * overlay into it on every Update. The overlay owns the state: whether an ad is showing, its
 * format and the time left. The view only reads these and passes button clicks back, so the effect
 * of a click appears at the next Update. Create wires everything and runs the first Update itself.
 */
#include "platform/adoverlay/AdOverlayView.hpp"

#include <cmath>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Scene.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/services/LocalPublisherKit.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Engine {
namespace {

GameObject& Element(GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
    GameObject& object = parent.CreateChild(name, TransformKind::Rect);
    RectTransform& rect = *object.GetRectTransform();
    rect.AnchorMin = anchorMin;
    rect.AnchorMax = anchorMax;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return object;
}

Image& Fill(GameObject& object, const char* hex) {
    auto& image = object.AddComponent<Image>();
    image.SetColor(Color::FromHex(hex));
    return image;
}

// Text is kept out of raycasts because the slogan and the cross each cover their whole button, and
// the pointer should hit the button rather than its label.
Text& Label(GameObject& object, std::string text, int size, const char* hex) {
    auto& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.FontSize = size;
    label.Alignment = TextAnchor::MiddleCenter;
    label.SetColor(Color::FromHex(hex));
    label.RaycastTarget = false;
    return label;
}

// Replaces only the first {} and returns a pattern without one unchanged: "Wait {} s" with 5
// becomes "Wait 5 s". The pattern is taken by value, so the stored words keep their placeholder
// for the next frame.
std::string WithSeconds(std::string pattern, int seconds) {
    if (size_t at = pattern.find("{}"); at != std::string::npos)
        pattern.replace(at, 2, std::to_string(seconds));
    return pattern;
}

} // namespace

AdOverlayView& AdOverlayView::Create(Scene& scene, AdOverlayWords words) {
    GameObject& root = scene.CreateObject("Ad Overlay", TransformKind::Rect);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SortOrder = SortOrder;
    // The card keeps its size on any screen; the dim reaches every edge, under the insets too.
    canvas.ScreenMatch = Canvas::ScreenMatchMode::Expand;
    auto& group = root.AddComponent<CanvasGroup>();

    const Vector2 full0{0, 0}, full1{1, 1}, centre{0.5f, 0.5f};
    GameObject& dim = Element(root, "Dim", full0, full1, {0, 0}, {0, 0});
    dim.GetRectTransform()->SpansWholeScreen = true;
    Fill(dim, "#3D2C4AB3");
    GameObject& card = Element(root, "Card", centre, centre, {0, 0}, {560, 760});
    Fill(card, "#FFFFFFEB");
    GameObject& body = Element(card, "Ad", centre, centre, {0, -20}, {480, 480});
    Fill(body, "#FF6F91");
    auto& bodyButton = body.AddComponent<Button>();
    Label(Element(body, "Slogan", full0, full1, {0, 0}, {0, 0}), words.Slogan, 56, "#FFFFFF");
    // Title and countdown start empty because their wording depends on the ad's format, which
    // Update looks up.
    Text& title = Label(Element(card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -60}, {440, 70}), "", 40, "#3D2C4A");
    Text& countdown =
        Label(Element(card, "Countdown", {0.5f, 0}, {0.5f, 0}, {0, 60}, {440, 60}), "", 32, "#3D2C4A");
    GameObject& close = Element(card, "Close", {1, 1}, {1, 1}, {-50, -50}, {80, 80});
    Fill(close, "#3D2C4A");
    auto& closeButton = close.AddComponent<Button>();
    Label(Element(close, "Cross", full0, full1, {0, 0}, {0, 0}), "\xC3\x97", 48, "#FFFFFF");

    auto& view = root.AddComponent<AdOverlayView>();
    // Moving the words has to come after the slogan label is built, as that label still reads
    // them.
    view._words = std::move(words);
    view.Group = &group;
    view.Title = &title;
    view.Countdown = &countdown;
    view.CloseButton = &closeButton;
    view.AdBody = &bodyButton;
    // The listener captures nothing and looks the overlay up on each click, so it holds no pointer
    // that could outlive the kit.
    closeButton.OnClick.AddListener(view, [] {
        if (Sdk::AdOverlay* overlay = CurrentOverlay())
            overlay->Close();
    });
    bodyButton.OnClick.AddListener(view, [] {
        if (Sdk::AdOverlay* overlay = CurrentOverlay())
            overlay->Click();
    });
    // Needs the references set above; running it here puts the card in its proper state, hidden if
    // no ad is showing, without waiting for a frame.
    view.Update();
    return view;
}

// Returns nullptr when the current kit is of another type; Update then keeps the card hidden and
// the buttons do nothing.
Sdk::AdOverlay* AdOverlayView::CurrentOverlay() {
    auto* kit = dynamic_cast<Sdk::LocalPublisherKit*>(&DeviceServices::Current().Kit());
    return kit != nullptr ? &kit->Overlay() : nullptr;
}

void AdOverlayView::Update() {
    Sdk::AdOverlay* overlay = CurrentOverlay();
    bool showing = overlay != nullptr && overlay->IsShowing();
    // Hiding works through the group and leaves the object active, so Update goes on running and
    // can bring the card back. Input is switched off along with the alpha, so the invisible card
    // does not catch clicks meant for the game.
    if (CanvasGroup* group = Group.Get()) {
        group->SetAlpha(showing ? 1.0f : 0.0f);
        group->Interactable = showing;
        group->BlocksRaycasts = showing;
    }
    // Also guards the code below against a null overlay, since showing is true only when there is
    // one.
    if (!showing)
        return;
    bool rewarded = overlay->Format() == Sdk::AdFormat::Rewarded;
    if (Text* title = Title.Get())
        title->SetText(rewarded ? _words.RewardedTitle : _words.InterstitialTitle);
    if (Text* countdown = Countdown.Get()) {
        // Rounds up so the countdown never shows 0 while time remains: 4.2 reads as 5 and 0.3 as
        // 1. The done text appears only once the remaining time has reached zero.
        int seconds = static_cast<int>(std::ceil(overlay->RemainingSeconds()));
        if (seconds > 0)
            countdown->SetText(
                WithSeconds(rewarded ? _words.RewardedCountdown : _words.InterstitialCountdown, seconds));
        else
            countdown->SetText(rewarded ? _words.RewardedDone : _words.InterstitialDone);
    }
}

} // namespace Engine
