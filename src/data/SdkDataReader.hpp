// Reads the SDK settings from their JSON form and checks each identifier's shape. Messages give the
// length of a wrong identifier, never its characters, because some of them are secrets.
#pragma once

#include <string>
#include <string_view>

#include "data/ConfigErrors.hpp"
#include "data/SdkData.hpp"

namespace Velto::Data {

class SdkDataReader {
public:
    static Engine::ErrorsOr<SdkData, ConfigError> Parse(std::string_view text, const std::string& fileName);
    static Engine::ErrorsOr<SdkData, ConfigError> Load(const std::string& path);
};

} // namespace Velto::Data
