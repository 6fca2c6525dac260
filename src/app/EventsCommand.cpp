// "pello events [--data-dir DIR] [--sdk NAME] [--name TEXT] [--json]": the analytics and ad calls the local
// SDK stand-ins recorded, oldest first, as a table or as JSON lines, with their counts per SDK and event.
// The log is streamed, so a huge or damaged one is read in bounded memory and its bad lines are named.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "app/Commands.hpp"
#include "app/ExitStatus.hpp"
#include "core/GameIdentity.hpp"
#include "platform/services/SdkEventLog.hpp"
#include "platform/services/SdkEventLogReader.hpp"
#include "platform/storage/DataFolder.hpp"

namespace Pello {
namespace {

using Engine::Sdk::SdkEventLogReader;

// Owned here because the parser keeps references to the options' targets for the program's life.
std::optional<std::string> eventsDataDir;
std::optional<std::string> eventsSdk;
std::optional<std::string> eventsName;
bool eventsJson = false;

// Damaged lines named one by one before the rest are only counted.
constexpr int DamageNamed = 5;
// Distinct (sdk, call, name) counts kept; a log of made-up names beyond that is summed as one row.
constexpr size_t MostCounted = 1000;
constexpr size_t DetailsWidth = 100; // characters

std::string Field(const nlohmann::json& event, const char* key) {
    auto found = event.find(key);
    return found != event.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// One row per event, whatever its texts hold.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

std::string Padded(std::string text, size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text + "  ";
}

using EventKey = std::tuple<std::string, std::string, std::string>; // sdk, call, name

class Summary {
public:
    void Count(const nlohmann::json& event) {
        ++_events;
        EventKey key{Field(event, "sdk"), Field(event, "call"), Field(event, "name")};
        auto found = _counts.find(key);
        if (found != _counts.end())
            ++found->second;
        else if (_counts.size() < MostCounted)
            _counts.emplace(std::move(key), 1);
        else
            ++_uncounted;
    }
    void Damaged(const SdkEventLogReader::Damage& damage) {
        if (++_damaged > DamageNamed)
            return;
        // So the note never lands inside a listed line where both streams go to one place.
        std::fflush(stdout);
        std::fprintf(stderr, "pello events: skipped %s\n", damage.Text().c_str());
    }

    void Print(const std::string& folder) const {
        std::fflush(stdout);
        if (_damaged > DamageNamed)
            std::fprintf(stderr, "pello events: skipped %lld more damaged lines\n",
                         static_cast<long long>(_damaged - DamageNamed));
        if (eventsJson) {
            nlohmann::json counts = nlohmann::json::array();
            for (const auto& [key, count] : _counts)
                counts.push_back({{"sdk", std::get<0>(key)},
                                  {"call", std::get<1>(key)},
                                  {"name", std::get<2>(key)},
                                  {"count", count}});
            nlohmann::json summary{{"events", _events}, {"damaged", _damaged}, {"counts", counts}};
            if (_uncounted > 0)
                summary["uncounted"] = _uncounted;
            std::printf("%s\n", nlohmann::json{{"summary", summary}}
                                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                                    .c_str());
            return;
        }
        if (_events == 0) {
            std::printf("No SDK events%s are recorded in %s.\n", Filtered() ? " of that kind" : "",
                        folder.c_str());
            return;
        }
        std::printf("\n%lld events%s:\n", static_cast<long long>(_events), Filtered() ? " of that kind" : "");
        std::printf("  %s%s%s%s\n", Padded("SDK", 15).c_str(), Padded("CALL", 22).c_str(),
                    Padded("NAME", 26).c_str(), "COUNT");
        for (const auto& [key, count] : _counts)
            std::printf("  %s%s%s%lld\n", Padded(OneLine(std::get<0>(key)), 15).c_str(),
                        Padded(OneLine(std::get<1>(key)), 22).c_str(),
                        Padded(OneLine(std::get<2>(key)), 26).c_str(), static_cast<long long>(count));
        if (_uncounted > 0)
            std::printf("  and %lld events of %zu more kinds, not counted one by one\n",
                        static_cast<long long>(_uncounted), MostCounted);
    }

private:
    static bool Filtered() { return eventsSdk.has_value() || eventsName.has_value(); }

    int64_t _events = 0;
    int64_t _damaged = 0;
    int64_t _uncounted = 0;
    std::map<EventKey, int64_t> _counts;
};

bool Wanted(const nlohmann::json& event) {
    if (eventsSdk.has_value() && Field(event, "sdk") != *eventsSdk)
        return false;
    return !eventsName.has_value() || Field(event, "name").find(*eventsName) != std::string::npos;
}

// What the event carries besides its sdk, call and name, as compact JSON.
std::string Details(nlohmann::json event) {
    for (const char* key : {"sdk", "call", "name"})
        event.erase(key);
    if (event.empty())
        return {};
    std::string text = OneLine(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (text.size() > DetailsWidth)
        text = text.substr(0, DetailsWidth - 3) + "...";
    return text;
}

void List() {
    Engine::Result<std::string> folder = Engine::DataFolder::Resolve(
        eventsDataDir, Velto::Core::GameIdentity::FolderName, Engine::DataFolder::Create::Never);
    if (!folder.Ok()) {
        std::fprintf(stderr, "pello events: %s\n", folder.Error().c_str());
        ExitWith(Unusable);
    }
    // The default folder of a machine that never played simply has no events; a folder named by hand
    // that is not there is a mistake worth telling.
    std::error_code error;
    if (eventsDataDir.has_value() && !std::filesystem::is_directory(folder.Value(), error)) {
        std::fprintf(stderr, "pello events: there is no data folder %s\n", folder.Value().c_str());
        ExitWith(Unusable);
    }
    Summary summary;
    bool header = false;
    Engine::Status read = SdkEventLogReader::ReadFolder(
        folder.Value(),
        [&](nlohmann::json& event) {
            if (!Wanted(event))
                return true;
            summary.Count(event);
            if (eventsJson) {
                std::printf("%s\n",
                            event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
                return true;
            }
            if (!header) {
                header = true;
                std::printf("%s%s%s%s\n", Padded("SDK", 15).c_str(), Padded("CALL", 22).c_str(),
                            Padded("NAME", 26).c_str(), "DETAILS");
            }
            std::printf("%s%s%s%s\n", Padded(OneLine(Field(event, "sdk")), 15).c_str(),
                        Padded(OneLine(Field(event, "call")), 22).c_str(),
                        Padded(OneLine(Field(event, "name")), 26).c_str(), Details(event).c_str());
            return true;
        },
        [&](const SdkEventLogReader::Damage& damage) {
            summary.Damaged(damage);
            return true;
        });
    if (!read.Ok()) {
        std::fprintf(stderr, "pello events: %s\n", read.Error().c_str());
        ExitWith(Unusable);
    }
    summary.Print(folder.Value());
}

} // namespace

void AddEventsCommand(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "events", "List the analytics and ad calls the local SDKs recorded (sdk_events.jsonl), oldest first, "
                  "with their counts per SDK and event.");
    command->add_option("--data-dir", eventsDataDir,
                        "The game's data folder (default: $XDG_DATA_HOME/pello).");
    command->add_option("--sdk", eventsSdk,
                        "Only the events of this SDK (kit, mediation, social, game_analytics, attribution, "
                        "app_analytics).");
    command->add_option("--name", eventsName, "Only the events whose name contains TEXT.")->type_name("TEXT");
    command->add_flag(
        "--json", eventsJson,
        "One JSON object a line, as recorded, and a last line {\"summary\": ...} with the counts.");
    command->footer("Damaged lines are skipped and named on stderr. Exit status: 0 listed, 2 the data folder "
                    "or the log cannot be read (see 'pello --help').");
    command->callback(List);
}

} // namespace Pello
