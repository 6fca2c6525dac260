// The currencies of the wallet; the profile stores them as these numbers.
#pragma once

#include <cstdint>

namespace Velto::Currency {

enum class CurrencyType : int32_t { Soft = 0, Hard = 1, Special = 2 };

} // namespace Velto::Currency
