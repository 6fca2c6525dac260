// One balance of the wallet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "currency/CurrencyType.hpp"

namespace Velto::Currency {

class CurrencyState {
public:
    // Display name copied from the currency's configuration when the entry is granted; absent for entries
    // the wallet creates itself, and then written as null.
    std::optional<std::string> Name;
    CurrencyType Type = CurrencyType::Soft;
    int32_t Amount = 0;

    bool operator==(const CurrencyState&) const = default;
};

} // namespace Velto::Currency
