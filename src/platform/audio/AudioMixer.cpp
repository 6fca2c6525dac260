/*
 * Owns groups and snapshots and moves group volumes over time. TransitionTo records a start and an
 * end volume for each group the snapshot holds, Advance adds up the elapsed time, and
 * ApplyTransition writes the volumes in between. Groups and snapshots sit behind unique_ptr, so
 * references and pointers handed out survive growth of the lists.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>

#include "platform/Log.hpp"

namespace Engine {

AudioMixer::AudioMixer(std::string name) {
    SetName(std::move(name));
    // The master must be the first entry: GetMasterGroup returns the front, and AddGroup falls
    // back on it.
    _groups.push_back(std::make_unique<AudioMixerGroup>("Master", *this, nullptr));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    // A parent from another mixer is replaced by this mixer's master, which keeps each tree within
    // one mixer.
    if (parent == nullptr || &parent->GetMixer() != this)
        parent = &GetMasterGroup();
    _groups.push_back(std::make_unique<AudioMixerGroup>(std::move(name), *this, parent));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups)
        if (group->GetName() == name)
            return group.get();
    Log::Error("[AUDIO] Mixer '" + GetName() + "' has no group '" + std::string(name) + "'");
    return nullptr;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name) {
    _snapshots.push_back(std::make_unique<AudioMixerSnapshot>(std::move(name), *this));
    AudioMixerSnapshot& snapshot = *_snapshots.back();
    for (const auto& group : _groups)
        snapshot.SetVolumeDb(*group, group->GetVolumeDb());
    return snapshot;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& snapshot : _snapshots)
        if (snapshot->GetName() == name)
            return snapshot.get();
    Log::Error("[AUDIO] Mixer '" + GetName() + "' has no snapshot '" + std::string(name) + "'");
    return nullptr;
}

void AudioMixer::TransitionTo(AudioMixerSnapshot& snapshot, float seconds) {
    if (&snapshot.GetMixer() != this) {
        Log::Error("[AUDIO] Snapshot '" + snapshot.GetName() + "' belongs to another mixer than '" +
                   GetName() + "'");
        return;
    }
    _target = &snapshot;
    _moves.clear();
    for (const auto& group : _groups) {
        float to = 0.0f;
        // A group added after the snapshot was taken has no value in it unless one was set since,
        // so it gets no move.
        if (snapshot.TryGetVolumeDb(*group, to))
            _moves.push_back({group.get(), group->GetVolumeDb(), to});
    }
    _elapsed = 0.0f;
    _transitionSeconds = std::max(seconds, 0.0f);
    // Advance returns early for a length of zero, so an immediate change has to be applied here.
    if (_transitionSeconds == 0.0f)
        ApplyTransition(1.0f);
}

void AudioMixer::Advance(double realSeconds, double scaledSeconds) {
    if (_transitionSeconds <= 0.0f)
        return;
    const double step = UpdateMode == AudioMixerUpdateMode::UnscaledTime ? realSeconds : scaledSeconds;
    _elapsed += static_cast<float>(step);
    // Finishing with a progress of 1 keeps a long frame from overshooting the target.
    if (_elapsed >= _transitionSeconds) {
        ApplyTransition(1.0f);
        _transitionSeconds = 0.0f;
        return;
    }
    ApplyTransition(_elapsed / _transitionSeconds);
}

void AudioMixer::ApplyTransition(float progress) {
    // From -20 dB to 0 dB, a progress of 0.25 gives -15 dB.
    for (const Move& move : _moves)
        move.Group->SetVolumeDb(move.From + (move.To - move.From) * progress);
    if (progress >= 1.0f)
        _moves.clear();
}

} // namespace Engine
