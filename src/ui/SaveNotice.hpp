// A banner on the HUD that tells the player, in plain words, that progress could not be saved or read:
// it takes each notice of the profile once and shows it for a few seconds of real time.
#pragma once

#include <string>

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Velto::UI {

class SaveNotice final : public Engine::MonoBehaviour {
public:
    struct Setup {
        // Shown while a notice is up; hidden otherwise.
        Engine::GameObject* Banner = nullptr;
        Engine::Text* Message = nullptr;
        // Seconds of real time a notice stays up.
        float ShowSeconds = 6.0f;
    };

    SaveNotice() = default;
    explicit SaveNotice(const Setup& setup);

    // The notice on screen, or empty.
    const std::string& GetShownText() const { return _shown; }

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> _banner;
    Engine::Ref<Engine::Text> _message;
    float _showSeconds = 6.0f;
    // Real time at which the notice on screen goes away.
    float _hideAt = 0.0f;
    std::string _shown;
};

} // namespace Velto::UI
