/*
 * Lays out the gameplay HUD as a tree of UI objects and gathers references to the parts that
 * change during play in one setup, which the UI manager receives when it is added to the root.
 * Clicks on the step-two, retry, wardrobe and settings buttons are wired after that, because they
 * call the manager. The step panels are made early, since the goal card, the step-two button, the
 * hold area and the post are all hung in them. The route hint finds its targets in the scene by
 * name, so the table has to be built before the HUD.
 */
#include "scenes/GameHud.hpp"

#include <string>

#include "art/Palette.hpp"
#include "currency/CurrencyType.hpp"
#include "paint/TapAndHold.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Motion.hpp"
#include "scenes/UiParts.hpp"
#include "ui/GamePause.hpp"
#include "ui/MenuScreenType.hpp"
#include "ui/RouteHint.hpp"
#include "ui/SaveNotice.hpp"
#include "ui/Step3UI.hpp"
#include "ui/Tutorial.hpp"
#include "ui/UIManager.hpp"
#include "ui/WalletDisplay.hpp"

namespace Pello {

namespace {

using Engine::GameObject;

// Rows share this size, so the caller's y alone keeps them apart: -60 and -135 put two 64-high
// rows 75 apart, with 11 units between them. The label and icon made here are the ones the display
// is given to work on.
Velto::Currency::WalletDisplay& Wallet(GameObject& top, const char* name, float y, const char* icon,
                                       Engine::Color iconColor, Velto::Currency::CurrencyType type) {
    GameObject& object = UiParts::Rect(top, name, UiParts::TopRight, {-110, y}, {180, 64});
    UiParts::Picture(object, "", UiParts::Panel()).RaycastTarget = false;
    GameObject& iconObject = UiParts::Rect(object, "Icon", {0.0f, 0.5f}, {32, 0}, {50, 50});
    Engine::Image& image = UiParts::Picture(iconObject, icon, iconColor);
    image.RaycastTarget = false;
    Engine::Text& amount = UiParts::Label(UiParts::Rect(object, "Amount", {0.6f, 0.5f}, {0, 0}, {140, 60}),
                                          "0", 34, UiParts::Ink());
    return object.AddComponent<Velto::Currency::WalletDisplay>(
        Velto::Currency::CurrencyDisplay::Setup{&amount, &image}, type);
}

} // namespace

// The component goes on the HUD root and not on the banner, so switching the banner off does not
// switch off the code that drives it. The message starts empty because its text comes from the
// component.
void GameHud::BuildSaveNotice(Engine::GameObject& hud) {
    GameObject& notice = UiParts::Rect(hud, "SaveNotice", UiParts::BottomCentre, {0, 150}, {680, 110});
    UiParts::Picture(notice, "", UiParts::Panel()).RaycastTarget = false;
    Engine::Text& noticeText = UiParts::Label(UiParts::Fill(notice, "Message"), "", 26, UiParts::Ink());
    hud.AddComponent<Velto::UI::SaveNotice>(Velto::UI::SaveNotice::Setup{&notice, &noticeText});
}

// Needs the table's objects in the scene already, and has to run before the screens are built, as
// the wardrobe looks this canvas up by name to hide it.
Velto::UI::UIManager& GameHud::Build(Engine::Scene& scene) {
    GameObject& hud = scene.CreateObject(CanvasName, Engine::TransformKind::Rect);
    // Below the popups at 20 to 30, the win screen at 40 and the wardrobe at 50, so each of them
    // covers the HUD.
    UiParts::ScreenCanvas(hud).SortOrder = 10;
    // Driven by the wardrobe alone, which hides the HUD while it is up.
    hud.AddComponent<Engine::CanvasGroup>();
    Velto::UI::UIManager::HudSetup setup;

    // Everything at the top that hides while a level's number and progress are not wanted.
    GameObject& top = UiParts::Fill(hud, "LevelCanvas");
    // Only the pill, the step circles and the day caption hang under this group. The wallet, the
    // buttons and the step panels are children of the HUD root, so fading the group leaves them
    // alone.
    setup.LevelCanvas = &top.AddComponent<Engine::CanvasGroup>();
    GameObject& pill = UiParts::Rect(top, "LevelPill", UiParts::TopCentre, {0, -70}, {220, 72});
    UiParts::Picture(pill, "", Velto::Art::Palette::ButtonFill).RaycastTarget = false;
    setup.LevelNumber = &UiParts::Label(UiParts::Fill(pill, "LevelNumber"), "1", 40, UiParts::White());
    // Has to come before the goal card and everything else placed in a step's panel, since it
    // makes those panels.
    Steps steps = BuildStepIndicator(top);
    setup.DayNumberText =
        &UiParts::Label(UiParts::Rect(top, "DayNumber", UiParts::TopCentre, {0, -220}, {320, 60}), "DAY 1",
                        40, UiParts::Ink());

    // The soft balance first, the hard one second.
    setup.CurrencyDisplays = {&Wallet(hud, "SoftCurrency", -60, "icon_coin", Velto::Art::Palette::Coin,
                                      Velto::Currency::CurrencyType::Soft),
                              &Wallet(hud, "HardCurrency", -135, "icon_gem", UiParts::White(),
                                      Velto::Currency::CurrencyType::Hard)};

    // Retry, wardrobe, gear and pause get just their picture here. Their Button components follow
    // once the manager exists, and their pictures stay raycast targets so that they can take the
    // taps.
    GameObject& retry = UiParts::Rect(hud, "RetryButton", UiParts::TopLeft, {70, -70}, {90, 90});
    UiParts::Picture(retry, "icon_retry", UiParts::White());
    setup.RetryButtonObject = &retry;
    GameObject& wardrobe = UiParts::Rect(hud, "WardrobeButton", UiParts::TopLeft, {70, -175}, {80, 80});
    UiParts::Picture(wardrobe, "icon_wardrobe", UiParts::White());
    GameObject& gear = UiParts::Rect(hud, "SettingsButton", UiParts::TopLeft, {165, -175}, {80, 80});
    UiParts::Picture(gear, "icon_gear", UiParts::White());
    // Under the currencies, on the right.
    GameObject& pause = UiParts::Rect(hud, "PauseButton", UiParts::TopRight, {-60, -215}, {80, 80});
    UiParts::Picture(pause, "icon_pause", UiParts::White());

    // The goal hand card slides in from the left to its place at the top left.
    const Engine::Vector2 goalPlace{100, -330};
    // Starts at x = 100 - 300 = -200; being 170 wide, it is wholly past the left edge before it
    // slides in. As a child of step one's panel it is shown and hidden with that step.
    GameObject& goal = UiParts::Rect(*steps.Panels[0].Get(), "GoalHand", UiParts::TopLeft,
                                     {goalPlace.x - 300, goalPlace.y}, {170, 170});
    setup.HandColorGoal = &UiParts::Picture(goal, "", UiParts::White());
    setup.HandColorGoal->RaycastTarget = false;
    setup.GoalAnimation = &Motion::SlideTo(goal, goalPlace, 0.5f);

    // Copied rather than moved, because the panels in steps are still read further down.
    setup.Steps = steps.Panels;
    setup.SelectedCircles = steps.Selected;
    setup.CompletedCircles = steps.Completed;

    // Step one: the step-two button rises from the bottom when the hand reaches the zone.
    GameObject& stepOne = *steps.Panels[0].Get();
    const Engine::Vector2 buttonPlace{0, 170};
    // Starts at y -120, which hides all of its 110 height under the bottom edge, and slides up to
    // 170.
    GameObject& next =
        UiParts::Rect(stepOne, "StepTwoButton", UiParts::BottomCentre, {buttonPlace.x, -120}, {320, 110});
    Engine::Button& nextButton = UiParts::CaptionButton(next, "NEXT >", 48);
    setup.StepTwoButtonGameObject = &next;
    setup.Step2ButttonAnimation = &Motion::SlideTo(next, buttonPlace, 0.4f);
    // Stays inactive until the step can be left; the setup carries both the object to switch on
    // and the slide to play.
    next.SetActive(false);

    // Step two: the whole screen below the top bar is the hold area.
    GameObject& stepTwo = *steps.Panels[1].Get();
    GameObject& hold = UiParts::Rect(stepTwo, "TapAndHold", UiParts::Centre, {0, -120}, {720, 1000});
    // Alpha 0 makes the picture invisible, but it remains a raycast target, and that is what lets
    // the hold area receive touches. Removing it as an empty picture would leave the area with
    // nothing to hit.
    UiParts::Picture(hold, "", Engine::Color{1, 1, 1, 0});
    setup.TapAndHold = &hold.AddComponent<TapAndHold>();
    Engine::Text& reveal =
        UiParts::Label(UiParts::Rect(stepTwo, "TapToReveal", UiParts::BottomCentre, {0, 260}, {600, 90}),
                       "TAP TO REVEAL", 54, Velto::Art::Palette::CaptionPink);
    // Turns off the text component only; the object stays active, so enabling the text again is
    // enough to show the caption.
    reveal.SetEnabled(false);
    setup.TapToReveal = &reveal;

    BuildStepThree(*steps.Panels[2].Get());

    GameObject& onboarding = UiParts::Rect(hud, "Onboarding", UiParts::BottomCentre, {0, 140}, {640, 80});
    UiParts::Label(onboarding, "DRAG THE HAND THROUGH THE PAINT", 32, UiParts::Ink());
    setup.Onboarding = &onboarding;
    BuildHints(hud);
    BuildRouteHint(scene, hud, stepOne);

    // The manager sits on the HUD's root so it collects every hint below it.
    auto& ui = hud.AddComponent<Velto::UI::UIManager>(setup);
    // The click handlers keep a plain reference to the manager, so they can be wired only after it
    // has been added.
    nextButton.OnClick.AddListener(ui, [&ui] { ui.SwitchToStepTwo(); });
    retry.AddComponent<Engine::Button>().OnClick.AddListener(ui, [&ui] { ui.RestartLevel(); });
    wardrobe.AddComponent<Engine::Button>().OnClick.AddListener(
        ui, [&ui] { ui.ShowMenu(Velto::UI::MenuScreenType::Wardrobe); });
    gear.AddComponent<Engine::Button>().OnClick.AddListener(
        ui, [&ui] { ui.ShowMenu(Velto::UI::MenuScreenType::Settings); });
    // Looks the pause up at click time, so it need not exist while the HUD is being built. A click
    // does nothing if there is none.
    pause.AddComponent<Engine::Button>().OnClick.AddListener(ui, [] {
        if (Velto::UI::GamePause::Exists())
            Velto::UI::GamePause::Instance().ShowCard(true);
    });
    return ui;
}

// Makes the circles under top but the panels under top's parent. The three returned lists run in
// step order, so index 0 is step one in each, and the callers rely on that.
GameHud::Steps GameHud::BuildStepIndicator(GameObject& top) {
    Steps steps;
    GameObject& indicator = UiParts::Rect(top, "StepIndicator", UiParts::TopCentre, {0, -150}, {300, 60});
    // Made before the circles so that they are drawn over it. Its 220 length reaches from the
    // centre of the first circle to the centre of the last.
    UiParts::Picture(UiParts::Rect(indicator, "Line", UiParts::Centre, {0, 0}, {220, 6}), "", UiParts::Ink())
        .RaycastTarget = false;
    // A sibling of the level group, not a child, so hiding the level number and progress does not
    // hide the step being played.
    GameObject& panels = UiParts::Fill(*top.GetParent(), "StepPanels");
    for (int step = 1; step <= 3; ++step) {
        const std::string number = std::to_string(step);
        // Steps 1, 2 and 3 give x = -110, 0 and 110, which keeps the row centred on the line.
        GameObject& circle = UiParts::Rect(indicator, "Step" + number + "Circle", UiParts::Centre,
                                           {(step - 2) * 110.0f, 0}, {48, 48});
        UiParts::Picture(circle, "", UiParts::White()).RaycastTarget = false;
        GameObject& selected = UiParts::Fill(circle, "Selected");
        UiParts::Picture(selected, "", UiParts::Accent()).RaycastTarget = false;
        // A finished step keeps its white circle and shows a tick in it.
        GameObject& completed = UiParts::Rect(circle, "Completed", UiParts::Centre, {0, 0}, {40, 40});
        UiParts::Picture(completed, "icon_tick", UiParts::White()).RaycastTarget = false;
        // Step one is the starting state: its circle is marked and its panel is the only active
        // one. Change both together, or the circle and the panel shown will disagree.
        selected.SetActive(step == 1);
        completed.SetActive(false);
        GameObject& panel = UiParts::Fill(panels, "Step" + number + "Panel");
        panel.SetActive(step == 1);
        steps.Panels.push_back(&panel);
        steps.Selected.push_back(&selected);
        steps.Completed.push_back(&completed);
    }
    return steps;
}

// Both hints start inactive and carry a Tutorial component whose type tells them apart. Their
// tweens loop without end, so a hint leaves the screen by being switched off, not by finishing.
void GameHud::BuildHints(GameObject& hud) {
    // The drag hint: a pointing hand sliding left and right under the buckets until the first touch.
    GameObject& drag = UiParts::Rect(hud, "DragHint", UiParts::Centre, {-160, -260}, {150, 150});
    drag.AddComponent<Tutorial>(::TutorialType::HorizontalDrag);
    UiParts::Picture(drag, "hint_drag_hand", UiParts::White()).RaycastTarget = false;
    Engine::TweenAnimationSetup sway;
    sway.Kind = Engine::TweenAnimationKind::LocalMoveX;
    // Relative to the start at x -160, so the hand swings to -160 + 320 = 160 and back, evenly
    // about the middle. Moving the start means changing this distance too.
    sway.EndValue = {320.0f, 0.0f, 0.0f};
    sway.Relative = true;
    sway.Duration = 1.0f;
    sway.EaseType = Engine::Ease::InOutQuad;
    sway.Loops = -1;
    sway.Loop = Engine::LoopType::Yoyo;
    Motion::Add(drag, sway);
    drag.SetActive(false);

    // The hold hint: "HOLD" with a pulsing finger in the bottom third.
    GameObject& tap = UiParts::Rect(hud, "TapHint", UiParts::BottomCentre, {0, 420}, {220, 220});
    tap.AddComponent<Tutorial>(::TutorialType::Tap);
    // The pulse runs on this child and not on the hint's root, so the HOLD caption keeps its size.
    GameObject& finger = UiParts::Rect(tap, "Finger", UiParts::Centre, {0, 20}, {140, 140});
    UiParts::Picture(finger, "hint_drag_hand", UiParts::White()).RaycastTarget = false;
    Engine::TweenAnimationSetup pulse;
    pulse.Kind = Engine::TweenAnimationKind::LocalScale;
    // An absolute scale, unlike the sway's relative move: the finger shrinks to 85 percent in half
    // a second and grows back in the next half.
    pulse.EndValue = Engine::Vector3(0.85f);
    pulse.Duration = 0.5f;
    pulse.EaseType = Engine::Ease::InOutQuad;
    pulse.Loops = -1;
    pulse.Loop = Engine::LoopType::Yoyo;
    Motion::Add(finger, pulse);
    UiParts::Label(UiParts::Rect(tap, "Caption", UiParts::BottomCentre, {0, 20}, {220, 60}), "HOLD", 48,
                   UiParts::Ink());
    tap.SetActive(false);
}

// The component sits on the HUD root and is handed the pointer, which starts inactive, so it can
// run while the pointer is hidden.
void GameHud::BuildRouteHint(Engine::Scene& scene, GameObject& hud, GameObject& stepOne) {
    GameObject& pointer = UiParts::Rect(hud, "RouteHint", UiParts::Centre, {0, 0}, {130, 130});
    UiParts::Picture(pointer, "hint_drag_hand", UiParts::White()).RaycastTarget = false;
    pointer.SetActive(false);
    Velto::UI::RouteHint::Setup setup;
    setup.Hand = scene.Find("Hand");
    // Collects PaintBucket1, PaintBucket2 and so on, and stops at the first name not found. The
    // numbers must therefore run without a gap: with 1, 2 and 4 in the scene, bucket 4 would be
    // left out.
    for (int bucket = 1; GameObject* found = scene.Find("PaintBucket" + std::to_string(bucket)); ++bucket)
        setup.Buckets.push_back(found);
    setup.Zone = scene.Find("StepTwoZone");
    setup.StepOnePanel = &stepOne;
    setup.Pointer = &pointer;
    hud.AddComponent<Velto::UI::RouteHint>(setup);
}

void GameHud::BuildStepThree(GameObject& panel) {
    // The painting as a post: a white card, the heart with the likes racing up, then the money.
    // The painting shows through the card's open middle; the likes and the money sit on its lower strip.
    GameObject& card = UiParts::Rect(panel, "PostCard", UiParts::Centre, {0, -1100}, {560, 760});
    UiParts::Picture(UiParts::Rect(card, "Strip", UiParts::BottomCentre, {0, 115}, {560, 230}), "",
                     UiParts::Panel())
        .RaycastTarget = false;
    // Carries the card up 1040 units in half a second. The end of this slide is also the cue for
    // the like counter, wired below.
    Engine::TweenAnimation& entry = Motion::SlideTo(card, {0, -60}, 0.5f);
    GameObject& likes = UiParts::Rect(card, "Likes", UiParts::BottomCentre, {0, 150}, {400, 70});
    UiParts::Picture(UiParts::Rect(likes, "Heart", {0.0f, 0.5f}, {40, 0}, {60, 60}), "icon_like",
                     Velto::Art::Palette::Like)
        .RaycastTarget = false;
    Engine::Text& likeCounter =
        UiParts::Label(UiParts::Rect(likes, "LikeCounter", UiParts::Centre, {30, 0}, {280, 70}), "0", 44,
                       Velto::Art::Palette::LikeText);

    GameObject& reward = UiParts::Rect(card, "Reward", UiParts::BottomCentre, {0, 70}, {400, 70});
    Engine::TweenAnimationSetup grow;
    grow.Kind = Engine::TweenAnimationKind::LocalScale;
    grow.EndValue = Engine::Vector3(1.15f);
    grow.Duration = 0.2f;
    // Two yoyo loops are one trip up to 1.15 and one back, 0.4 seconds in all, so the reward ends
    // at the size it began with. An odd count would leave it enlarged.
    grow.Loops = 2;
    grow.Loop = Engine::LoopType::Yoyo;
    // Waits to be played through the setup instead of starting with the panel; with AutoKill off
    // it outlives its first run and can be played again.
    grow.AutoPlay = false;
    grow.AutoKill = false;
    Engine::TweenAnimation& rewardTween = Motion::Add(reward, grow);
    // This one label serves both the step's money counter and the currency display on the same
    // object.
    Engine::Text& money =
        UiParts::Label(UiParts::Fill(reward, "MoneyWon"), "+ 0", 44, Velto::Art::Palette::CoinText);
    // The bills fly into this counter as the money counts up.
    reward.AddComponent<Velto::Currency::CurrencyDisplay>(
        Velto::Currency::CurrencyDisplay::Setup{&money, nullptr});

    GameObject& nextDay = UiParts::Rect(panel, "NextDayButton", UiParts::BottomCentre, {0, 110}, {360, 110});
    Engine::Button& nextDayButton = UiParts::CaptionButton(nextDay, "NEXT DAY", 48);
    nextDay.SetActive(false);

    Step3UI::Setup setup;
    setup.MoneyWonCounter = &money;
    setup.LikeCounter = &likeCounter;
    setup.RewardAnimation = &rewardTween;
    setup.NextDayButton = &nextDay;
    setup.RestartAnimations = {&entry};
    auto& step3 = panel.AddComponent<Step3UI>(setup);
    // The tween may finish after the component is gone, so the callback holds a Ref and checks it.
    // Counting starts here so that the likes do not race up while the card is still moving.
    entry.AddOnComplete([target = Engine::Ref<Step3UI>(step3)] {
        if (Step3UI* live = target.Get())
            live->AnimateLikeCounterText();
    });
    // Hides the button before opening the menu, so a second tap cannot open it again. The manager
    // is fetched on click because it has not been added yet when this panel is built.
    Engine::Ref<Engine::GameObject> button(nextDay);
    nextDayButton.OnClick.AddListener(nextDay, [button] {
        Engine::SetActiveIfLive(button, false);
        Velto::UI::UIManager::Instance().ShowMenu(Velto::UI::MenuScreenType::Victory);
    });
}

} // namespace Pello
