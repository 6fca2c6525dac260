// Name table of the wallet's currencies, for the configuration's JSON form and its error messages.
#pragma once

#include "currency/CurrencyType.hpp"
#include "data/EnumNames.hpp"

template <> struct Velto::Data::EnumNames<Velto::Currency::CurrencyType> {
    using Type = Velto::Currency::CurrencyType;
    static constexpr std::array<EnumName<Type>, 3> Table{{
        {Type::Soft, "Soft"},
        {Type::Hard, "Hard"},
        {Type::Special, "Special"},
    }};
};
