// Holds the SDK settings the SDK initialisers read when they start, for the whole run.
#pragma once

#include <string>

#include "data/ConfigManager.hpp"
#include "data/SdkData.hpp"
#include "data/SdkDataReader.hpp"

namespace Velto::Data {

class SdkManager final : public ConfigManager<SdkManager, SdkData> {
public:
    static constexpr const char* FileName = "data/sdk_data.json";
    static constexpr const char* LogTag = "[SDK MANAGER]";

    static Engine::ErrorsOr<SdkData, ConfigError> Read(const std::string& path) {
        return SdkDataReader::Load(path);
    }
};

} // namespace Velto::Data
