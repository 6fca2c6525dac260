// Turns the clip names of the asset registry into playable PCM clips: each entry names the synthesiser
// that makes it and the pitch it is played at. Clips are made on first use and kept for the whole run,
// since sources and configuration records only refer to them. Once the game has asked for it at start-up,
// the sounds are synthesised behind the game, so a first use takes what is ready (or waits for it).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/assets/AssetDefinitions.hpp"
#include "platform/assets/MadeOnce.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipSynth.hpp"

namespace Velto::Audio {

class BackgroundSynthesis;

class ClipLibrary final : public Engine::RuntimeService {
public:
    explicit ClipLibrary(Engine::Runtime& runtime);
    ~ClipLibrary() override;

    // Starts synthesising every sound behind the game (on the page, which has no threads, MakeNext makes
    // them); the clips are the same as without it.
    void StartMaking();
    // On the page, synthesises the next sound still to be made; elsewhere nothing. For frames that can
    // spare the time; false when there was nothing to do.
    bool MakeNext();
    // Makes the clip of every registry entry now, waiting for the synthesis where it is not done, so no
    // later frame makes one.
    void MakeAll();
    // True once the named entry's clip has been made (or found unmakeable): asking for it costs nothing.
    bool IsMade(std::string_view name) const;

    // The clip of a registry entry; nullptr for a none handle, and nullptr with an error line naming
    // the clip and its generator when no synthesiser of that id exists.
    Engine::AudioClip* Get(Engine::AudioClipHandle handle);
    // The same for an entry named in the registry; nullptr with an error line when there is none.
    Engine::AudioClip* Find(std::string_view name);

    // The clip a synthesiser id makes at a pitch in hertz (ignored by unpitched generators), outside
    // the registry; nullptr when the id is unknown.
    static std::unique_ptr<Engine::AudioClip> Make(std::string_view generator, std::string_view name,
                                                   float pitch);

private:
    // The same as Make, but a pitched sound is synthesised once and each pitch resampled from it, so
    // the first play of a variant does not synthesise the sound again.
    std::unique_ptr<Engine::AudioClip> MakeFromBase(std::string_view generator, std::string_view name,
                                                    float pitch);
    // The clip of a synthesiser as made, from the background synthesis when it runs.
    std::unique_ptr<Engine::AudioClip> Synthesise(Engine::ClipSynth::Sound sound);

    Engine::Runtime& _runtime;
    // Indexed by registry handle; a failed entry is reported once, not at every play.
    std::vector<Engine::MadeOnce<Engine::AudioClip>> _entries;
    // The pitched generators' sounds as synthesised, by generator.
    std::vector<std::unique_ptr<Engine::AudioClip>> _bases;
    // From StartMaking until MakeAll.
    std::unique_ptr<BackgroundSynthesis> _background;
};

} // namespace Velto::Audio
