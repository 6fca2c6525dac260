/*
 * Simulates loading and showing ads, and logs what happens to them. Load, CreateBanner, ShowBanner
 * and FailShow queue their results in _later, and Advance has to be called regularly to run them.
 * A full-screen ad lives in _showing from a successful Show until Finish, while Advance reports
 * its display, passes on clicks and counts its time in the overlay. Show needs an ad whose load
 * has completed, so Loaded has to arrive first. CreateBanner and ShowBanner keep separate flags
 * and leave _showing alone.
 */
#include "platform/services/LocalAdMediation.hpp"

#include "platform/Log.hpp"
#include "platform/services/SdkEventLog.hpp"

namespace Engine::Sdk {
namespace {

constexpr const char* Sdk = "mediation";

nlohmann::json UnitParams(const std::string& adUnit) {
    return {{"ad_unit", adUnit}};
}

} // namespace

LocalAdMediation::LocalAdMediation(const KitSettings& settings, SdkEventLog& log, AdReport report)
    : _settings(settings), _log(log), _report(std::move(report)) {}

std::string LocalAdMediation::UnitOf(AdFormat format) const {
    const AdUnitIds& units = _settings.AdUnits();
    switch (format) {
    case AdFormat::Interstitial:
        return units.Interstitial;
    case AdFormat::Rewarded:
        return units.Rewarded;
    case AdFormat::Banner:
        return units.Banner;
    }
    return {};
}

void LocalAdMediation::Load(AdFormat format, LoadAdRequest request) {
    std::string adUnit = UnitOf(format);
    _log.Append(Sdk, "load", NameOf(format), UnitParams(adUnit));
    Later([this, format, adUnit, request = std::move(request)] {
        if (adUnit.empty()) {
            _log.Append(Sdk, "failed_to_load", NameOf(format),
                        {{"ad_unit", adUnit}, {"error", AdError::NoAdUnit}});
            request.FailedToLoad.Invoke(adUnit, AdError::NoAdUnit);
            return;
        }
        // Set before Loaded runs, so a callback that calls Show at once finds the ad ready. There
        // is one flag per format, so two loads in a row still allow a single show.
        _loaded[Index(format)] = true;
        _log.Append(Sdk, "loaded", NameOf(format), UnitParams(adUnit));
        request.Loaded.Invoke(adUnit);
    });
}

void LocalAdMediation::FailShow(AdFormat format, const std::string& adUnit, ShowAdRequest request,
                                int32_t code) {
    Later([this, format, adUnit, code, request = std::move(request)] {
        _log.Append(Sdk, "failed_to_display", NameOf(format), {{"ad_unit", adUnit}, {"error", code}});
        request.FailedToDisplay.Invoke(adUnit, code);
    });
}

void LocalAdMediation::Show(AdFormat format, ShowAdRequest request, int levelNumber) {
    std::string adUnit = UnitOf(format);
    AdOutcome outcome = _settings.DefaultOutcome;
    // The queued outcome is taken before the checks below, so a show that is refused uses one up
    // too. With Closed and then Reward queued, the first call takes Closed and the second takes
    // Reward.
    if (!_outcomes.empty()) {
        outcome = _outcomes.front();
        _outcomes.pop_front();
    }
    _log.Append(Sdk, "show", NameOf(format), {{"ad_unit", adUnit}, {"level", levelNumber}});
    if (adUnit.empty())
        return FailShow(format, adUnit, std::move(request), AdError::NoAdUnit);
    // This check comes before the loaded flag is cleared, so a show refused because another ad is
    // up leaves the loaded ad for later.
    if (_showing)
        return FailShow(format, adUnit, std::move(request), AdError::AlreadyShowing);
    if (!_loaded[Index(format)])
        return FailShow(format, adUnit, std::move(request), AdError::NotLoaded);
    // A shown ad is used up, whether it displays or not; the next show needs a new load.
    _loaded[Index(format)] = false;
    if (outcome == AdOutcome::FailedToDisplay)
        return FailShow(format, adUnit, std::move(request), AdError::DisplayFailed);
    double length = format == AdFormat::Rewarded ? _settings.RewardedSeconds : _settings.InterstitialSeconds;
    _overlay.Open(format, adUnit, length);
    _showing = Showing{std::move(request), format, adUnit, outcome};
}

void LocalAdMediation::CreateBanner(BannerPosition position, LoadAdRequest request) {
    std::string adUnit = UnitOf(AdFormat::Banner);
    if (_bannerCreated) {
        Log::Warning("[MEDIATION] The banner is already created; it is created once.");
        _log.Append(Sdk, "create_banner", "banner", {{"ad_unit", adUnit}, {"position", NameOf(position)}},
                    {{"refused", "already created"}});
        return;
    }
    _log.Append(Sdk, "create_banner", "banner", {{"ad_unit", adUnit}, {"position", NameOf(position)}});
    // Without an ad unit the banner stays uncreated, so a later CreateBanner can try again instead
    // of being refused.
    if (!adUnit.empty()) {
        _bannerCreated = true;
        _bannerPosition = position;
    }
    Later([this, adUnit, request = std::move(request)] {
        if (adUnit.empty()) {
            _log.Append(Sdk, "failed_to_load", "banner", {{"ad_unit", adUnit}, {"error", AdError::NoAdUnit}});
            request.FailedToLoad.Invoke(adUnit, AdError::NoAdUnit);
            return;
        }
        _loaded[Index(AdFormat::Banner)] = true;
        _log.Append(Sdk, "loaded", "banner", UnitParams(adUnit));
        request.Loaded.Invoke(adUnit);
    });
}

void LocalAdMediation::ShowBanner(ShowAdRequest request) {
    std::string adUnit = UnitOf(AdFormat::Banner);
    _log.Append(Sdk, "show", "banner", UnitParams(adUnit));
    if (!_bannerCreated)
        return FailShow(AdFormat::Banner, adUnit, std::move(request), AdError::NotLoaded);
    _bannerShowing = true;
    Later([this, adUnit, request = std::move(request)] {
        _log.Append(Sdk, "displayed", "banner", {{"ad_unit", adUnit}, {"position", NameOf(_bannerPosition)}});
        request.Displayed.Invoke(adUnit);
    });
}

void LocalAdMediation::HideBanner() {
    _log.Append(Sdk, "hide", "banner", UnitParams(UnitOf(AdFormat::Banner)));
    _bannerShowing = false;
}

void LocalAdMediation::Finish(AdOutcome outcome) {
    // The request leaves the mediation before its callbacks run, so a callback may show the next ad.
    Showing done = std::move(*_showing);
    _showing.reset();
    // Shut before the callbacks, since one that shows the next ad opens this same overlay again.
    _overlay.Shut();
    // Only a rewarded ad logs and reports a reward; an interstitial given the Reward outcome skips
    // this block.
    bool rewarded = done.Format == AdFormat::Rewarded && outcome == AdOutcome::Reward;
    if (rewarded) {
        _log.Append(Sdk, "received_reward", NameOf(done.Format),
                    {{"ad_unit", done.AdUnit},
                     {"label", _settings.Reward.Label},
                     {"amount", _settings.Reward.Amount}});
        _report("rewarded", done.Format, done.AdUnit);
    }
    _log.Append(Sdk, "hidden", NameOf(done.Format), {{"ad_unit", done.AdUnit}, {"outcome", NameOf(outcome)}});
    FinishShownAd(done.Request, done.Format, done.AdUnit, outcome, _settings.Reward);
}

void LocalAdMediation::Advance(double realSeconds) {
    std::vector<std::function<void()>> ready;
    // Swapping first keeps the loop valid when a step queues more work: the new step lands in the
    // emptied _later and runs in the next Advance.
    ready.swap(_later);
    for (auto& step : ready)
        step();

    if (!_showing)
        return;
    // The first pass with a new ad only reports it as displayed; its countdown gets no time from
    // this call.
    if (!_showing->Displayed) {
        _showing->Displayed = true;
        _log.Append(Sdk, "displayed", NameOf(_showing->Format), UnitParams(_showing->AdUnit));
        _report("displayed", _showing->Format, _showing->AdUnit);
        Showing& current = *_showing;
        current.Request.Displayed.Invoke(current.AdUnit);
        return;
    }
    for (int clicks = _overlay.TakeClicks(); clicks > 0 && _showing; --clicks) {
        _log.Append(Sdk, "clicked", NameOf(_showing->Format), UnitParams(_showing->AdUnit));
        _showing->Request.Clicked.Invoke(_showing->AdUnit);
    }
    if (!_showing)
        return;
    // Closing early costs the reward: with a 5 second ad whose outcome is Reward, closing after 3
    // counted seconds finishes as Closed, and closing once the length has run finishes as Reward.
    // An outcome of Closed stays Closed either way.
    if (_overlay.TakeCloseRequest())
        return Finish(_overlay.HasRunItsLength() && _showing->Outcome == AdOutcome::Reward
                          ? AdOutcome::Reward
                          : AdOutcome::Closed);
    // Time is added after the close check, so a close is judged by the time counted in earlier
    // calls.
    _overlay.Advance(realSeconds);
    if (_settings.AutoComplete && _overlay.HasRunItsLength())
        Finish(_showing->Outcome);
}

} // namespace Engine::Sdk
