// "pello profile show|verify|reset [--data-dir DIR]": look at the saved profile, check its hash, or delete
// it. The hash key itself is never printed.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.hpp"
#include "app/ExitStatus.hpp"
#include "core/GameIdentity.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"
#include "player/Encryption.hpp"
#include "player/Profile.hpp"

namespace Pello {
namespace {

// Any stored bytes as one quoted line: printable ASCII as it is, everything else (ill-formed UTF-8
// included) as \xNN, so no stored text can stop the command or upset the terminal.
std::string QuotedBytes(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return out + "\"";
}

using Engine::SqliteKeyValueStore;
using Velto::Player::Encryption;
using Velto::Player::Profile;

// Exit statuses beyond the verdicts: the data folder or the store could not be read.
constexpr int StoreUnreadable = Unusable;

// Owned here because the parser keeps references to the options' targets for the program's life.
std::optional<std::string> dataDir;
bool assumeYes = false;

[[noreturn]] void Exit(int status) {
    ExitWith(status);
}

struct Stored {
    std::string Folder;
    std::unique_ptr<SqliteKeyValueStore> Store;
    std::string Text;
    std::string Hash;
    bool Any() const { return !Text.empty() || !Hash.empty(); }
};

// Opens the store of the data folder without creating or moving anything; exits on an unreadable one.
Stored OpenReadOnly(int failureStatus) {
    Engine::Result<std::string> folder = Engine::DataFolder::Resolve(
        dataDir, Velto::Core::GameIdentity::FolderName, Engine::DataFolder::Create::Never);
    if (!folder.Ok()) {
        std::fprintf(stderr, "pello profile: %s\n", folder.Error().c_str());
        Exit(failureStatus);
    }
    Stored stored{folder.Value(), nullptr, {}, {}};
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(folder.Value()) / SqliteKeyValueStore::FileName,
                                 error))
        return stored;
    stored.Store =
        std::make_unique<SqliteKeyValueStore>(folder.Value(), SqliteKeyValueStore::Access::ReadOnly);
    if (!stored.Store->IsOpen()) {
        // The store has logged what is wrong with the file.
        std::fprintf(stderr, "pello profile: the store '%s' cannot be read (see the error above).\n",
                     stored.Store->GetPath().c_str());
        Exit(failureStatus);
    }
    stored.Text = stored.Store->GetString(Profile::DataKey);
    stored.Hash = stored.Store->GetString(Profile::HashKey);
    return stored;
}

// One line on the stored hash: whether the game would accept the stored text.
std::string HashVerdict(const Stored& stored, bool& valid) {
    valid = false;
    if (stored.Hash.empty())
        return "missing";
    if (stored.Text.empty())
        return "present, but there is no profile text";
    if (!Encryption::IsKeyAvailable())
        return "cannot be checked: the profile hash key setting is unavailable";
    valid = Encryption::VerifyHash(stored.Text, stored.Hash);
    return valid ? "valid" : "INVALID (the game will discard this profile)";
}

void Show() {
    Stored stored = OpenReadOnly(StoreUnreadable);
    std::printf("Data folder: %s\n", stored.Folder.c_str());
    if (!stored.Any()) {
        std::printf("No profile is stored.\n");
        return;
    }
    if (stored.Text.empty()) {
        std::printf("Profile (\"%s\"): missing\n", Profile::DataKey);
    } else {
        // Ordered, so the members appear as the game writes them.
        nlohmann::ordered_json tree = nlohmann::ordered_json::parse(stored.Text, nullptr, false);
        // Escaped to ASCII, so nothing in a tampered save can drive the terminal.
        std::string shown = tree.is_discarded()
                                ? QuotedBytes(stored.Text)
                                : tree.dump(2, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
        std::printf("Profile (\"%s\", %zu bytes)%s:\n%s\n", Profile::DataKey, stored.Text.size(),
                    tree.is_discarded() ? ", not valid JSON, shown as a quoted string" : "", shown.c_str());
    }
    bool valid = false;
    std::printf("Hash (\"%s\"): %s\n", Profile::HashKey, HashVerdict(stored, valid).c_str());
}

void Verify() {
    Stored stored = OpenReadOnly(1);
    if (stored.Text.empty()) {
        std::printf("no stored profile in %s\n", stored.Folder.c_str());
        Exit(Refused);
    }
    bool valid = false;
    std::string verdict = HashVerdict(stored, valid);
    std::printf("%s: hash %s\n", stored.Folder.c_str(), verdict.c_str());
    if (!valid)
        Exit(Refused);
}

bool Confirmed(const std::string& folder) {
    std::printf("Delete the saved profile in %s? This cannot be undone. [y/N] ", folder.c_str());
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return answer == "y" || answer == "yes";
}

void Reset() {
    Stored stored = OpenReadOnly(StoreUnreadable);
    if (!stored.Any()) {
        std::printf("No profile is stored in %s.\n", stored.Folder.c_str());
        return;
    }
    if (!assumeYes && !Confirmed(stored.Folder)) {
        std::printf("Nothing was deleted.\n");
        Exit(Refused);
    }
    stored.Store.reset();
    SqliteKeyValueStore store(stored.Folder);
    store.Delete(Profile::DataKey);
    store.Delete(Profile::HashKey);
    if (!store.IsOpen() || !store.Save().Ok()) {
        std::fprintf(stderr, "pello profile: the profile in %s could not be deleted.\n",
                     stored.Folder.c_str());
        Exit(StoreUnreadable);
    }
    std::printf("Deleted the saved profile (\"%s\" and \"%s\") in %s.\n", Profile::DataKey, Profile::HashKey,
                stored.Folder.c_str());
}

void AddDataDirOption(CLI::App& command) {
    command.add_option("--data-dir", dataDir, "The game's data folder (default: $XDG_DATA_HOME/pello).");
}

} // namespace

void AddProfileCommand(CLI::App& app) {
    CLI::App* profile = app.add_subcommand("profile", "Inspect, check or delete the saved profile.");
    profile->require_subcommand(1);
    CLI::App* show =
        profile->add_subcommand("show", "Print the saved profile and whether its hash is valid.");
    AddDataDirOption(*show);
    show->callback(Show);
    CLI::App* verify = profile->add_subcommand(
        "verify", "Exit 0 when a saved profile exists and its hash is valid, else 1.");
    AddDataDirOption(*verify);
    verify->callback(Verify);
    CLI::App* reset = profile->add_subcommand("reset", "Delete the saved profile after asking.");
    AddDataDirOption(*reset);
    reset->add_flag("--yes,-y", assumeYes, "Delete without asking.");
    reset->callback(Reset);
}

} // namespace Pello
