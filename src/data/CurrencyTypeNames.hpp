// Name table of the wallet's currencies, for the configuration's JSON form and its error messages.
#pragma once

#include "core/EnumMembers.hpp"
#include "currency/CurrencyType.hpp"

template <> struct Velto::Core::EnumMembers<Velto::Currency::CurrencyType> {
    using Type = Velto::Currency::CurrencyType;
    static constexpr EnumMember<Type> Members[] = {
        {Type::Soft, "Soft"},
        {Type::Hard, "Hard"},
        {Type::Special, "Special"},
    };
};
