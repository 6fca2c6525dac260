#include "scenes/GameScreens.hpp"

#include <string>

#include "art/Palette.hpp"
#include "core/GameIdentity.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/adoverlay/AdOverlayView.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/Motion.hpp"
#include "scenes/PrintStage.hpp"
#include "scenes/UiParts.hpp"
#include "scenes/WardrobeMenu.hpp"
#include "scenes/WardrobeStage.hpp"
#include "ui/LocationProgressBarPopup.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/PelloUIManager.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/ProgressBarPopup.hpp"
#include "ui/TransitionPopup.hpp"
#include "ui/UIManager.hpp"
#include "ui/WardrobeBuilder.hpp"
#include "ui/WinScreen.hpp"

namespace Pello {

namespace {

using Engine::GameObject;

// A screen's root: a canvas of its own above the HUD and the group its fades drive.
GameObject& ScreenRoot(GameObject& root, int sortOrder) {
    UiParts::ScreenCanvas(root).SortOrder = sortOrder;
    root.AddComponent<Engine::CanvasGroup>();
    return root;
}

GameObject& ScreenRoot(Engine::Scene& scene, const std::string& name, int sortOrder) {
    return ScreenRoot(scene.CreateObject(name, Engine::TransformKind::Rect), sortOrder);
}

// A popup's canvas stays a root canvas under the holder, which has none: it keeps its own sort order
// and fills the screen, and only the holder's group reaches it from above.
GameObject& PopupRoot(GameObject& popups, const std::string& name, int sortOrder) {
    return ScreenRoot(popups.CreateChild(name, Engine::TransformKind::Rect), sortOrder);
}

// The bar fills with the hand's lay-down, at the same rate.
Engine::AnimatorController BarController() {
    Engine::AnimatorState idle;
    idle.Name = "Idle";
    Engine::AnimatorState fill;
    fill.Name = "ProgressBar";
    fill.Clip.Name = "ProgressBar";
    fill.Clip.Length = PrintStage::LayDownLength;
    fill.Clip.Floats = {{"Progress", {{0.0f, 0.0f}, {PrintStage::LayDownLength, 1.0f}}}};
    fill.SpeedParameter = "SpeedMultiplier";
    Engine::AnimatorController controller;
    controller.States = {idle, fill};
    controller.DefaultState = "Idle";
    controller.Floats = {{"SpeedMultiplier", 1.0f}};
    return controller;
}

// A track near the top with an accent fill that the popup's bar draws from the left.
Velto::UI::ProgressBar& FilledBar(GameObject& root, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject& track = UiParts::Rect(root, "Track", UiParts::TopCentre, position, size);
    UiParts::Picture(track, "", UiParts::Panel()).RaycastTarget = false;
    Engine::Image& image = UiParts::Picture(UiParts::Fill(track, "Fill"), "", UiParts::Accent());
    image.RaycastTarget = false;
    image.Type = Engine::Image::ImageType::Filled;
    image.Method = Engine::Image::FillMethod::Horizontal;
    image.SetFillAmount(0.0f);
    auto& bar = root.AddComponent<Velto::UI::ProgressBar>();
    bar.SetType(Velto::UI::ProgressBar::Type::Filled);
    bar.SetImage(&image);
    return bar;
}

// The local kit's ad as this game words it, with the game's name on the ad itself.
Engine::AdOverlayWords AdWords() {
    Engine::AdOverlayWords words;
    words.Slogan = Velto::Core::GameIdentity::Title;
    words.InterstitialTitle = "Advertisement";
    words.RewardedTitle = "Rewarded ad";
    words.InterstitialCountdown = "Ends in {} s";
    words.RewardedCountdown = "Reward in {} s";
    words.InterstitialDone = "Tap \xC3\x97 to close";
    words.RewardedDone = "Reward earned";
    return words;
}

} // namespace

void GameScreens::Build(Engine::Scene& scene) {
    GameObject& popups = scene.CreateObject(PopupsName);
    // Driven by the wardrobe alone, which hides the popups while it is up; each popup's own group is
    // left to its fades, so a popup shown or hidden meanwhile is as the game left it once the wardrobe
    // closes.
    popups.AddComponent<Engine::CanvasGroup>();
    BuildProgressBar(popups);
    BuildLocationProgressBar(popups);
    BuildTransition(popups);
    BuildWinScreen(scene);
    BuildWardrobe(scene);
    Engine::AdOverlayView::Create(scene, AdWords());
}

void GameScreens::BuildProgressBar(GameObject& popups) {
    GameObject& root = PopupRoot(popups, "ProgressBarPopup", 20);
    Velto::UI::ProgressBar& bar = FilledBar(root, {0, -300}, {560, 36});
    auto& animator = root.AddComponent<Engine::Animator>(BarController());
    Engine::Ref<Velto::UI::ProgressBar> target(bar);
    animator.BindProperty("Progress", [target](float value) {
        if (Velto::UI::ProgressBar* live = target.Get())
            live->SetDirectValue(value);
    });
    root.AddComponent<ProgressBarPopup>().PopupScreenType = Velto::UI::PopupScreenType::ProgressBar;
}

// No game code shows it: it is there for the scene's controls, above the hold bar and slimmer.
void GameScreens::BuildLocationProgressBar(GameObject& popups) {
    GameObject& root = PopupRoot(popups, "LocationProgressBarPopup", 25);
    FilledBar(root, {0, -230}, {440, 24});
    root.AddComponent<LocationProgressBarPopup>().PopupScreenType =
        Velto::UI::PopupScreenType::LocationProgressBar;
}

void GameScreens::BuildTransition(GameObject& popups) {
    GameObject& root = PopupRoot(popups, "TransitionPopup", 30);
    GameObject& word = UiParts::Rect(root, "Word", UiParts::Centre, {0, 260}, {600, 140});
    Engine::Text& label = UiParts::Label(word, "", 84, Velto::Art::Palette::CaptionPink);
    // The word pops as it flashes.
    Motion::Pop(word, 0.7f, 0.3f);
    auto& popup = root.AddComponent<TransitionPopup>();
    popup.PopupScreenType = Velto::UI::PopupScreenType::Transition;
    popup.SetWordLabel(&label);
}

void GameScreens::BuildWinScreen(Engine::Scene& scene) {
    GameObject& root = ScreenRoot(scene, "WinScreen", 40);
    // The dim behind the card also keeps touches off the game while the screen is up.
    UiParts::Picture(UiParts::Backdrop(root, "Dim"), "", Engine::Color{0.24f, 0.17f, 0.29f, 0.55f});
    GameObject& card = UiParts::Rect(root, "Card", UiParts::Centre, {0, 40}, {600, 760});
    UiParts::Picture(card, "", UiParts::Panel()).RaycastTarget = false;
    UiParts::Label(UiParts::Rect(card, "Title", UiParts::TopCentre, {0, -90}, {520, 100}), "WELL DONE!", 64,
                   UiParts::Ink());
    GameObject& coins = UiParts::Rect(card, "Coins", UiParts::Centre, {0, 120}, {480, 120});
    UiParts::Picture(UiParts::Rect(coins, "CoinIcon", {0.0f, 0.5f}, {60, 0}, {90, 90}), "icon_coin",
                     Velto::Art::Palette::Coin)
        .RaycastTarget = false;
    Engine::Text& amount = UiParts::Label(
        UiParts::Rect(coins, "Amount", UiParts::Centre, {40, 0}, {320, 120}), "0", 80, UiParts::Ink());

    GameObject& multiply = UiParts::Rect(card, "MultiplyButton", UiParts::Centre, {0, -90}, {360, 120});
    Engine::Button& multiplyButton = UiParts::CaptionButton(multiply, "", 52);
    Engine::Text& multiplier = *multiply.GetComponentInChildren<Engine::Text>();
    GameObject& icon = UiParts::Rect(multiply, "Icon", {1.0f, 0.5f}, {-50, 0}, {70, 70});
    Engine::Image& multiplyIcon = UiParts::Picture(icon, "icon_multiply_free", UiParts::White());
    multiplyIcon.RaycastTarget = false;

    GameObject& proceed = UiParts::Rect(card, "ContinueButton", UiParts::BottomCentre, {0, 90}, {360, 110});
    Engine::Button& continueButton = UiParts::CaptionButton(proceed, "CONTINUE", 48);
    proceed.SetActive(false);

    WinScreen::Setup setup;
    setup.RewardedLevelCoins = &amount;
    setup.ContinueButton = &proceed;
    setup.MultiplierValue = &multiplier;
    setup.MultiplyButton = &multiply;
    setup.MultiplyIcon = &multiplyIcon;
    auto& win = root.AddComponent<WinScreen>(setup);
    win.MenuScreenType = Velto::UI::MenuScreenType::Victory;
    multiplyButton.OnClick.AddListener(win, [&win] { win.ShowRewardAd(); });
    // One victory and one reset per won level: the screen closes, then the HUD ends the level.
    continueButton.OnClick.AddListener(win, [&win] {
        win.ToggleNextLevelButton(false);
        win.Close();
        Velto::UI::UIManager::Instance().CallLevelEnd();
    });
}

void GameScreens::BuildWardrobe(Engine::Scene& scene) {
    GameObject& root = ScreenRoot(scene, "WardrobeScreen", 50);
    // The mascot's stage shows through the screen; this clear cover still keeps every touch off the game.
    UiParts::Picture(UiParts::Backdrop(root, "TouchCover"), "", Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    // Across the whole width, however wide the screen.
    GameObject& titleBar = UiParts::Rect(root, "TitleBar", UiParts::TopCentre, {0, -100}, {0, 200});
    titleBar.GetRectTransform()->AnchorMin.x = 0.0f;
    titleBar.GetRectTransform()->AnchorMax.x = 1.0f;
    UiParts::Picture(titleBar, "", UiParts::Panel()).RaycastTarget = false;
    UiParts::Label(UiParts::Rect(root, "Title", UiParts::TopCentre, {0, -100}, {600, 100}), "WARDROBE", 64,
                   UiParts::Ink());
    GameObject& controls = UiParts::Fill(root, "Controls");
    WardrobeStage& stage = WardrobeStage::Build(scene);
    WardrobeBuilder::Build(controls, stage.MascotStand());
    GameObject& close = UiParts::Rect(root, "CloseButton", UiParts::TopCentre, {260, -100}, {90, 90});
    Engine::Button& closeButton = UiParts::CaptionButton(close, "X", 48);
    WardrobeMenu::Setup setup;
    setup.Stage = &stage.GetGameObject();
    for (const char* name : {GameHud::CanvasName, PopupsName})
        if (GameObject* level = scene.Find(name))
            setup.LevelGroups.push_back(level->GetComponent<Engine::CanvasGroup>());
    auto& screen = root.AddComponent<WardrobeMenu>(setup);
    screen.MenuScreenType = Velto::UI::MenuScreenType::Wardrobe;
    closeButton.OnClick.AddListener(screen, [&screen] { screen.Close(); });
}

} // namespace Pello
