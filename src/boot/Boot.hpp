// The start-up screen: animates its "LOADING" label, waits a minimum time and then for the publisher kit
// to be ready, and hands over to the game scene, whose arrival begins the game.
#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Text;
}

class Boot : public Velto::Core::SingletonBehaviour<Boot> {
public:
    static constexpr const char* GameScene = "scn_game";
    static constexpr const char* LoadingWord = "LOADING";

    // Scene data, given when the component is added since both routines start at its creation step.
    struct Setup {
        // Seconds of scaled time before the hand-over can begin.
        float BootDelay = 3.0f;
        Engine::Text* LoadingText = nullptr;
        // Seconds of scaled time between two frames of the loading animation.
        float LoadingTextDelay = 0.25f;
    };

    Boot() = default;
    explicit Boot(const Setup& setup);

    // Scene data.
    void SetLoadingText(Engine::Text* loadingText);

protected:
    void OnSingletonAwake() override;

private:
    // The label as the scene gave it, then one, two and three dots appended, then the word alone again,
    // one frame every _loadingTextDelay; runs until the component goes away.
    Engine::Routine LoadingAnimation();
    // The minimum delay, the kit's initialised flag (checked once a frame), then the hand-over.
    Engine::Routine BootCR();
    // With a configuration the game cannot play, stops on an error screen naming the file, the field and
    // the value, and keeps the stored progress from being written over; true when it stopped.
    bool StopOnBrokenConfiguration();

    float _bootDelay = 3.0f;
    Engine::Ref<Engine::Text> _loadingText;
    float _loadingTextDelay = 0.25f;
};
