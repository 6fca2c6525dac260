// The local kit's ad mediation: loads that complete a frame later, the full-screen overlay with its
// countdown, the banner, and every callback of a request delivered on a later frame, never inside the call.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdOverlay.hpp"
#include "platform/services/AdRequest.hpp"

namespace Engine::Sdk {

class SdkEventLog;

class LocalAdMediation {
public:
    // Told of every ad displayed and every reward, so the kit can log and relay them as its own events.
    using AdReport = std::function<void(const char* what, AdFormat format, const std::string& adUnit)>;

    LocalAdMediation(const KitSettings& settings, SdkEventLog& log, AdReport report);

    void Load(AdFormat format, LoadAdRequest request);
    void Show(AdFormat format, ShowAdRequest request, int levelNumber);
    void CreateBanner(BannerPosition position, LoadAdRequest request);
    void ShowBanner(ShowAdRequest request);
    void HideBanner();
    bool IsBannerCreated() const { return _bannerCreated; }
    bool IsBannerShowing() const { return _bannerShowing; }
    bool IsLoaded(AdFormat format) const { return _loaded[Index(format)]; }

    // Outcomes for the next shows, one per show, before the settings' default is used again.
    void QueueOutcome(AdOutcome outcome) { _outcomes.push_back(outcome); }

    AdOverlay& Overlay() { return _overlay; }
    const AdOverlay& Overlay() const { return _overlay; }

    // One frame of real time: delivers what earlier calls started and runs the overlay's countdown.
    void Advance(double realSeconds);

private:
    struct Showing {
        ShowAdRequest Request;
        AdFormat Format;
        std::string AdUnit;
        AdOutcome Outcome;
        bool Displayed = false;
    };

    static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
    std::string UnitOf(AdFormat format) const;
    void Later(std::function<void()> step) { _later.push_back(std::move(step)); }
    void FailShow(AdFormat format, const std::string& adUnit, ShowAdRequest request, int32_t code);
    void Finish(AdOutcome outcome);

    const KitSettings& _settings;
    SdkEventLog& _log;
    AdReport _report;
    AdOverlay _overlay;
    std::optional<Showing> _showing;
    std::vector<std::function<void()>> _later;
    std::deque<AdOutcome> _outcomes;
    std::array<bool, 3> _loaded{};
    bool _bannerCreated = false;
    bool _bannerShowing = false;
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
};

} // namespace Engine::Sdk
