#include "boot/Boot.hpp"

#include "boot/SceneLoader.hpp"
#include "game/GameManager.hpp"
#include "platform/ui/Text.hpp"
#include "sdk/MarroImplementation.hpp"

Boot::Boot(const Setup& setup)
    : _bootDelay(setup.BootDelay), _loadingText(setup.LoadingText),
      _loadingTextDelay(setup.LoadingTextDelay) {}

void Boot::SetLoadingText(Engine::Text* loadingText) {
    _loadingText = Engine::Ref<Engine::Text>(loadingText);
}

void Boot::OnSingletonAwake() {
    SingletonBehaviour<Boot>::OnSingletonAwake();
    StartRoutine(LoadingAnimation());
    StartRoutine(BootCR());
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
    // The game manager lives in the start-up scene and survives the change, so it exists here already.
    GameManager* gameManager = &GameManager::Instance();
    Engine::Ref<GameManager> manager(gameManager);
    SceneLoader::Instance().TransitionTo(GameScene, [manager] {
        if (GameManager* target = manager.Get())
            target->BeginGame();
    });
}
