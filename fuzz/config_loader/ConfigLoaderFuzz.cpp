// Feeds arbitrary text to both configuration readers: every input must end in a value or in a list of
// errors, never in a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/DefaultAssets.hpp"
#include "data/GameDataReader.hpp"
#include "data/SdkDataReader.hpp"

namespace {
const Engine::AssetRegistry& Registry() {
    static const Engine::AssetRegistry registry = [] {
        Engine::AssetRegistry assets;
        Velto::Data::DefaultAssets::Register(assets);
        return assets;
    }();
    return registry;
}

void Consume(const std::vector<Velto::Data::ConfigError>& errors) {
    size_t total = 0;
    for (const auto& error : errors)
        total += error.Text().size();
    // Messages cut long values short, so no error line can grow with the input.
    if (!errors.empty() && total / errors.size() > 4096)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto game = Velto::Data::GameDataReader::Parse(text, "game_data.json", Registry());
    Consume(game.Errors());
    if (game.Ok() != game.Errors().empty())
        __builtin_trap();
    if (game.Ok() && game.Value().Level.has_value())
        for (size_t i = 0; i < game.Value().Level->Levels.size(); ++i)
            if (game.Value().GetLevelData(static_cast<int32_t>(i)) == nullptr)
                __builtin_trap();
    auto sdk = Velto::Data::SdkDataReader::Parse(text, "sdk_data.json");
    Consume(sdk.Errors());
    if (sdk.Ok() != sdk.Errors().empty())
        __builtin_trap();
    return 0;
}
