// Streams the mix to the default OpenAL device through a queue of buffers that grows rather than drops, so
// no frame's sound is ever thrown away. Natively the audio thread feeds it, a short lead ahead of what the
// device plays, so no stall of the game reaches the device. The page has no threads: there the game
// submits each frame's time as it passes behind a margin of silence the stream starts with, and a slow
// frame or a scene load shorter than the margin does not starve it.
#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/audio/AudioOutput.hpp"

namespace Engine {

namespace {

class OpenAlOutput final : public IAudioOutput {
public:
    // Buffers made up front; more are made when a long frame needs them.
    static constexpr int BufferCount = 8;

    OpenAlOutput(ALCdevice* device, ALCcontext* context, int sampleRate)
        : _device(device), _context(context), _sampleRate(sampleRate) {
        alGenSources(1, &_source);
        _buffers.resize(BufferCount);
        alGenBuffers(BufferCount, _buffers.data());
        _free.assign(_buffers.begin(), _buffers.end());
#ifdef ALC_CONNECTED
        _canTellConnection = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
#endif
    }

    ~OpenAlOutput() override {
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteSources(1, &_source);
        alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    bool IsOpen() const override {
        return true;
    }
    int GetSampleRate() const override {
        return _sampleRate;
    }
    std::string Describe() const override {
        const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
        return std::string("OpenAL device '") + (name != nullptr ? name : "?") + "'";
    }

    // Where each frame submits its own time (the page): a quarter of a second, longer than any scene load
    // the game makes there, short enough not to lag a tap. Fed from the audio thread, the stream has none.
    static constexpr double MarginSeconds = 0.25;

    bool BeginMixingAhead() override {
#if defined(__EMSCRIPTEN__)
        return false;
#else
        _primed = true;
        return true;
#endif
    }

    int QueuedFrames() override {
        Reclaim();
        ALint offset = 0;
        alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
        return std::max(_queuedFrames - offset, 0);
    }

    bool IsConnected() override {
        ALCint connected = ALC_TRUE;
#ifdef ALC_CONNECTED
        if (_canTellConnection)
            alcGetIntegerv(_device, ALC_CONNECTED, 1, &connected);
#endif
        return connected != ALC_FALSE;
    }

    void Submit(const float* stereo, int frames) override {
        if (frames <= 0)
            return;
        Reclaim();
        if (!_primed) {
            _primed = true;
            _pcm.assign(static_cast<size_t>(MarginSeconds * _sampleRate) * 2, 0);
            Queue();
        }
        _pcm.resize(static_cast<size_t>(frames) * 2);
        for (size_t i = 0; i < _pcm.size(); ++i)
            _pcm[i] = static_cast<int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
        Queue();
        ALint state = 0;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            alSourcePlay(_source);
    }

private:
    // Takes back the buffers the device has played.
    void Reclaim() {
        ALint processed = 0;
        alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_source, 1, &buffer);
            _free.push_back(buffer);
            _queuedFrames -= _queuedSizes.front();
            _queuedSizes.pop_front();
        }
    }

    // _pcm into a free buffer (a new one when all are queued) at the end of the queue.
    void Queue() {
        if (_free.empty()) {
            ALuint made = 0;
            alGenBuffers(1, &made);
            _buffers.push_back(made);
            _free.push_back(made);
        }
        const ALuint buffer = _free.back();
        _free.pop_back();
        alBufferData(buffer, AL_FORMAT_STEREO16, _pcm.data(),
                     static_cast<ALsizei>(_pcm.size() * sizeof(int16_t)), _sampleRate);
        alSourceQueueBuffers(_source, 1, &buffer);
        const int frames = static_cast<int>(_pcm.size() / 2);
        _queuedSizes.push_back(frames);
        _queuedFrames += frames;
    }

    ALCdevice* _device;
    ALCcontext* _context;
    int _sampleRate;
    ALuint _source = 0;
    std::vector<ALuint> _buffers;
    std::vector<ALuint> _free;
    bool _primed = false;
    // Unused where the library cannot tell a lost device (the page's).
    [[maybe_unused]] bool _canTellConnection = false;
    std::vector<int16_t> _pcm;
    // Frames of each buffer in the queue, oldest first, and their sum.
    std::deque<int> _queuedSizes;
    int _queuedFrames = 0;
};

} // namespace

std::unique_ptr<IAudioOutput> OpenDeviceOutput(int sampleRate) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr)
        return nullptr;
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // The constructor makes AL calls, which need a current context, so this has to succeed before
    // the output is built. Until then each failure path must close what was opened.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlOutput>(device, context, sampleRate);
}

} // namespace Engine
