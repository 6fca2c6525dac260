#include "boot/Boot.hpp"

#include "audio/ClipLibrary.hpp"
#include "boot/SceneLoader.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Runtime.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"
#include "sdk/MarroImplementation.hpp"

namespace {

// Breaks text into lines of at most width characters at spaces, for a label that does not wrap.
std::string Wrapped(const std::string& text, size_t width) {
    std::string out;
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;
    for (char c : text) {
        out += c;
        if (c == ' ')
            lastSpace = out.size() - 1;
        if (out.size() - lineStart > width && lastSpace != std::string::npos && lastSpace > lineStart) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

} // namespace

Boot::Boot(const Setup& setup)
    : _bootDelay(setup.BootDelay), _loadingText(setup.LoadingText),
      _loadingTextDelay(setup.LoadingTextDelay) {}

void Boot::SetLoadingText(Engine::Text* loadingText) {
    _loadingText = Engine::Ref<Engine::Text>(loadingText);
}

void Boot::OnSingletonAwake() {
    SingletonBehaviour<Boot>::OnSingletonAwake();
    if (StopOnBrokenConfiguration())
        return;
    StartRoutine(LoadingAnimation());
    StartRoutine(BootCR());
}

bool Boot::StopOnBrokenConfiguration() {
    if (!Velto::Data::DataManager::Exists())
        return false;
    const std::vector<Velto::Data::ConfigError>& errors =
        Velto::Data::DataManager::Instance().GetLoadErrors();
    if (errors.empty())
        return false;
    if (Velto::Player::Profile::Exists())
        Velto::Player::Profile::Instance().HoldSaving(true);
    Engine::Log::Error("[BOOT] The game configuration cannot be played; the game stops here and the saved "
                       "progress is left untouched.");
    const Velto::Data::ConfigError& first = errors.front();
    std::string screen = "The game cannot start.\n\n" + Wrapped("File: " + first.File, 44) + "\n" +
                         Wrapped("Field: " + first.Path, 44) + "\n" + Wrapped(first.Message, 44);
    if (errors.size() > 1)
        screen += "\n\n(" + std::to_string(errors.size() - 1) + " more problem(s) in the log)";
    // The loading label becomes the error screen: the boot screen has nothing else to show.
    if (Engine::Text* label = _loadingText.Get()) {
        label->FontSize = 26;
        if (Engine::RectTransform* rect = label->GetGameObject().GetRectTransform())
            rect->SizeDelta = {660, 560};
        label->SetText(screen);
    }
    return true;
}

Engine::Routine Boot::LoadingAnimation() {
    // The label is looked up at every frame of the animation, so a label that goes away first only ends
    // the writing, not the routine.
    auto append = [this](const char* text) {
        if (Engine::Text* label = _loadingText.Get())
            label->SetText(label->GetText() + text);
    };
    co_await Engine::WaitForSeconds{_loadingTextDelay};
    while (true) {
        for (int dot = 0; dot < 3; ++dot) {
            append(".");
            co_await Engine::WaitForSeconds{_loadingTextDelay};
        }
        if (Engine::Text* label = _loadingText.Get())
            label->SetText(LoadingWord);
        co_await Engine::WaitForSeconds{_loadingTextDelay};
    }
}

Engine::Routine Boot::BootCR() {
    co_await Engine::WaitForSeconds{_bootDelay};
    co_await Engine::WaitUntil{[] { return MarroImplementation::IsInitialized(); }};
    // The sounds have had the whole boot screen to be made; whatever is left is awaited here, so no frame
    // of the game makes one.
    Engine::Runtime::Current().Service<Velto::Audio::ClipLibrary>().MakeAll();
    // The game manager lives in the start-up scene and survives the change, so it exists here already.
    GameManager* gameManager = &GameManager::Instance();
    Engine::Ref<GameManager> manager(gameManager);
    SceneLoader::Instance().TransitionTo(GameScene, [manager] {
        if (GameManager* target = manager.Get())
            target->BeginGame();
    });
}
