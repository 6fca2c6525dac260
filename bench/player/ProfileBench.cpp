// The profile's cost at the moments it runs: a save at every level end and when the application is paused
// or quits (text, hash, one transaction on the store file) and the load with its check when the game starts.
#include <benchmark/benchmark.h>

#include <string>

#include "BudgetReporter.hpp"
#include "TempFolder.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"
#include "player/Encryption.hpp"
#include "player/Profile.hpp"
#include "player/ProfileJsonReader.hpp"
#include "player/ProfileJsonWriter.hpp"

namespace {

using Engine::SqliteKeyValueStore;
using Velto::Player::Encryption;
using Velto::Player::Profile;
using Velto::Player::ProfileJsonReader;
using Velto::Player::ProfileJsonWriter;
using Velto::Player::ProfileState;

// A profile some months into the game: every currency, a long shuffled level order, a full wardrobe.
ProfileState PlayedProfile() {
    ProfileState state;
    state.WalletState.Currencies = {{"Coins", Velto::Currency::CurrencyType::Soft, 125430},
                                    {"Gems", Velto::Currency::CurrencyType::Hard, 320},
                                    {"Stars", Velto::Currency::CurrencyType::Special, 12}};
    state.Stats.CurrentGameLevel = 27;
    state.Stats.TutorialComplete = true;
    for (int level = 0; level < 60; ++level)
        state.Stats.RandomLevels.push_back((level * 37) % 60);
    state.Stats.ShuffleLevels = true;
    state.Stats.SetInitialCurrency = true;
    state.Stats.AdditiveGameLevel = 412;
    state.Stats.OnboardingComplete = true;
    state.Audio = Velto::Audio::AudioState{true, false};
    for (int item = 0; item < 40; ++item)
        state.Inventory.Items.push_back(
            {item, item % 5, 1, item % 8, static_cast<Velto::Inventory::InventoryType>(1 + item % 2)});
    state.Version = 1;
    return state;
}

void SaveProfile(benchmark::State& state) {
    TempFolder folder;
    SqliteKeyValueStore store(folder.Path());
    ProfileState profile = PlayedProfile();
    for (auto _ : state) {
        ++profile.Stats.AdditiveGameLevel;
        std::string text = ProfileJsonWriter::Write(profile);
        std::string hash = Encryption::GenerateHashString(text);
        store.Set(Profile::DataKey, text);
        store.Set(Profile::HashKey, hash);
        if (!store.Save().Ok())
            state.SkipWithError("the store did not save");
    }
}
BENCHMARK(SaveProfile)->Unit(benchmark::kMicrosecond);

// The same save without the disk: what the profile itself costs.
void SaveTextAndHash(benchmark::State& state) {
    ProfileState profile = PlayedProfile();
    for (auto _ : state) {
        ++profile.Stats.AdditiveGameLevel;
        std::string text = ProfileJsonWriter::Write(profile);
        std::string hash = Encryption::GenerateHashString(text);
        benchmark::DoNotOptimize(hash);
    }
}
BENCHMARK(SaveTextAndHash)->Unit(benchmark::kMicrosecond);

// Start-up: open the store file, read both keys, check the hash and read the text.
void LoadAndVerifyProfile(benchmark::State& state) {
    TempFolder folder;
    {
        SqliteKeyValueStore store(folder.Path());
        std::string text = ProfileJsonWriter::Write(PlayedProfile());
        store.Set(Profile::DataKey, text);
        store.Set(Profile::HashKey, Encryption::GenerateHashString(text));
        if (!store.Save().Ok()) {
            state.SkipWithError("the store did not save");
            return;
        }
    }
    for (auto _ : state) {
        SqliteKeyValueStore store(folder.Path());
        std::string text = store.GetString(Profile::DataKey);
        if (!Encryption::VerifyHash(text, store.GetString(Profile::HashKey)))
            state.SkipWithError("the stored hash did not verify");
        auto read = ProfileJsonReader::Read(text);
        if (!read.Ok() || !read.Value())
            state.SkipWithError("the stored text did not read");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(LoadAndVerifyProfile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PelloBench::BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintFrameShare("profile save (text, hash, store commit)", "SaveProfile");
    reporter.PrintFrameShare("profile text and hash alone", "SaveTextAndHash");
    reporter.PrintFrameShare("profile load with check (open, read, verify, parse)", "LoadAndVerifyProfile");
    benchmark::Shutdown();
    return 0;
}
