#include "audio/ClipLibrary.hpp"

#include <cmath>
#include <iterator>
#include <string>

#include "audio/BackgroundSynthesis.hpp"
#include "platform/Log.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/audio/ClipSynth.hpp"

namespace Velto::Audio {

namespace {

using Sound = Engine::ClipSynth::Sound;

struct Generator {
    std::string_view Id;
    Sound Synthesised;
    // Hertz of the sound as synthesised; 0 for generators that are played as made.
    float BasePitch;
};

// The success chime's arpeggio starts on C5, the click's body rings at 900 Hz, the tick starts at
// 1.9 kHz. The themes are whole pieces and keep their key.
constexpr Generator Generators[] = {
    {"chime", Sound::SuccessChime, 523.25f}, {"snap", Sound::UiClick, 900.0f},
    {"tick", Sound::LikeTick, 1900.0f},      {"splash", Sound::PaintSplash, 0.0f},
    {"menu_theme", Sound::MenuTheme, 0.0f},  {"game_theme", Sound::GameTheme, 0.0f},
};

// The menu theme plays from the boot screen's second frame on; everything else is wanted only once the
// game scene comes, the game theme first since it takes longest.
const std::vector<Sound> BackgroundOrder = {Sound::MenuTheme,   Sound::GameTheme, Sound::SuccessChime,
                                            Sound::PaintSplash, Sound::UiClick,   Sound::LikeTick};

// Plays the clip faster (higher and shorter) or slower by ratio, interpolating between frames.
std::vector<float> Resample(const Engine::AudioClip& clip, double ratio) {
    const int channels = clip.GetChannels();
    const int64_t frames = clip.GetFrameCount();
    // ratio must be positive. The frequency stays the same, so the frame count carries the pitch:
    // 1000 frames at ratio 2 become 500, an octave higher and half as long.
    const auto outFrames = static_cast<int64_t>(std::floor(static_cast<double>(frames) / ratio));
    std::vector<float> out(static_cast<size_t>(outFrames * channels));
    for (int64_t i = 0; i < outFrames; ++i) {
        // Output frame 3 at ratio 0.5 reads position 1.5, halfway between source frames 1 and 2.
        const double at = static_cast<double>(i) * ratio;
        const auto frame = static_cast<int64_t>(at);
        // The last source frame has no successor, so it is blended with itself instead of reading
        // past the end.
        const auto next = std::min(frame + 1, frames - 1);
        const auto weight = static_cast<float>(at - static_cast<double>(frame));
        for (int c = 0; c < channels; ++c) {
            const float a = clip.GetSample(frame, c);
            const float b = clip.GetSample(next, c);
            out[static_cast<size_t>(i * channels + c)] = a + (b - a) * weight;
        }
    }
    return out;
}

const Generator* FindGenerator(std::string_view id) {
    for (const Generator& candidate : Generators)
        if (candidate.Id == id)
            return &candidate;
    return nullptr;
}

double PitchRatio(const Generator& generator, float pitch) {
    // A chime asked for at 1046.5 Hz gives 1046.5 / 523.25 = 2. An unpitched generator or a pitch
    // of zero or less gives 1, meaning unchanged.
    return generator.BasePitch > 0.0f && pitch > 0.0f ? pitch / generator.BasePitch : 1.0;
}

bool IsBasePitch(double ratio) {
    // The tolerance absorbs rounding in the division, so a clip at its own pitch skips the
    // resampling.
    return std::abs(ratio - 1.0) < 1e-4;
}

// The synthesised clip as the named clip of that pitch.
std::unique_ptr<Engine::AudioClip> AtPitch(const Generator& generator,
                                           std::unique_ptr<Engine::AudioClip> made, std::string_view name,
                                           float pitch) {
    if (made == nullptr)
        return nullptr;
    const double ratio = PitchRatio(generator, pitch);
    if (IsBasePitch(ratio)) {
        made->SetName(std::string(name));
        return made;
    }
    return Engine::AudioClip::Create(std::string(name), made->GetChannels(), made->GetFrequency(),
                                     Resample(*made, ratio));
}

} // namespace

ClipLibrary::ClipLibrary(Engine::Runtime& runtime) : _runtime(runtime), _bases(std::size(Generators)) {}

ClipLibrary::~ClipLibrary() = default;

void ClipLibrary::StartMaking() {
    if (_background == nullptr)
        _background = std::make_unique<BackgroundSynthesis>(BackgroundOrder);
}

bool ClipLibrary::MakeNext() {
    return _background != nullptr && _background->MakeNext();
}

void ClipLibrary::MakeAll() {
    const auto& registry = _runtime.Service<Engine::AssetRegistry>();
    for (size_t i = 0; i < registry.Count<Engine::AudioClipAsset>(); ++i)
        Get(Engine::AudioClipHandle(static_cast<uint32_t>(i)));
    // Every sound the registry names is a clip now; whatever else the worker made is not wanted.
    _background.reset();
}

bool ClipLibrary::IsMade(std::string_view name) const {
    const auto handle = _runtime.Service<Engine::AssetRegistry>().TryFind<Engine::AudioClipAsset>(name);
    return !handle.IsNone() && handle.GetIndex() < _entries.size() && _entries[handle.GetIndex()].Tried();
}

std::unique_ptr<Engine::AudioClip> ClipLibrary::Synthesise(Sound sound) {
    return Engine::ClipSynth::Clip(sound, _background != nullptr ? _background->Take(sound)
                                                                 : Engine::ClipSynth::Samples(sound));
}

std::unique_ptr<Engine::AudioClip> ClipLibrary::Make(std::string_view generator, std::string_view name,
                                                     float pitch) {
    const Generator* found = FindGenerator(generator);
    if (found == nullptr)
        return nullptr;
    const Sound sound = found->Synthesised;
    return AtPitch(*found, Engine::ClipSynth::Clip(sound, Engine::ClipSynth::Samples(sound)), name, pitch);
}

std::unique_ptr<Engine::AudioClip> ClipLibrary::MakeFromBase(std::string_view generator,
                                                             std::string_view name, float pitch) {
    const Generator* found = FindGenerator(generator);
    if (found == nullptr)
        return nullptr;
    // Unpitched sounds (the themes among them) are made once each anyway; only a pitched one is kept.
    if (found->BasePitch <= 0.0f)
        return AtPitch(*found, Synthesise(found->Synthesised), name, pitch);
    std::unique_ptr<Engine::AudioClip>& base = _bases[static_cast<size_t>(found - std::begin(Generators))];
    if (base == nullptr)
        base = Synthesise(found->Synthesised);
    if (base == nullptr)
        return nullptr;
    const double ratio = PitchRatio(*found, pitch);
    return Engine::AudioClip::Create(std::string(name), base->GetChannels(), base->GetFrequency(),
                                     IsBasePitch(ratio) ? base->GetSamples() : Resample(*base, ratio));
}

Engine::AudioClip* ClipLibrary::Get(Engine::AudioClipHandle handle) {
    const auto* definition = _runtime.Service<Engine::AssetRegistry>().Get(handle);
    if (definition == nullptr)
        return nullptr;
    // The handle's index picks the slot, and the maker passed here does the synthesis and reports
    // a failure.
    return Engine::SlotAt(_entries, handle.GetIndex()).Get([this, definition] {
        std::unique_ptr<Engine::AudioClip> clip =
            MakeFromBase(definition->Generator, definition->Name, definition->Pitch);
        if (clip == nullptr)
            Engine::Log::Error("[AUDIO] The audio clip \"" + definition->Name + "\" names the generator \"" +
                               definition->Generator + "\", which makes no sound.");
        return clip;
    });
}

Engine::AudioClip* ClipLibrary::Find(std::string_view name) {
    // Going through the handle makes lookups by name and by handle share one slot.
    return Get(_runtime.Service<Engine::AssetRegistry>().Find<Engine::AudioClipAsset>(name));
}

} // namespace Velto::Audio
