// Base of the managers that hold one read-only configuration asset for the whole run: loads it from
// the assets folder on first use, or takes one handed over in code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameIdentity.hpp"
#include "core/IndestructibleSingletonBehaviour.hpp"
#include "data/ConfigLog.hpp"
#include "platform/Log.hpp"

namespace Velto::Data {

// `Self` supplies `static constexpr const char* FileName` (inside the assets folder), `LogTag`, and
// `static Engine::ErrorsOr<T, ConfigError> Read(const std::string& path)`.
template <class Self, class T>
class ConfigManager : public Velto::Core::IndestructibleSingletonBehaviour<Self> {
public:
    // The asset in use. A file with problems logs every one of them and leaves an empty asset, whose
    // readers then report what is missing.
    const T& Data() {
        if (_data.has_value())
            return *_data;
        std::string path = Velto::Core::GameIdentity::AssetPath(Self::FileName);
        if (path.empty()) {
            Engine::Log::Error(std::string(Self::LogTag) + " No assets folder holds " + Self::FileName +
                               " (set PELLO_ASSETS_DIR).");
            _loadErrors = {{Self::FileName, "$", "no assets folder holds the file (set PELLO_ASSETS_DIR)"}};
        }
        if (path.empty() || !Load(path))
            _data.emplace();
        return *_data;
    }

    // Hands over an asset built elsewhere (tests, tools), in place of the file.
    void SetData(T data) {
        _data = std::move(data);
        _loadErrors.clear();
    }

    // What was wrong with the file when the asset in use was read from it; empty when it read.
    const std::vector<ConfigError>& GetLoadErrors() {
        Data();
        return _loadErrors;
    }

    // Reads the file now; returns whether it was valid. The asset in use stays on failure.
    bool Load(const std::string& path) {
        auto result = Self::Read(path);
        if (!result.Ok()) {
            LogConfigErrors(Self::LogTag, result.Errors());
            _loadErrors = result.Errors();
            return false;
        }
        _data = std::move(result).Value();
        _loadErrors.clear();
        return true;
    }

protected:
    ConfigManager() = default;

private:
    std::optional<T> _data;
    std::vector<ConfigError> _loadErrors;
};

} // namespace Velto::Data
