// The mixer: a tree of groups under "Master" and snapshots of their volumes, with timed transitions
// between snapshots on real time (unless told to follow the game's time scale).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.hpp"
#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/audio/AudioMixerSnapshot.hpp"

namespace Engine {

enum class AudioMixerUpdateMode { Normal, UnscaledTime };

class AudioMixer : public Object {
public:
    explicit AudioMixer(std::string name);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;

    AudioMixerGroup& GetMasterGroup() { return *_groups.front(); }
    // A new group under the parent (the master group when none is given).
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Logs an error naming the mixer and returns nullptr when there is no such group.
    AudioMixerGroup* FindGroup(std::string_view name) const;

    // A new snapshot holding every group's current volume.
    AudioMixerSnapshot& AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Starts moving every group the snapshot names from its current volume to the snapshot's, linearly
    // in decibels over seconds; a transition under way is replaced from where it stands.
    void TransitionTo(AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot last transitioned to, or nullptr.
    AudioMixerSnapshot* GetCurrentSnapshot() const { return _target; }
    bool IsTransitioning() const { return _transitionSeconds > 0.0f; }

    // The audio system calls this once per frame with both clocks' steps in seconds.
    void Advance(double realSeconds, double scaledSeconds);

    // Transitions follow real time by default; Normal makes them follow the scaled game time.
    AudioMixerUpdateMode UpdateMode = AudioMixerUpdateMode::UnscaledTime;

private:
    void ApplyTransition(float progress);
    struct Move {
        AudioMixerGroup* Group;
        float From;
        float To;
    };
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
    std::vector<Move> _moves;
    AudioMixerSnapshot* _target = nullptr;
    // Seconds of the transition under way (0: none) and seconds gone.
    float _transitionSeconds = 0.0f;
    float _elapsed = 0.0f;
};

} // namespace Engine
