// Pictures drawn behind the game before they are needed, so the frame that first shows one does not pay
// for it. Natively a worker thread draws them in the order asked for; the page has no threads, and there
// they are drawn by DrawNext, one a call. Taking a picture the worker has in hand waits for it, and taking
// one not begun draws it on the taking thread: the pixels are the same whoever draws them, and when.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "art/DrawnPicture.hpp"

namespace Velto::Art {

class BackgroundDrawing {
public:
#if defined(__EMSCRIPTEN__)
    static constexpr bool HasThreads = false;
#else
    static constexpr bool HasThreads = true;
#endif
    // A registry picture and the level colours it is drawn in (none for most pictures).
    using Key = std::pair<uint32_t, std::vector<std::tuple<float, float, float, float>>>;
    // Runs on the worker: reads nothing the main thread may change meanwhile.
    using Draw = std::function<std::optional<DrawnPicture>()>;

    // The worker, where one is wanted, starts with the first picture asked for.
    explicit BackgroundDrawing(bool onWorker = HasThreads);
    // The worker stops after the picture in its hands; pictures not drawn yet are dropped.
    ~BackgroundDrawing();
    BackgroundDrawing(const BackgroundDrawing&) = delete;
    BackgroundDrawing& operator=(const BackgroundDrawing&) = delete;

    // Asks for a picture to be drawn ahead; a key asked for and not taken yet is left as it is.
    void Ask(Key key, Draw draw);
    // The picture asked for under the key, or otherwise() for a key nobody asked for. Either way the key
    // is free again afterwards.
    std::optional<DrawnPicture> Take(const Key& key, const Draw& otherwise);
    // Without a worker, draws the picture asked for longest ago and not drawn yet; with one, does nothing.
    // False when there was nothing to do.
    bool DrawNext();

private:
    enum class State { Waiting, Drawing, Drawn };
    struct Job {
        // The order asked in, the lowest first.
        uint64_t Turn = 0;
        State Progress = State::Waiting;
        Draw Drawing;
        std::optional<DrawnPicture> Picture;
    };
    using Jobs = std::map<Key, Job>;

    void Work();
    // The waiting job asked for first, claimed for the caller to draw; end() when none is waiting.
    Jobs::iterator ClaimNext();
    void Store(Jobs::iterator job, std::optional<DrawnPicture> picture);

    const bool _onWorker;
    Jobs _jobs;
    uint64_t _turns = 0;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _stop = false;
    std::thread _worker;
};

} // namespace Velto::Art
