// The per-build identifiers the analytics, social-network and attribution SDKs are started with. Some
// are secrets: nothing logs or shows their values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/EnumMembers.hpp"

namespace Velto::Data {

// The attribution SDK's environment setting.
enum class SdkEnvironment : int32_t { Sandbox = 0, Production = 1 };

class SdkData {
public:
    // Names of the SDKs' own settings assets; nothing reads them.
    std::optional<std::string> GameAnalyticsSdk;
    // 32 hexadecimal digits.
    std::string GameAnalyticsIosGameKey;
    // 40 hexadecimal digits; a secret.
    std::string GameAnalyticsIosSecretGameKey;
    std::string GameAnalyticsAndroidGameKey;
    std::string GameAnalyticsAndroidSecretGameKey;
    std::optional<std::string> FacebookSdk;
    // Decimal digits.
    std::string FacebookAppId;
    // A secret.
    std::string FacebookClientToken;
    std::optional<std::string> AdjustSdk;
    // 12 letters and digits.
    std::string AdjustIosToken;
    std::string AdjustAndroidToken;
    SdkEnvironment AdjustEnvironment = SdkEnvironment::Sandbox;
};

} // namespace Velto::Data

template <> struct Velto::Core::EnumMembers<Velto::Data::SdkEnvironment> {
    using SdkEnvironment = Velto::Data::SdkEnvironment;
    static constexpr EnumMember<SdkEnvironment> Members[] = {
        {SdkEnvironment::Sandbox, "Sandbox"},
        {SdkEnvironment::Production, "Production"},
    };
};
