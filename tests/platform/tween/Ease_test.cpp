/*
 * Checks the easing curves at points worked out by hand and at both ends of their time range.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.hpp"

using Engine::Ease;
using Engine::Easing;

namespace {

// T is the share of the duration that has passed and Expected the share of the way covered.
// OutQuad at 0.25, for example, gives 1 - 0.75 * 0.75 = 0.4375. Back and elastic curves may leave
// the range from 0 to 1.
struct EasePoint {
    Ease EaseType;
    float T;
    float Expected;
};

// Values worked out by hand from each curve's closed form.
const EasePoint easePoints[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

} // namespace

TEST(Easing, CurvesPassThroughTheirKeyPoints) {
    for (const EasePoint& point : easePoints)
        EXPECT_NEAR(Easing::Evaluate(point.EaseType, point.T), point.Expected, 1e-5f)
            << "ease " << static_cast<int>(point.EaseType) << " at " << point.T;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
    // Walks the enum by number, which reaches all curves only while the values run from 0 without
    // gaps and InOutBounce stays last. A curve added after it would go untested.
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
        auto curve = static_cast<Ease>(ease);
        EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 0), 0) << "ease " << ease;
        EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 1), 1) << "ease " << ease;
        EXPECT_FLOAT_EQ(Easing::Evaluate(curve, -0.5f), 0) << "ease " << ease;
        EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 1.5f), 1) << "ease " << ease;
    }
}
