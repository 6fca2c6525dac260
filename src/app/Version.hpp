// The version the binary reports.
#pragma once

namespace Pello {
inline constexpr const char* VersionText = "0.1.0";
}
