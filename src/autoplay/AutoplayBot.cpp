#include "autoplay/AutoplayBot.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include "core/LevelAttempt.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "paint/Hand.hpp"
#include "paint/PaintBucket.hpp"
#include "paint/PaintManager.hpp"
#include "paint/TapAndHold.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/adoverlay/AdOverlayView.hpp"
#include "platform/gesture/DragGesture.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UILayout.hpp"
#include "player/Profile.hpp"
#include "ui/Step3UI.hpp"

namespace {

// The finger the bot plays with; a desktop mouse is the same finger, so nothing else competes for it.
constexpr int BotFinger = 0;
// Frames between presses of a control that has not reacted yet (its entry tween may still run).
constexpr int RetapFrames = 30;
// Frames the continue waits after a multiply when no payment shows (a multiplier of one pays nothing).
constexpr int MultiplyPaymentFrames = 120;

// Frames since the last tap when the step has not tapped yet: its first tap goes out at once.
constexpr int NeverTapped = 1 << 20;

// How long after a moment begins its picture waits, so what the moment starts is on screen.
constexpr int LoadingShotFrames = 60;    // the boot screen stays up three seconds at least
constexpr float DippedShotDelay = 0.25f; // seconds of game time: the hand is clear of the last bucket
constexpr float PrintShotDelay = 0.15f;  // seconds of game time: the burst and the word, before the lift
constexpr float RevealShotDelay = 2.4f;  // seconds of game time: the animal's two-second fade is done
// The like count is pictured on its way up: past half of the smallest target it can race to.
constexpr int32_t CountingShotLikes = Step3UI::LikesMin / 2;

template <class T> std::vector<T*> FindAll(Engine::Runtime& runtime) {
    std::vector<T*> found;
    runtime.Scenes().ForEachScene([&](Engine::Scene& scene) {
        for (const auto& root : scene.GetRootObjects())
            root->GetComponentsInChildren<T>(found);
    });
    return found;
}

bool OnLayer(const Engine::GameObject& object, const char* layer) {
    return Engine::LayerMask::LayerToName(object.Layer) == layer;
}

int32_t SoftBalance() {
    if (!Velto::Player::Profile::Exists())
        return 0;
    for (const Velto::Currency::CurrencyState& state :
         Velto::Player::Profile::Instance().State().WalletState.Currencies)
        if (state.Type == Velto::Currency::CurrencyType::Soft)
            return state.Amount;
    return 0;
}

Engine::GameObject* FindActiveObject(Engine::Runtime& runtime, const std::string& name) {
    Engine::GameObject* found = nullptr;
    runtime.Scenes().ForEachScene([&](Engine::Scene& scene) {
        if (found != nullptr)
            return;
        Engine::GameObject* object = scene.Find(name);
        if (object != nullptr && object->IsActiveInHierarchy() && !object->IsMarkedForDestroy())
            found = object;
    });
    return found;
}

// The screen, when its canvas is drawn: it is enabled (a screen fading in or out is enabled too).
const Engine::GameObject* DrawnScreen(Engine::Runtime& runtime, const std::string& name) {
    const Engine::GameObject* object = FindActiveObject(runtime, name);
    const Engine::Canvas* canvas = object != nullptr ? object->GetComponent<Engine::Canvas>() : nullptr;
    return canvas != nullptr && canvas->IsEnabled() ? object : nullptr;
}

bool ScreenDrawn(Engine::Runtime& runtime, const std::string& name) {
    return DrawnScreen(runtime, name) != nullptr;
}

// The screen has faded in all the way and takes presses.
bool ScreenShown(Engine::Runtime& runtime, const std::string& name) {
    const Engine::GameObject* object = DrawnScreen(runtime, name);
    return object != nullptr && Engine::CanvasGroup::EffectiveAlpha(*object) >= 1.0f &&
           Engine::CanvasGroup::IsInteractable(*object);
}

} // namespace

AutoplayBot::AutoplayBot(Engine::Runtime& runtime) : AutoplayBot(runtime, Options{}) {}

AutoplayBot::AutoplayBot(Engine::Runtime& runtime, Options options)
    : _runtime(runtime), _options(std::move(options)) {}

Engine::Result<std::vector<LevelReport>>
AutoplayBot::Play(int levels, const std::function<void(const LevelReport&)>& onLevel) {
    std::vector<LevelReport> played;
    std::string error;
    Engine::HeadlessRunner runner(_runtime);
    while (static_cast<int>(played.size()) < levels) {
        if (std::optional<LevelReport> level = BeforeFrame()) {
            played.push_back(*level);
            if (onLevel)
                onLevel(*level);
            continue;
        }
        if (_runtime.IsQuitRequested()) {
            error = "the application quit during level " + std::to_string(played.size() + 1) + ", in " +
                    StepName(_step);
            break;
        }
        if (_framesInStep > _options.FramesPerStep) {
            error = "level " + std::to_string(played.size() + 1) + " stuck in " + StepName(_step) + " for " +
                    std::to_string(_framesInStep) + " frames";
            break;
        }
        runner.StepFrame();
    }
    if (_fingerDown) {
        Engine::Input::Device().Release(BotFinger);
        _fingerDown = false;
    }
    if (!error.empty())
        return Engine::Result<std::vector<LevelReport>>::Failure(error, std::move(played));
    return Engine::Result<std::vector<LevelReport>>::Success(std::move(played));
}

uint32_t AttemptNumber() {
    const LevelAttempt* attempt = GameManager::Exists() ? GameManager::Instance().GetAttempt() : nullptr;
    return attempt != nullptr ? attempt->GetNumber() : 0;
}

std::optional<LevelReport> AutoplayBot::BeforeFrame() {
    NoticeMoments();
    FollowRestarts();
    std::optional<LevelReport> played = RunStep();
    ++_framesInStep;
    ++_framesSinceTap;
    return played;
}

std::optional<LevelReport> AutoplayBot::RunStep() {
    switch (_step) {
    case Step::Boot:
        if (GameReady())
            BeginLevel();
        break;
    case Step::StepOne:
        RunStepOne();
        break;
    case Step::StepTwoButton:
        if (TapAndHold* area = Engine::FindFirstObjectOfType<TapAndHold>(); area != nullptr)
            SetStep(Step::StepTwo);
        else
            TapEvery(_options.Names.StepTwoButton, RetapFrames);
        break;
    case Step::StepTwo:
        RunStepTwo();
        break;
    case Step::StepThree:
        RunStepThree();
        break;
    case Step::WinScreen:
        RunWinScreen();
        break;
    case Step::NextLevel:
        return RunNextLevel();
    }
    return std::nullopt;
}

const char* AutoplayBot::MomentName(Moment moment) {
    switch (moment) {
    case Moment::Loading:
        return "loading";
    case Moment::Dipped:
        return "dipped";
    case Moment::Print:
        return "print";
    case Moment::Reveal:
        return "reveal";
    case Moment::StepThreeCounting:
        return "step_three";
    case Moment::WinScreen:
        return "win";
    case Moment::Wardrobe:
        return "wardrobe";
    case Moment::Settings:
        return "settings";
    case Moment::Paused:
        return "paused";
    }
    return "moment";
}

void AutoplayBot::NoticeMoments() {
    if (!_options.OnMoment)
        return;
    // A moment already told is not looked for again: most of the looks walk the scenes, every frame.
    if (_levelsBegun <= 1) {
        switch (_step) {
        case Step::Boot:
            if (!Told(Moment::Loading) && _framesInStep >= LoadingShotFrames && !GameReady())
                Tell(Moment::Loading);
            break;
        case Step::StepOne:
            // Every bucket is behind the hand; only the way to the step-two zone is left.
            if (!Told(Moment::Dipped) && _report.Dipped > 0 && _lastDip < _route.size() &&
                _nextWaypoint > _lastDip)
                TellAfter(Moment::Dipped, DippedShotDelay);
            break;
        case Step::StepTwo:
            if (!Told(Moment::Print) && PrintShown())
                TellAfter(Moment::Print, PrintShotDelay);
            break;
        case Step::StepThree:
            if (!Told(Moment::Reveal) && PaintManager::Exists() && PaintManager::Instance().GetLiftStatus())
                TellAfter(Moment::Reveal, RevealShotDelay);
            if (Told(Moment::StepThreeCounting))
                break;
            if (const Step3UI* panel = Engine::FindFirstObjectOfType<Step3UI>();
                panel != nullptr && panel->GetLikeCurrentValue() >= CountingShotLikes &&
                !ControlPoint(_options.Names.NextDayButton).has_value())
                Tell(Moment::StepThreeCounting);
            break;
        case Step::WinScreen:
            if (!Told(Moment::WinScreen) && ControlPoint(_options.Names.ContinueButton).has_value())
                Tell(Moment::WinScreen);
            break;
        default:
            break;
        }
    }
    const float now = Engine::Time::GetTime();
    for (size_t i = 0; i < _pending.size();) {
        if (_pending[i].At > now) {
            ++i;
            continue;
        }
        const Moment due = _pending[i].Which;
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        _options.OnMoment(due);
    }
}

void AutoplayBot::Tell(Moment moment) {
    if (Told(moment) || !_options.OnMoment)
        return;
    _told[static_cast<size_t>(moment)] = true;
    _options.OnMoment(moment);
}

void AutoplayBot::TellAfter(Moment moment, float delay) {
    if (Told(moment) || !_options.OnMoment)
        return;
    _told[static_cast<size_t>(moment)] = true;
    _pending.push_back({moment, Engine::Time::GetTime() + delay});
}

bool AutoplayBot::AdShowing() {
    const Engine::AdOverlayView* view = Engine::FindFirstObjectOfType<Engine::AdOverlayView>();
    const Engine::CanvasGroup* group = view != nullptr ? view->Group.Get() : nullptr;
    return group != nullptr && group->BlocksRaycasts;
}

bool AutoplayBot::PrintShown() const {
    Engine::GameObject* printed = FindActiveObject(_runtime, _options.Names.PrintedHand);
    const Engine::Renderer* renderer =
        printed != nullptr ? printed->GetComponent<Engine::Renderer>() : nullptr;
    return renderer != nullptr && renderer->IsEnabled();
}

bool AutoplayBot::StepUntil(Engine::HeadlessRunner& runner, const std::function<bool()>& done,
                            const std::string* control) {
    _framesSinceTap = NeverTapped;
    for (int frame = 0; frame <= _options.FramesPerStep; ++frame) {
        if (done())
            return true;
        if (_runtime.IsQuitRequested())
            return false;
        if (control != nullptr)
            TapEvery(*control, RetapFrames);
        runner.StepFrame();
        ++_framesSinceTap;
    }
    return false;
}

Engine::Status AutoplayBot::VisitWardrobe() {
    Engine::HeadlessRunner runner(_runtime);
    const std::string& screen = _options.Names.WardrobeScreen;
    const auto stepUntil = [&](const std::function<bool()>& done, const std::string* control) {
        return StepUntil(runner, done, control);
    };
    // A press goes out only until the screen starts to fade: one more would land on what it shows.
    if (!stepUntil([&] { return ScreenDrawn(_runtime, screen); }, &_options.Names.WardrobeButton) ||
        !stepUntil([&] { return ScreenShown(_runtime, screen); }, nullptr)) {
        return Engine::Status::Failure("the wardrobe did not open from its button '" +
                                       _options.Names.WardrobeButton + "'");
    }
    // The mascot dressed for its picture: the first dress and the hat, one press each.
    for (const std::string* control : {&_options.Names.DressRightButton, &_options.Names.HatToggle}) {
        Tap(*control);
        for (int frame = 0; frame < RetapFrames; ++frame)
            runner.StepFrame();
    }
    Tell(Moment::Wardrobe);
    if (!stepUntil([&] { return !ScreenShown(_runtime, screen); }, &_options.Names.WardrobeCloseButton) ||
        !stepUntil([&] { return !ScreenDrawn(_runtime, screen); }, nullptr))
        return Engine::Status::Failure("the wardrobe did not close from its button '" +
                                       _options.Names.WardrobeCloseButton + "'");
    return Engine::Status::Success();
}

Engine::Status AutoplayBot::VisitCards() {
    Engine::HeadlessRunner runner(_runtime);
    const auto stepUntil = [&](const std::function<bool()>& done, const std::string* control) {
        return StepUntil(runner, done, control);
    };
    const ControlNames& names = _options.Names;
    const std::pair<const std::string*, const std::string*> cards[] = {
        {&names.SettingsButton, &names.SettingsScreen}, {&names.PauseButton, &names.PauseCard}};
    const std::string* closers[] = {&names.SettingsCloseButton, &names.ResumeButton};
    const Moment moments[] = {Moment::Settings, Moment::Paused};
    for (size_t i = 0; i < std::size(cards); ++i) {
        const std::string& screen = *cards[i].second;
        if (!stepUntil([&] { return ScreenDrawn(_runtime, screen); }, cards[i].first) ||
            !stepUntil([&] { return ScreenShown(_runtime, screen); }, nullptr))
            return Engine::Status::Failure("'" + screen + "' did not open from its button '" +
                                           *cards[i].first + "'");
        Tell(moments[i]);
        if (!stepUntil([&] { return !ScreenShown(_runtime, screen); }, closers[i]) ||
            !stepUntil([&] { return !ScreenDrawn(_runtime, screen); }, nullptr))
            return Engine::Status::Failure("'" + screen + "' did not close from its button '" + *closers[i] +
                                           "'");
    }
    return Engine::Status::Success();
}

const char* AutoplayBot::StepName(Step step) {
    switch (step) {
    case Step::Boot:
        return "the boot (waiting for the first level)";
    case Step::StepOne:
        return "step one (dragging the hand through the buckets)";
    case Step::StepTwoButton:
        return "the step-two button";
    case Step::StepTwo:
        return "step two (holding until the lift)";
    case Step::StepThree:
        return "step three (waiting for the next-day button)";
    case Step::WinScreen:
        return "the win screen";
    case Step::NextLevel:
        return "the level end (waiting for the next level)";
    }
    return "an unknown step";
}

std::optional<Engine::Vector2> AutoplayBot::ControlPoint(const std::string& name) {
    Engine::GameObject* object = FindActiveObject(Engine::Runtime::Current(), name);
    if (object == nullptr)
        return std::nullopt;
    std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(*object);
    if (!rect.has_value())
        return std::nullopt;
    return rect->Center();
}

bool AutoplayBot::Tap(const std::string& name) {
    std::optional<Engine::Vector2> point = ControlPoint(name);
    if (!point.has_value())
        return false;
    Engine::InputDevice& device = Engine::Input::Device();
    device.Press(BotFinger, *point);
    device.Release(BotFinger, *point);
    return true;
}

bool AutoplayBot::TapEvery(const std::string& name, int frames) {
    if (_framesSinceTap < frames || !Tap(name))
        return false;
    _framesSinceTap = 0;
    return true;
}

void AutoplayBot::SetStep(Step step) {
    _step = step;
    _framesInStep = 0;
    _framesSinceTap = NeverTapped;
}

bool AutoplayBot::GameReady() const {
    return GameManager::Exists() && GameManager::Instance().GetGameBeganStatus() && PaintManager::Exists() &&
           Engine::FindFirstObjectOfType<Hand>() != nullptr && Engine::Camera::Main() != nullptr;
}

void AutoplayBot::FollowRestarts() {
    if (_step == Step::Boot)
        return;
    // Waiting for the next level, a new attempt is that level: RunNextLevel takes it.
    if (_step != Step::NextLevel && AttemptNumber() != _attempt) {
        // A new attempt at the same level (the profile only moves on once the level is won).
        BeginLevel(true);
        return;
    }
    if (_restartPressed || !_options.RestartWhen || AdShowing() || !_options.RestartWhen(*this))
        return;
    if (_fingerDown)
        Engine::Input::Device().Release(BotFinger);
    _fingerDown = false;
    _restartPressed = Tap(_options.Names.RetryButton);
}

std::optional<std::function<bool(const AutoplayBot&)>> AutoplayBot::RestartAt(const std::string& name) {
    // Each a little way into its moment, so what the moment starts is under way.
    constexpr int intoMoment = 20; // frames
    const ControlNames names;
    if (name == "step-one")
        return [](const AutoplayBot& bot) { return bot._step == Step::StepOne && bot._report.Dipped > 0; };
    if (name == "flight")
        return [names](const AutoplayBot& bot) {
            return bot._step == Step::StepTwoButton && !ControlPoint(names.StepTwoButton).has_value() &&
                   Engine::FindFirstObjectOfType<TapAndHold>() == nullptr;
        };
    if (name == "step-two")
        return [](const AutoplayBot& bot) {
            return bot._step == Step::StepTwo && bot._framesInStep > intoMoment;
        };
    if (name == "reveal")
        return [](const AutoplayBot& bot) {
            return bot._step == Step::StepThree && bot._framesInStep > intoMoment;
        };
    if (name == "step-three")
        return [](const AutoplayBot&) {
            const Step3UI* panel = Engine::FindFirstObjectOfType<Step3UI>();
            return panel != nullptr && panel->GetLikeCurrentValue() > 0;
        };
    return std::nullopt;
}

const char* AutoplayBot::RestartMomentNames() {
    return "step-one, flight, step-two, reveal, step-three";
}

void AutoplayBot::BeginLevel(bool again) {
    const GameManager& game = GameManager::Instance();
    _attempt = AttemptNumber();
    if (again) {
        // The coins paid before the restart stay paid: they still count for this level.
        ++_report.Restarts;
        _report.Dipped = 0;
        _report.Likes = 0;
        _report.StepThreeCoins = 0;
        if (_fingerDown)
            Engine::Input::Device().Release(BotFinger);
    } else {
        ++_levelsBegun;
        _restartPressed = false;
        _levelAdditive = game.GetAdditiveGameLevel();
        _report = LevelReport{};
        _report.Day = _levelAdditive + 1;
        _report.Level = game.GetCurrentGameLevel();
        if (const Velto::Data::Level* level =
                Velto::Data::DataManager::Instance().Data().GetLevelData(game.GetCurrentGameLevel()))
            _report.Colours = static_cast<int32_t>(level->PaintColors.size());
        _softAtStart = SoftBalance();
    }
    _hand = Engine::FindFirstObjectOfType<Hand>();
    _route = BuildRoute();
    _nextWaypoint = 0;
    _lastDip = _route.size();
    for (size_t i = 0; i < _route.size(); ++i)
        if (_route[i].Role == Waypoint::Kind::Dip)
            _lastDip = i;
    _fingerDown = false;
    SetStep(Step::StepOne);
}

std::vector<AutoplayBot::Waypoint> AutoplayBot::BuildRoute() const {
    const Hand* hand = _hand.Get();
    if (hand == nullptr)
        return {};
    const GameManager& game = GameManager::Instance();
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    const std::vector<PaintBucket*> buckets = FindAll<PaintBucket>(_runtime);
    // The level's buckets in the order of its colours: the colours are dealt along the row, so each
    // is the first bucket not taken yet that shows it.
    std::vector<StepOneRoute::Stop> stops;
    std::vector<bool> dealt(buckets.size(), false);
    if (const Velto::Data::Level* level = data.GetLevelData(game.GetCurrentGameLevel())) {
        for (PaintColorType colorType : level->PaintColors) {
            std::optional<Engine::Color> color = data.GetPaintColor(colorType);
            size_t index = 0;
            // A bucket dealt two colours is dipped once per colour, as a player would.
            while (index < buckets.size() &&
                   (dealt[index] || !color.has_value() || buckets[index]->GetActiveColor() != *color))
                ++index;
            if (index == buckets.size())
                continue;
            dealt[index] = true;
            std::vector<Engine::Collider*> colliders;
            buckets[index]->GetGameObject().GetComponentsInChildren<Engine::Collider>(colliders);
            auto paint = std::find_if(colliders.begin(), colliders.end(), [](Engine::Collider* collider) {
                return OnLayer(collider->GetGameObject(), "Paint");
            });
            if (paint != colliders.end())
                stops.push_back({index, *paint});
        }
    }
    Engine::Collider* zone = nullptr;
    for (Engine::Collider* collider : FindAll<Engine::Collider>(_runtime))
        if (OnLayer(collider->GetGameObject(), "StepTwoTrigger")) {
            zone = collider;
            break;
        }
    return StepOneRoute::Plan(*hand, buckets, stops, zone);
}

Engine::Vector2 AutoplayBot::ScreenSize() const {
    return {static_cast<float>(Engine::Input::ScreenWidth()),
            static_cast<float>(Engine::Input::ScreenHeight())};
}

std::optional<Engine::Vector2> AutoplayBot::WorldToScreen(const Engine::Vector3& world) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr)
        return std::nullopt;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world, ScreenSize());
    if (screen.z <= 0.0f)
        return std::nullopt;
    return Engine::Vector2(screen.x, screen.y);
}

void AutoplayBot::RunStepOne() {
    Hand* hand = _hand.Get();
    if (hand == nullptr)
        return;
    Engine::InputDevice& device = Engine::Input::Device();
    const Engine::Vector3 handPosition = hand->GetTransform().GetPosition();
    // The step-two button shows once the hand reached the zone: the drag is over.
    if (ControlPoint(_options.Names.StepTwoButton).has_value()) {
        if (_fingerDown)
            device.Release(BotFinger);
        _fingerDown = false;
        SetStep(Step::StepTwoButton);
        return;
    }
    if (!_fingerDown) {
        std::optional<Engine::Vector2> start = WorldToScreen(handPosition);
        if (!start.has_value())
            return;
        _finger = *start;
        device.Press(BotFinger, _finger);
        _fingerDown = true;
        return;
    }
    while (_nextWaypoint < _route.size() && StepOneRoute::Reached(_route[_nextWaypoint], handPosition)) {
        if (_route[_nextWaypoint].Role == Waypoint::Kind::Dip &&
            _route[_nextWaypoint].Target.Get() != nullptr)
            ++_report.Dipped;
        ++_nextWaypoint;
    }
    if (_nextWaypoint >= _route.size())
        return;
    const Engine::Vector3 centre = _route[_nextWaypoint].Point;
    // The finger is steered so the point the gesture pulls the hand toward lands on the waypoint; that
    // holds whether the gesture keeps the grab offset or pulls the hand under the finger.
    Engine::DragGesture* gesture = hand->GetGameObject().GetComponent<Engine::DragGesture>();
    if (gesture != nullptr && !gesture->IsDragging()) {
        // The press has not been taken yet (it lands at the next physics step), or it went down on the
        // interface: try again a little later.
        if (_framesInStep % RetapFrames == 0) {
            device.Release(BotFinger);
            _fingerDown = false;
        }
        return;
    }
    const Engine::Vector3 pulledTo = gesture != nullptr ? gesture->GetTargetPoint() : handPosition;
    std::optional<Engine::Vector2> goal = WorldToScreen({centre.x, pulledTo.y, centre.z});
    std::optional<Engine::Vector2> pulled = WorldToScreen(pulledTo);
    if (!goal.has_value() || !pulled.has_value())
        return;
    const Engine::Vector2 toGoal = *goal - *pulled;
    const float distance = std::sqrt(toGoal.x * toGoal.x + toGoal.y * toGoal.y);
    _finger += distance <= _options.FingerSpeed ? toGoal : toGoal * (_options.FingerSpeed / distance);
    device.MoveTo(BotFinger, _finger);
}

void AutoplayBot::RunStepTwo() {
    Engine::InputDevice& device = Engine::Input::Device();
    if (PaintManager::Exists() && PaintManager::Instance().GetLiftStatus()) {
        if (_fingerDown)
            device.Release(BotFinger);
        _fingerDown = false;
        SetStep(Step::StepThree);
        return;
    }
    TapAndHold* area = Engine::FindFirstObjectOfType<TapAndHold>();
    if (area == nullptr)
        return;
    std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(area->GetGameObject());
    if (!rect.has_value())
        return;
    if (!_fingerDown) {
        device.Press(BotFinger, rect->Center());
        _fingerDown = true;
        return;
    }
    // A press the area did not take (it was still fading in) is tried again.
    if (!area->GetPressedStatus() && _framesInStep % RetapFrames == 0) {
        device.Release(BotFinger);
        _fingerDown = false;
    }
}

void AutoplayBot::RunStepThree() {
    if (!ControlPoint(_options.Names.NextDayButton).has_value())
        return;
    if (const Step3UI* panel = Engine::FindFirstObjectOfType<Step3UI>()) {
        _report.Likes = panel->GetLikeCurrentValue();
        _report.StepThreeCoins = panel->GetMoneyCurrentValue();
    }
    Tap(_options.Names.NextDayButton);
    SetStep(Step::WinScreen);
}

void AutoplayBot::RunWinScreen() {
    // An ad over the win screen takes every touch: a press meant for a button would click the ad.
    if (AdShowing())
        return;
    // The continue button comes after the plain payment; a multiply is taken only then, so it never
    // races the count.
    if (!ControlPoint(_options.Names.ContinueButton).has_value())
        return;
    if (_options.TakeMultiplyOnce && !_multiplied &&
        ControlPoint(_options.Names.MultiplyButton).has_value()) {
        _softBeforeMultiply = SoftBalance();
        Tap(_options.Names.MultiplyButton);
        _multiplied = true;
        _multiplyFrame = _framesInStep;
        return;
    }
    if (_multiplyFrame >= 0) {
        const bool paid = SoftBalance() != _softBeforeMultiply;
        const bool adShowing = !ControlPoint(_options.Names.ContinueButton).has_value();
        if (!paid && !adShowing && _framesInStep - _multiplyFrame < MultiplyPaymentFrames)
            return;
        _multiplyFrame = -1;
    }
    if (TapEvery(_options.Names.ContinueButton, RetapFrames))
        SetStep(Step::NextLevel);
}

std::optional<LevelReport> AutoplayBot::RunNextLevel() {
    if (!GameManager::Exists() || GameManager::Instance().GetAdditiveGameLevel() == _levelAdditive) {
        // A continue that did not take (something covered it) is pressed again.
        if (_framesInStep > 0 && _framesInStep % RetapFrames == 0 && !AdShowing())
            Tap(_options.Names.ContinueButton);
        return std::nullopt;
    }
    _report.Soft = SoftBalance();
    _report.Coins = _report.Soft - _softAtStart;
    LevelReport played = _report;
    BeginLevel();
    return played;
}
