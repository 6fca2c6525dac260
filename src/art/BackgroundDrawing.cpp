/*
 * Keeps a map of jobs by key, each going from Waiting through Drawing to Drawn. Ask inserts a job,
 * Work or DrawNext claims one and passes its pixels to Store, and Take removes it. One mutex
 * guards the map and the stop flag and is released while a picture is drawn; one condition
 * variable announces new jobs, finished ones and the stop.
 */
#include "art/BackgroundDrawing.hpp"

#include <string>
#include <system_error>

#include "platform/Log.hpp"

namespace Velto::Art {

BackgroundDrawing::BackgroundDrawing(bool onWorker) : _onWorker(onWorker) {}

BackgroundDrawing::~BackgroundDrawing() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // falling asleep.
        _stop = true;
    }
    _changed.notify_all();
    if (_worker.joinable())
        _worker.join();
}

void BackgroundDrawing::Ask(Key key, Draw draw) {
    {
        std::lock_guard lock(_mutex);
        Job job;
        job.Turn = _turns++;
        job.Drawing = std::move(draw);
        if (!_jobs.try_emplace(std::move(key), std::move(job)).second)
            return;
    }
    _changed.notify_all();
    if (!_onWorker || _worker.joinable())
        return;
    try {
        _worker = std::thread([this] { Work(); });
    } catch (const std::system_error& error) {
        // Nothing is lost without the worker: each picture is then drawn where it is taken.
        Engine::Log::Warning(std::string("[ART] Pictures are drawn on the main thread: no worker thread (") +
                             error.what() + ").");
    }
}

// The caller must hold _mutex. The map is sorted by key, not by age, so all of it is scanned:
// waiting turns 5, 2 and 9 give 2.
BackgroundDrawing::Jobs::iterator BackgroundDrawing::ClaimNext() {
    auto next = _jobs.end();
    for (auto job = _jobs.begin(); job != _jobs.end(); ++job)
        if (job->second.Progress == State::Waiting &&
            (next == _jobs.end() || job->second.Turn < next->second.Turn))
            next = job;
    if (next != _jobs.end())
        next->second.Progress = State::Drawing;
    return next;
}

void BackgroundDrawing::Store(Jobs::iterator job, std::optional<DrawnPicture> picture) {
    {
        std::lock_guard lock(_mutex);
        job->second.Picture = std::move(picture);
        job->second.Progress = State::Drawn;
        // The drawing's captures are not needed any more.
        job->second.Drawing = nullptr;
    }
    _changed.notify_all();
}

void BackgroundDrawing::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        Jobs::iterator job = _jobs.end();
        // The condition itself claims the job; _stop is tested first, so nothing is claimed on the
        // way out.
        _changed.wait(lock, [&] { return _stop || (job = ClaimNext()) != _jobs.end(); });
        if (_stop)
            return;
        // The job stays in the map while it is drawn: Take waits for it rather than erasing it.
        const Draw& draw = job->second.Drawing;
        // Changes to other keys leave a std::map iterator valid, so job and draw still hold while
        // unlocked.
        lock.unlock();
        std::optional<DrawnPicture> picture = draw();
        Store(job, std::move(picture));
        lock.lock();
    }
}

bool BackgroundDrawing::DrawNext() {
    // If the thread failed to start it is not joinable, and drawing falls to this call.
    if (_onWorker && _worker.joinable())
        return false;
    Jobs::iterator job;
    Draw draw;
    {
        std::lock_guard lock(_mutex);
        job = ClaimNext();
        if (job == _jobs.end())
            return false;
        draw = job->second.Drawing;
    }
    Store(job, draw());
    return true;
}

std::optional<DrawnPicture> BackgroundDrawing::Take(const Key& key, const Draw& otherwise) {
    std::unique_lock lock(_mutex);
    const auto job = _jobs.find(key);
    if (job == _jobs.end()) {
        lock.unlock();
        return otherwise();
    }
    _changed.wait(lock, [&job] { return job->second.Progress != State::Drawing; });
    if (job->second.Progress == State::Drawn)
        return std::move(_jobs.extract(job).mapped().Picture);
    // Not begun: drawn here, which is sooner than waiting behind the worker's others.
    Draw draw = std::move(job->second.Drawing);
    // Erased before unlocking, so the worker cannot claim it as well.
    _jobs.erase(job);
    lock.unlock();
    return draw();
}

} // namespace Velto::Art
