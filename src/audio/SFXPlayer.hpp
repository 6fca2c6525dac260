// The sound effects: a ring of one-shot sources handed out in turn and a growing pool of looping ones,
// routed to the in-game or the user-interface mixer group.
#pragma once

#include <optional>
#include <vector>

#include "core/ManagedPool.hpp"
#include "core/Pool.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/audio/AudioSource.hpp"

namespace Velto::Audio {

class SFXPlayer : public Velto::Core::SingletonBehaviour<SFXPlayer> {
public:
    static constexpr int OneShotSourceCount = 8;
    // One-shot sources looked at per play before a busy one is cut off and reused.
    static constexpr int SourcesTriedPerPlay = 3;

    // Scene data: the output groups for in-game and for user-interface sounds.
    struct Setup {
        Engine::AudioMixerGroup* SFXGroup = nullptr;
        Engine::AudioMixerGroup* UIGroup = nullptr;
    };

    SFXPlayer() = default;
    explicit SFXPlayer(const Setup& setup);

    // True while the profile's sound switch is off.
    bool IsMuted() const;
    // Stores the switch in the profile and applies it to every source.
    void SetMute(bool mute);
    // The source now playing the clip, or nullptr when none could be had. Volume 0 to 1.
    Engine::AudioSource* Play(Engine::AudioClip* clip, bool loop = false, bool inGame = true,
                              float volume = 1.0f);
    void PlayInGame(Engine::AudioClip* clip, float volume = 1.0f);
    void PlayInUI(Engine::AudioClip* clip, float volume = 1.0f);
    // Stops the source; a looping one handed out by this player goes back to its pool.
    void Stop(Engine::AudioSource* source);

    // The one-shot sources in ring order, and the looping sources free and in use.
    std::vector<Engine::AudioSource*> GetOneShotSources() const;
    int GetFreeLoopingCount() const;
    int GetUsedLoopingCount() const;

    // Makes the sources before the first frame.
    void Start() override;

private:
    using SourceRef = Engine::Ref<Engine::AudioSource>;
    // A call that comes before the first frame (from another component's start-up) makes them then.
    void EnsureSources();
    SourceRef AddSource(bool loop);
    SourceRef TakeOneShot();

    Engine::Ref<Engine::AudioMixerGroup> _sFXGroup;
    Engine::Ref<Engine::AudioMixerGroup> _uIGroup;
    std::optional<Velto::Pool::Pool<SourceRef>> _audioSources;
    std::optional<Velto::Pool::ManagedPool<SourceRef>> _loopingSources;
};

} // namespace Velto::Audio
