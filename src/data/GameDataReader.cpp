/*
 * Turns the configuration's JSON text into a GameData, or into the list of errors found on the
 * way. Load passes the file's text on to Parse, which builds the JSON tree, lets ReadGameData copy
 * it section by section, and then lets Validate compare the sections with each other and with
 * fixed ranges. Readers and validators report into one shared ConfigErrors instead of stopping at
 * the first problem, and Parse hands out the data just when that list is still empty. A sub-asset
 * that fails to read stays an empty optional, which the validators pass over, so reading has to
 * come before validating.
 */
#include "data/GameDataReader.hpp"

#include <limits>
#include <set>
#include <type_traits>

#include "data/CurrencyTypeNames.hpp"
#include "data/JsonDocument.hpp"
#include "data/JsonFields.hpp"
#include "data/SettingsFile.hpp"

namespace Velto::Data {

namespace {

// Shows a value the way an author would write it: the member name in quotes, or the bare number
// when EnumToName has no name for it. A value 7 that is no member comes out as 7 without quotes,
// which can happen when Validate gets a configuration built in code.
template <class E> std::string Quoted(E value) {
    std::string_view name = EnumToName(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : "\"" + std::string(name) + "\"";
}

// Reads the object at `node` with `readMembers(object)`, then reports the members nobody asked for.
template <class ReadMembers>
bool ReadObject(const Json& node, const std::string& path, ReadContext& context, ReadMembers readMembers) {
    // The callback returns nothing, so success is judged by whether the error list grew. Errors of
    // earlier siblings do not count, but an error inside a nested entry also fails the objects
    // around it. With 2 errors listed before and 1 added inside, 3 differs from 2 and the result
    // is false.
    size_t before = context.Errors.List().size();
    JsonObject object(node, path, context);
    // A node that is no object skips both steps. For an object the members must be read before
    // Finish is called, or they would be reported as members nobody asked for.
    if (object.IsObject()) {
        readMembers(object);
        object.Finish();
    }
    return context.Errors.List().size() == before;
}

// Fills a local Level and moves it into `out` just when nothing failed, so `out` never holds a
// half-read level. A true result with `out` untouched means an empty slot, for which the game
// falls back to the first level; ValidateLevels therefore insists that the first entry is filled.
bool ReadLevel(const Json& node, const std::string& path, ReadContext& context, std::optional<Level>& out) {
    // A null entry is a slot with no level assigned.
    if (node.is_null())
        return true;
    Level level;
    bool read = ReadObject(node, path, context, [&](JsonObject& object) {
        // Read through a local optional so that LevelPrefab keeps its default unless a handle was
        // actually found.
        std::optional<Engine::ObjectTemplateHandle> prefab;
        if (object.ReadOptional("LevelPrefab", prefab))
            level.LevelPrefab = *prefab;
        object.Read("EnvironmentType", level.EnvironmentType);
        object.Read("TutorialType", level.TutorialType);
        object.Read("VictoryRewardType", level.VictoryRewardType);
        object.Read("PaintColors", level.PaintColors);
        object.Read("ColouredGoalHand", level.ColouredGoalHand);
        object.Read("CanvasHandAngle", level.CanvasHandAngle);
        object.Read("CanvasMaterial", level.CanvasMaterial);
        object.Read("AnimalSprite", level.AnimalSprite);
    });
    if (read)
        out = std::move(level);
    return read;
}

// Serves both `Level` and `SecretLevel`; the two differ in their path and in whether ReadSection
// demands them, not in their shape.
bool ReadLevelData(const Json& node, const std::string& path, ReadContext& context, LevelData& out) {
    return ReadObject(node, path, context, [&](JsonObject& object) {
        if (const Json* levels = object.Member("Levels"))
            ReadList(*levels, object.PathOf("Levels"), context, out.Levels,
                     [&](const Json& element, const std::string& elementPath, std::optional<Level>& level) {
                         return ReadLevel(element, elementPath, context, level);
                     });
    });
}

// An asset whose one member `listKey` is a list of objects, each read by `readFields(fields, entry)`.
template <class T, class ReadFields>
bool ReadEntryList(const Json& node, const std::string& path, ReadContext& context, std::string_view listKey,
                   std::vector<T>& out, ReadFields readFields) {
    // Two layers of ReadObject: the outer one reads the wrapper that holds `listKey`, the inner
    // one each entry, so an unknown member is reported at whichever layer it stands. For sounds
    // the shape is an object with `Sounds`, a list of objects with `SoundType` and `AudioClips`.
    return ReadObject(node, path, context, [&](JsonObject& object) {
        if (const Json* list = object.Member(listKey))
            ReadList(*list, object.PathOf(listKey), context, out,
                     [&](const Json& element, const std::string& elementPath, T& entry) {
                         return ReadObject(element, elementPath, context,
                                           [&](JsonObject& fields) { readFields(fields, entry); });
                     });
    });
}

// ValidateLevelEntries later matches the colours of a level against these entries by
// PaintColorType. When a type is listed twice, the lookups of GameData use the first one.
bool ReadColours(const Json& node, const std::string& path, ReadContext& context, ColourData& out) {
    return ReadEntryList(node, path, context, "Colours", out.Colours, [](JsonObject& fields, Colour& colour) {
        fields.Read("PaintColorType", colour.PaintColorType);
        fields.Read("PaintCylinderMaterial", colour.PaintCylinderMaterial);
        fields.Read("PaintColor", colour.PaintColor);
    });
}

bool ReadAudio(const Json& node, const std::string& path, ReadContext& context, AudioData& out) {
    return ReadEntryList(node, path, context, "Sounds", out.Sounds, [](JsonObject& fields, Audio& audio) {
        fields.Read("SoundType", audio.SoundType);
        fields.Read("AudioClips", audio.AudioClips);
    });
}

bool ReadTransitions(const Json& node, const std::string& path, ReadContext& context, TransitionData& out) {
    return ReadEntryList(node, path, context, "Transitions", out.Transitions,
                         [](JsonObject& fields, Transition& transition) {
                             fields.Read("TransitionType", transition.TransitionType);
                             fields.Read("Transitions", transition.Transitions);
                         });
}

// The range of CoinReward is not tested here but in Validate, so that rewards built in code go
// through the same test.
bool ReadRewards(const Json& node, const std::string& path, ReadContext& context, VictoryRewardData& out) {
    return ReadEntryList(node, path, context, "Rewards", out.Rewards,
                         [](JsonObject& fields, VictoryReward& reward) {
                             fields.Read("VictoryRewardType", reward.VictoryRewardType);
                             fields.Read("CoinReward", reward.CoinReward);
                         });
}

// Currencies stand in a plain list at the root, without the wrapper object the other lists have,
// so ReadGameData gives this reader to ReadList itself instead of going through ReadEntryList.
bool ReadCurrency(const Json& node, const std::string& path, ReadContext& context, CurrencyData& out) {
    return ReadObject(node, path, context, [&](JsonObject& fields) {
        fields.Read("Name", out.Name);
        fields.Read("Icon", out.Icon);
        fields.Read("Type", out.Type);
        fields.Read("InitialAmount", out.InitialAmount);
    });
}

bool ReadNotifications(const Json& node, const std::string& path, ReadContext& context,
                       NotificationsData& out) {
    return ReadObject(node, path, context, [&](JsonObject& object) {
        if (const Json* messages = object.Member("DailyMessages"))
            ReadList(*messages, object.PathOf("DailyMessages"), context, out.DailyMessages,
                     [&](const Json& element, const std::string& elementPath, Messages& message) {
                         return ReadObject(element, elementPath, context, [&](JsonObject& fields) {
                             fields.Read("Title", message.Title);
                             fields.Read("Body", message.Body);
                         });
                     });
        // One number of days per reminder. Its length is independent of the number of messages;
        // ValidateNotifications checks how the two lists fit together.
        object.Read("DailyMessagesRate", out.DailyMessagesRate);
    });
}

// A sub-asset member that must be present; null or missing is reported, a wrong value by its reader.
template <class T, class Reader>
void ReadSection(JsonObject& object, std::string_view key, ReadContext& context, std::optional<T>& out,
                 Reader reader, bool required = true) {
    // An optional section is asked for too, otherwise Finish would report it as unknown when an
    // author does supply it.
    const Json* member = object.Member(key, !required);
    if (member == nullptr)
        return;
    if (member->is_null()) {
        if (required)
            context.Errors.Add(object.PathOf(key), "missing (null)");
        return;
    }
    // Read into a local first, so a section with errors leaves `out` empty. The validators test
    // has_value(), and so a section that already failed is not judged again on partial contents: a
    // bad clip name in `Audio` does not also bring a complaint about a missing PuzzleSuccess
    // entry.
    T value;
    if (reader(*member, object.PathOf(key), context, value))
        out = std::move(value);
}

// The result of ReadObject is dropped on purpose, since Parse looks at the error list as a whole.
// A failed field does not keep the ones after it from being read, so an author sees the problems
// of several sections at once.
void ReadGameData(const Json& root, ReadContext& context, GameData& data) {
    ReadObject(root, "$", context, [&](JsonObject& object) {
        object.Read("UseHandSpringMotion", data.UseHandSpringMotion);
        object.Read("RewardMultiplierValue", data.RewardMultiplierValue);
        object.Read("BannerAdsLevelStart", data.BannerAdsLevelStart);
        object.Read("ShowInterstitialAds", data.ShowInterstitialAds);
        object.Read("TutorialInEveryLevel", data.TutorialInEveryLevel);
        object.Read("MultiplyIcon", data.MultiplyIcon);
        object.Read("FreeIcon", data.FreeIcon);
        ReadSection(object, "Audio", context, data.Audio, ReadAudio);
        if (const Json* currencies = object.Member("Currencies"))
            ReadList(*currencies, object.PathOf("Currencies"), context, data.Currencies,
                     [&](const Json& element, const std::string& path, CurrencyData& currency) {
                         return ReadCurrency(element, path, context, currency);
                     });
        // Has to be read before `Notifications`, because its value decides whether that section is
        // required. Read afterwards, the default of true would still apply, and a configuration
        // that switches notifications off would be forced to supply messages.
        object.Read("UseNotifications", data.UseNotifications);
        // Without notifications switched on nothing reads the messages, so they may be left out.
        ReadSection(object, "Notifications", context, data.Notifications, ReadNotifications,
                    data.UseNotifications);
        ReadSection(object, "Transitions", context, data.Transitions, ReadTransitions);
        object.Read("CycleLevelsRandomly", data.CycleLevelsRandomly);
        object.Read("DisplayAdditiveLevelNumbers", data.DisplayAdditiveLevelNumbers);
        object.Read("LevelEndScreenDelay", data.LevelEndScreenDelay);
        ReadSection(object, "Level", context, data.Level, ReadLevelData);
        // Nothing in the game plays the secret level, so it may be left out.
        ReadSection(object, "SecretLevel", context, data.SecretLevel, ReadLevelData, false);
        ReadSection(object, "VictoryReward", context, data.VictoryReward, ReadRewards);
        ReadSection(object, "Colours", context, data.Colours, ReadColours);
    });
}

// `project` picks the field to compare, which lets one search serve lists of different entry
// types. An empty list gives false, so the callers report the wanted entry as missing.
template <class List, class Type, class Project>
bool HasEntry(const List& list, Type wanted, Project project) {
    for (const auto& entry : list)
        if (project(entry) == wanted)
            return true;
    return false;
}

// The ranges the game can honour: a wait it can sit out, amounts a wallet holds for a long time, counts
// the scene has room for. Past them a value stalls play or breaks it.
constexpr float MaxLevelEndDelaySeconds = 10.0f;
// Both ends of these ranges are allowed, as CheckRange refuses only what lies below or above them:
// a multiplier of 10 passes and 11 is reported.
constexpr int32_t MaxRewardMultiplier = 10;
constexpr int32_t MaxCoinReward = 100000;
constexpr int32_t MaxInitialAmount = 1000000;
constexpr int32_t MaxBannerAdsLevelStart = 100000;
// Applied with both signs, so a full turn in either direction is accepted.
constexpr float MaxHandAngleDegrees = 360.0f;
// Limits the entries of DailyMessagesRate, not the number of messages to draw from.
constexpr size_t MaxDailyReminders = 30;
constexpr int32_t MaxReminderDays = 365;

template <class N> std::string NumberText(N value) {
    if constexpr (std::is_floating_point_v<N>) {
        // std::to_string writes six decimals, so 10.0f starts as "10.000000". Cutting the trailing
        // zeros leaves "10." and dropping the dot gives "10", while 0.5f ends as "0.5". Integers
        // must stay out of this branch, because the same cut would turn 100000 into 1.
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    } else {
        return std::to_string(value);
    }
}

// The value and both limits share one type, so float callers have to write 0.0f and not 0. `unit`
// is appended straight after the number and brings its own leading space, or is empty: a
// CoinReward of -5 reads "-5 coins is outside 0 to 100000".
template <class N>
void CheckRange(N value, N low, N high, const std::string& path, const char* unit, ConfigErrors& errors) {
    if (value < low || value > high)
        errors.Add(path,
                   NumberText(value) + unit + " is outside " + NumberText(low) + " to " + NumberText(high));
}

// What each level of a list needs from the rest of the configuration.
void ValidateLevelEntries(const GameData& data, const LevelData& list, const std::string& listPath,
                          ConfigErrors& errors) {
    for (size_t i = 0; i < list.Levels.size(); ++i) {
        // An empty slot has no fields to check. The index still advances, so the paths of later
        // levels match their place in the list.
        if (!list.Levels[i].has_value())
            continue;
        const Level& level = *list.Levels[i];
        std::string path = IndexPath(listPath, i);
        if (level.PaintColors.empty() || level.PaintColors.size() > Level::MaxPaintColors)
            errors.Add(path + ".PaintColors",
                       std::to_string(level.PaintColors.size()) + " colours; a level has 1 to " +
                           std::to_string(Level::MaxPaintColors) + " (one per bucket)");
        CheckRange(level.CanvasHandAngle, -MaxHandAngleDegrees, MaxHandAngleDegrees,
                   path + ".CanvasHandAngle", " degrees", errors);
        // Every level's first touch dismisses the hint at the head of its list.
        if (level.TutorialType.empty())
            errors.Add(path + ".TutorialType", "the hint list is empty; a level needs at least one entry "
                                               "(\"Unassigned\" shows none)");
        // The reward is looked up only when the rewards section was read. Without it, ReadSection
        // has reported the section itself, and one more error for each level would bury that
        // message.
        if (data.VictoryReward.has_value() &&
            !HasEntry(data.VictoryReward->Rewards, level.VictoryRewardType,
                      [](const VictoryReward& r) { return r.VictoryRewardType; }))
            errors.Add(path + ".VictoryRewardType",
                       Quoted(level.VictoryRewardType) + " has no entry in $.VictoryReward.Rewards");
        // Colours are checked one at a time so that the path leads to the exact entry. A level
        // with three colours of which the second is undefined gets a single error, at index 1 of
        // its PaintColors.
        for (size_t c = 0; c < level.PaintColors.size(); ++c)
            if (data.Colours.has_value() &&
                !HasEntry(data.Colours->Colours, level.PaintColors[c],
                          [](const Colour& colour) { return colour.PaintColorType; }))
                errors.Add(IndexPath(path + ".PaintColors", c),
                           Quoted(level.PaintColors[c]) + " has no entry in $.Colours.Colours");
    }
}

void ValidateLevels(const GameData& data, ConfigErrors& errors) {
    if (data.Level.has_value()) {
        const auto& levels = data.Level->Levels;
        // The empty list is tested first because front() may only be called on a list that has an
        // element.
        if (levels.empty())
            errors.Add("$.Level.Levels", "the level list is empty; the game needs at least one level");
        else if (!levels.front().has_value())
            errors.Add("$.Level.Levels[0]",
                       "the first level is empty, but it stands in for every empty level");
        // Stands apart from the tests above, so an empty list with cycling switched on yields two
        // errors, one for the list and one for the switch.
        if (data.CycleLevelsRandomly && levels.size() < 2)
            errors.Add("$.CycleLevelsRandomly", "true with " + std::to_string(levels.size()) +
                                                    " level(s); shuffled cycling needs at least two");
        ValidateLevelEntries(data, *data.Level, "$.Level.Levels", errors);
    }
    if (data.SecretLevel.has_value()) {
        // The short-circuit matters: front() is evaluated only when the list is not empty. A
        // secret level list that is given needs a first level, whereas leaving out the whole
        // section is accepted.
        if (data.SecretLevel->Levels.empty() || !data.SecretLevel->Levels.front().has_value())
            errors.Add("$.SecretLevel.Levels", "the secret level list has no first level; leave SecretLevel "
                                               "null when there is none");
        ValidateLevelEntries(data, *data.SecretLevel, "$.SecretLevel.Levels", errors);
    }
}

void ValidateCurrencies(const GameData& data, ConfigErrors& errors) {
    using Velto::Currency::CurrencyType;
    for (size_t i = 0; i < data.Currencies.size(); ++i)
        CheckRange(data.Currencies[i].InitialAmount, 0, MaxInitialAmount,
                   IndexPath("$.Currencies", i) + ".InitialAmount", "", errors);
    // The two types are named here instead of being taken from the enumeration, so a further
    // currency that new profiles are granted has to be added to this list by hand.
    for (CurrencyType type : {CurrencyType::Soft, CurrencyType::Hard})
        if (!HasEntry(data.Currencies, type, [](const CurrencyData& c) { return c.Type; }))
            errors.Add("$.Currencies", "no entry for " + Quoted(type) + "; a new profile is granted it");
}

void ValidateSounds(const GameData& data, ConfigErrors& errors) {
    if (!data.Audio.has_value())
        return;
    const auto& sounds = data.Audio->Sounds;
    // A sound type may be left out, PuzzleSuccess excepted, but one that is listed needs a clip,
    // since GetAudioClip draws from its list.
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].AudioClips.empty())
            errors.Add(IndexPath("$.Audio.Sounds", i) + ".AudioClips",
                       "the clip list of " + Quoted(sounds[i].SoundType) + " is empty");
    // The painting plays the success sound when the animal appears.
    if (!HasEntry(sounds, SoundType::PuzzleSuccess, [](const Audio& a) { return a.SoundType; }))
        errors.Add("$.Audio.Sounds", "no entry for \"PuzzleSuccess\"; the reveal plays it");
}

void ValidateTransitions(const GameData& data, ConfigErrors& errors) {
    if (!data.Transitions.has_value())
        return;
    const auto& transitions = data.Transitions->Transitions;
    // The popup draws again until the word differs from the one on screen, so one distinct word would
    // never let it finish.
    for (size_t i = 0; i < transitions.size(); ++i) {
        // The set removes repeats, so it is the different words that count: "Great", "Great" gives
        // 1 and is reported, "Great", "Super" gives 2 and passes. The comparison is exact, so a
        // change of case makes another word.
        std::set<std::string> distinct(transitions[i].Transitions.begin(), transitions[i].Transitions.end());
        if (distinct.size() < 2)
            errors.Add(IndexPath("$.Transitions.Transitions", i) + ".Transitions",
                       "the words of " + Quoted(transitions[i].TransitionType) + " hold " +
                           std::to_string(distinct.size()) + " different word(s); at least two are needed");
    }
    // Goes through the enumeration's own member list, so a newly added TransitionType is demanded
    // of the configuration without a change here.
    for (const auto& entry : Velto::Core::EnumMembers<TransitionType>::Members)
        if (!HasEntry(transitions, entry.Value, [](const Transition& t) { return t.TransitionType; }))
            errors.Add("$.Transitions.Transitions", "no entry for " + Quoted(entry.Value));
}

void ValidateNotifications(const GameData& data, ConfigErrors& errors) {
    if (!data.Notifications.has_value())
        return;
    const NotificationsData& notifications = *data.Notifications;
    // Only this direction is an error. Messages without days schedule nothing, and two empty lists
    // are accepted as well.
    if (!notifications.DailyMessagesRate.empty() && notifications.DailyMessages.empty())
        errors.Add("$.Notifications.DailyMessages",
                   "empty while DailyMessagesRate lists days; each reminder needs a message to draw");
    // Every return to the game schedules one reminder per entry, and the device keeps only so many.
    if (notifications.DailyMessagesRate.size() > MaxDailyReminders)
        errors.Add("$.Notifications.DailyMessagesRate",
                   std::to_string(notifications.DailyMessagesRate.size()) + " reminders; at most " +
                       std::to_string(MaxDailyReminders) + " are scheduled at a time");
    for (size_t i = 0; i < notifications.DailyMessagesRate.size(); ++i)
        CheckRange(notifications.DailyMessagesRate[i], 0, MaxReminderDays,
                   IndexPath("$.Notifications.DailyMessagesRate", i), " days", errors);
}

} // namespace

// Runs all checks and appends what they find, without returning early. An absent optional section
// is passed over in silence here; reporting it is the work of ReadSection, so a configuration
// built in code gets no error for leaving one out.
void GameDataReader::Validate(const GameData& data, ConfigErrors& errors) {
    ValidateLevels(data, errors);
    ValidateCurrencies(data, errors);
    ValidateSounds(data, errors);
    ValidateTransitions(data, errors);
    ValidateNotifications(data, errors);
    CheckRange(data.LevelEndScreenDelay, 0.0f, MaxLevelEndDelaySeconds, "$.LevelEndScreenDelay", " seconds",
               errors);
    // The lower end is 1 although the field defaults to 0, so a configuration built in code has to
    // set the multiplier explicitly to pass.
    CheckRange(data.RewardMultiplierValue, 1, MaxRewardMultiplier, "$.RewardMultiplierValue", "", errors);
    CheckRange(data.BannerAdsLevelStart, 0, MaxBannerAdsLevelStart, "$.BannerAdsLevelStart", "", errors);
    if (data.VictoryReward.has_value())
        for (size_t i = 0; i < data.VictoryReward->Rewards.size(); ++i)
            CheckRange(data.VictoryReward->Rewards[i].CoinReward, 0, MaxCoinReward,
                       IndexPath("$.VictoryReward.Rewards", i) + ".CoinReward", " coins", errors);
}

Engine::ErrorsOr<GameData, ConfigError> GameDataReader::Parse(std::string_view text,
                                                              const std::string& fileName,
                                                              const Engine::AssetRegistry& assets) {
    // Shared by the JSON parser, the readers and the validators, so the final list holds their
    // errors in the order the stages ran.
    ConfigErrors errors(fileName);
    std::optional<Json> root = ParseJsonDocument(text, errors);
    if (root.has_value()) {
        ReadContext context{errors, assets};
        GameData data;
        ReadGameData(*root, context, data);
        // Runs even when reading has reported errors, so that mistakes of both kinds show up in
        // one attempt. The data is moved out only after the list proves empty.
        Validate(data, errors);
        if (errors.Empty())
            return Engine::ErrorsOr<GameData, ConfigError>::Success(std::move(data));
    }
    return Engine::ErrorsOr<GameData, ConfigError>::Failure(errors.Take());
}

// Adds only the file access: the text goes through the same Parse as text from elsewhere, with the
// registry captured by reference for the duration of the call.
Engine::ErrorsOr<GameData, ConfigError> GameDataReader::Load(const std::string& path,
                                                             const Engine::AssetRegistry& assets) {
    return LoadConfigFile<GameData>(path, [&assets](std::string_view text, const std::string& fileName) {
        return Parse(text, fileName, assets);
    });
}

} // namespace Velto::Data
