/*
 * Converts values between two enums through their member names and checks the log when that fails.
 * The conversion looks up the source value's name in one member table and then searches the
 * target's table for that name, so both enums need a table specialization before the first
 * conversion is compiled.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "core/EnumExtensions.hpp"

using Velto::Core::EnumMember;
using Velto::Core::Extensions::EnumExtensions;

namespace Velto::Testing {
enum class Outcome { None = 0, Success = 4, Failure = 9 };
// Numbers and letter case differ from Outcome on purpose: Success is 4 there and SUCCESS is 1
// here, so a match by number or by exact spelling would fail the tests.
enum class Feedback { SUCCESS = 1, none = 2, warning = 3 };
} // namespace Velto::Testing
using Velto::Testing::Feedback;
using Velto::Testing::Outcome;

template <> struct Velto::Core::EnumMembers<Outcome> {
    static constexpr EnumMember<Outcome> Members[] = {
        {Outcome::None, "None"}, {Outcome::Success, "Success"}, {Outcome::Failure, "Failure"}};
};
template <> struct Velto::Core::EnumMembers<Feedback> {
    static constexpr EnumMember<Feedback> Members[] = {
        {Feedback::SUCCESS, "SUCCESS"}, {Feedback::none, "none"}, {Feedback::warning, "warning"}};
};

namespace {

class EnumExtensionsTest : public EngineTest {};

TEST_F(EnumExtensionsTest, ConvertsByNameIgnoringCase) {
    EXPECT_EQ(EnumExtensions::ConvertEnum<Feedback>(Outcome::Success), Feedback::SUCCESS);
    EXPECT_EQ(EnumExtensions::ConvertEnum<Feedback>(Outcome::None), Feedback::none);
    EXPECT_EQ(EnumExtensions::ConvertEnum<Outcome>(Feedback::none), Outcome::None);
    // Names that differ just in case count as a normal match and log nothing.
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error), 0);
}

TEST_F(EnumExtensionsTest, NameTheTargetLacksOrAnUnlistedValueIsAnError) {
    EXPECT_EQ(EnumExtensions::ConvertEnum<Feedback>(Outcome::Failure), std::nullopt);
    EXPECT_TRUE(Logs.Contains(Engine::LogLevel::Error,
                              "[ENUM] Velto.Testing.Feedback has no member named 'Failure'."));
    // The cast is well defined because a scoped enum has int as its underlying type. With no name
    // to look up, the message gives the number and the source type instead of the target.
    EXPECT_EQ(EnumExtensions::ConvertEnum<Feedback>(static_cast<Outcome>(42)), std::nullopt);
    EXPECT_TRUE(
        Logs.Contains(Engine::LogLevel::Error, "[ENUM] 42 is not a member of Velto.Testing.Outcome."));
}

} // namespace
