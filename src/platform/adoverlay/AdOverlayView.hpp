// The local publisher kit's full-screen ad drawn with the UI toolkit: a dimmed screen, a card that names the
// ad, its real-time countdown and a close control, above every other canvas.
#pragma once

#include <string>

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {

class Button;
class CanvasGroup;
class Scene;
class Text;

namespace Sdk {
class AdOverlay;
}

// What the overlay says; the game words it. A countdown's "{}" is replaced by the whole seconds left.
struct AdOverlayWords {
    // On the ad itself; a neutral overlay shows none.
    std::string Slogan;
    std::string InterstitialTitle = "Advertisement";
    std::string RewardedTitle = "Rewarded ad";
    std::string InterstitialCountdown = "Ends in {} s";
    std::string RewardedCountdown = "Reward in {} s";
    std::string InterstitialDone = "Tap \xC3\x97 to close";
    std::string RewardedDone = "Reward earned";
};

class AdOverlayView : public MonoBehaviour {
public:
    // Above the game's canvases, so the ad takes every touch while it is up.
    static constexpr int SortOrder = 1000;

    // Builds the view as a root object of the scene; it follows whatever the kit's overlay shows.
    static AdOverlayView& Create(Scene& scene, AdOverlayWords words = {});

    void Update() override;

    Ref<CanvasGroup> Group;
    Ref<Text> Title;
    Ref<Text> Countdown;
    Ref<Button> CloseButton;
    // Tapping the ad itself counts as a click.
    Ref<Button> AdBody;

private:
    AdOverlayWords _words;

    // The overlay of the installed kit, when it is the local one (a recording double has none).
    static Sdk::AdOverlay* CurrentOverlay();
};

} // namespace Engine
