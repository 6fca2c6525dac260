// One currency of the configuration: its name, icon and the balance a new profile starts with.
#pragma once

#include <cstdint>
#include <string>

#include "currency/CurrencyState.hpp"
#include "platform/assets/AssetDefinitions.hpp"

namespace Velto::Data {

class CurrencyData {
public:
    // A fresh wallet entry for a new profile; every call makes a new record the caller owns.
    Velto::Currency::CurrencyState GetInitialValue() const;

    std::string Name;
    Engine::PictureHandle Icon;
    Velto::Currency::CurrencyType Type = Velto::Currency::CurrencyType::Soft;
    int32_t InitialAmount = 0;
};

} // namespace Velto::Data
