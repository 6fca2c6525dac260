// The effect settings of a post-processing volume; each kind of effect appears at most once.
#pragma once

#include <memory>
#include <vector>

namespace Engine {

class PostProcessEffectSettings {
public:
    virtual ~PostProcessEffectSettings() = default;
    virtual std::unique_ptr<PostProcessEffectSettings> Copy() const = 0;
    bool Enabled = false;
};

// Colour fringes towards the screen's edges, for the zoom and shake effect.
class ChromaticAberration final : public PostProcessEffectSettings {
public:
    std::unique_ptr<PostProcessEffectSettings> Copy() const override {
        return std::make_unique<ChromaticAberration>(*this);
    }
    // 0 (none) to 1 (strongest).
    float Intensity = 0.0f;
};

class PostProcessProfile {
public:
    PostProcessProfile() = default;
    PostProcessProfile(const PostProcessProfile& other);
    PostProcessProfile& operator=(const PostProcessProfile& other);

    // The settings of that kind, created on first request.
    template <class T> T& AddSettings() {
        if (T* existing = TryGetSettings<T>())
            return *existing;
        _settings.push_back(std::make_unique<T>());
        return static_cast<T&>(*_settings.back());
    }
    // nullptr when the profile holds no settings of that kind.
    template <class T> T* TryGetSettings() const {
        for (const auto& settings : _settings)
            if (auto* typed = dynamic_cast<T*>(settings.get()))
                return typed;
        return nullptr;
    }
    template <class T> bool HasSettings() const { return TryGetSettings<T>() != nullptr; }

private:
    std::vector<std::unique_ptr<PostProcessEffectSettings>> _settings;
};

} // namespace Engine
