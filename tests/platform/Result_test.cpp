/*
 * Pins down the states a result can be in: a success with a value, a failure without one, a
 * partial failure that still carries what was read, and an unreadable source. A small digit parser
 * supplies the plain success and failure; the other states are built directly. Whether a result
 * succeeded and whether it has a value are separate questions, and the partial failure answers
 * them differently.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Result.hpp"

using Engine::ErrorsOr;
using Engine::Result;
using Engine::Status;

namespace {

Result<int> ParseDigit(char c) {
    // The digits are contiguous in the character set, so the range test and the subtraction
    // suffice: '9' gives 9, while 'x' fails with its own character quoted in the error.
    if (c < '0' || c > '9')
        return Result<int>::Failure(std::string("'") + c + "' is not a digit");
    return Result<int>::Success(c - '0');
}

TEST(ResultTest, ASuccessHoldsItsValueAndNoError) {
    Result<int> zero = ParseDigit('0');
    // Asserted rather than expected, since asking a failed result without a value for one would
    // abort the whole test program.
    ASSERT_TRUE(zero.Ok());
    EXPECT_TRUE(zero.HasValue());
    EXPECT_EQ(zero.Value(), 0);
    EXPECT_EQ(zero.Error(), "");
    EXPECT_FALSE(zero.IsUnreadable());
    EXPECT_EQ(ParseDigit('9').Value(), 9);
}

TEST(ResultTest, AFailureHoldsItsErrorAndNoValue) {
    Result<int> letter = ParseDigit('x');
    EXPECT_FALSE(letter.Ok());
    EXPECT_FALSE(letter.HasValue());
    EXPECT_EQ(letter.Error(), "'x' is not a digit");
    EXPECT_FALSE(letter.IsUnreadable());
}

TEST(ResultTest, APartialFailureKeepsWhatWasReadAndStaysAFailure) {
    Result<std::vector<int>> read = Result<std::vector<int>>::Failure("f: record 3: cut short", {1, 2});
    EXPECT_FALSE(read.Ok());
    ASSERT_TRUE(read.HasValue());
    EXPECT_EQ(read.Value(), (std::vector<int>{1, 2}));
    EXPECT_EQ(read.Error(), "f: record 3: cut short");

    // Moving the result lets the caller take the vector out of it; the result is not read again
    // afterwards.
    std::vector<int> taken = std::move(read).Value();
    EXPECT_EQ(taken, (std::vector<int>{1, 2}));
}

TEST(ResultTest, AnUnreadableSourceIsAFailureWithoutAValue) {
    Result<std::string> read = Result<std::string>::Unreadable("f: cannot be read: Permission denied");
    EXPECT_FALSE(read.Ok());
    EXPECT_TRUE(read.IsUnreadable());
    EXPECT_FALSE(read.HasValue());
    EXPECT_EQ(read.Error(), "f: cannot be read: Permission denied");
}

TEST(ResultTest, AStatusIsOkOrCarriesItsError) {
    Status done = Status::Success();
    EXPECT_TRUE(done.Ok());
    EXPECT_EQ(done.Error(), "");

    Status failed = Status::Failure("f.tmp: cannot be written: No space left on device");
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Error(), "f.tmp: cannot be written: No space left on device");
}

TEST(ResultTest, ErrorsOrKeepsEveryProblemInOrder) {
    using Checked = ErrorsOr<int, std::string>;
    Checked good = Checked::Success(4);
    ASSERT_TRUE(good.Ok());
    EXPECT_EQ(good.Value(), 4);
    EXPECT_TRUE(good.Errors().empty());

    Checked bad = Checked::Failure({"$.A: missing", "$.B: not a number"});
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(bad.Errors(), (std::vector<std::string>{"$.A: missing", "$.B: not a number"}));
}

} // namespace
