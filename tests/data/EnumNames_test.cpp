/*
 * Checks the tables that translate enumeration values to names and back. A template walks one
 * table in both directions, and the tests add the lookups that must find nothing and the values
 * that saved data depends on.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "data/CurrencyTypeNames.hpp"
#include "data/EnumNames.hpp"
#include "data/EnvironmentType.hpp"
#include "data/PaintColorType.hpp"
#include "data/SdkData.hpp"
#include "data/SoundType.hpp"
#include "data/TransitionType.hpp"
#include "data/TutorialType.hpp"
#include "data/VictoryRewardType.hpp"

using namespace Velto::Data;

namespace {

// Every member of a table reads back from its name, and no two members share a name or a value.
template <class E> void ExpectTableRoundTrips() {
    std::set<std::string_view> names;
    std::set<int32_t> values;
    for (const auto& entry : Velto::Core::EnumMembers<E>::Members) {
        EXPECT_FALSE(entry.Name.empty());
        EXPECT_EQ(EnumFromName<E>(entry.Name), entry.Value) << entry.Name;
        EXPECT_EQ(EnumToName(entry.Value), entry.Name);
        names.insert(entry.Name);
        values.insert(static_cast<int32_t>(entry.Value));
    }
    // A set drops repeats, so a name or value used twice makes it smaller than the table.
    EXPECT_EQ(names.size(), std::size(Velto::Core::EnumMembers<E>::Members));
    EXPECT_EQ(values.size(), std::size(Velto::Core::EnumMembers<E>::Members));
}

} // namespace

// Tables are not discovered on their own; a new enumeration is covered once it has a line here.
TEST(EnumNames, EveryTableRoundTrips) {
    ExpectTableRoundTrips<EnvironmentType>();
    ExpectTableRoundTrips<PaintColorType>();
    ExpectTableRoundTrips<SoundType>();
    ExpectTableRoundTrips<TransitionType>();
    ExpectTableRoundTrips<TutorialType>();
    ExpectTableRoundTrips<VictoryRewardType>();
    ExpectTableRoundTrips<Velto::Currency::CurrencyType>();
    ExpectTableRoundTrips<SdkEnvironment>();
}

TEST(EnumNames, NamesAreExactAndNonMembersHaveNone) {
    EXPECT_EQ(EnumFromName<PaintColorType>("red"), std::nullopt);
    EXPECT_EQ(EnumFromName<PaintColorType>("Red "), std::nullopt);
    EXPECT_EQ(EnumFromName<TutorialType>(""), std::nullopt);
    // A failed lookup by name gives nullopt, but a value without a name gives an empty string.
    // That is why no member may have an empty name.
    EXPECT_EQ(EnumToName(static_cast<PaintColorType>(8)), "");
    EXPECT_EQ(EnumToName(static_cast<Velto::Currency::CurrencyType>(7)), "");
    EXPECT_EQ(EnumNameList<VictoryRewardType>(), "Small, Medium, Big");
    // The saved profile stores these numbers, so the negative members must keep their values.
    EXPECT_EQ(EnumFromName<EnvironmentType>("Unassigned"), static_cast<EnvironmentType>(-1));
    EXPECT_EQ(EnumFromName<TutorialType>("Unassigned"), static_cast<TutorialType>(-1));
}
