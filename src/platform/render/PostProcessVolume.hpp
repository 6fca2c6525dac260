// A volume of post-processing effects; a global volume applies to every camera at its weight.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/render/PostProcessProfile.hpp"

namespace Engine {

class PostProcessVolume : public Behaviour {
public:
    PostProcessVolume() = default;
    explicit PostProcessVolume(const PostProcessProfile& profile) : _profile(profile) {}
    PostProcessVolume(const PostProcessVolume& other) = default;
    PELLO_CLONEABLE(PostProcessVolume)

    // The volume's own profile: changing it changes this volume only.
    PostProcessProfile& GetProfile() { return _profile; }
    const PostProcessProfile& GetProfile() const { return _profile; }
    void SetProfile(const PostProcessProfile& profile) { _profile = profile; }

    void OnEnable() override;
    void OnDisable() override;

    bool IsGlobal = true;
    // 0 (no effect) to 1 (full effect).
    float Weight = 1.0f;
    float Priority = 0.0f;

private:
    PostProcessProfile _profile;
};

} // namespace Engine
