#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "NeedsThreads.hpp"
#include "art/BackgroundDrawing.hpp"

using Velto::Art::BackgroundDrawing;
using Velto::Art::DrawnPicture;

namespace {

// A small picture whose every pixel depends on its seed, so pictures of two keys never match.
DrawnPicture Pattern(uint8_t seed) {
    DrawnPicture picture{16, 8, {}};
    for (int i = 0; i < picture.Width * picture.Height; ++i)
        picture.Pixels.push_back(
            {static_cast<uint8_t>(seed + i), static_cast<uint8_t>(seed * 3 + i), seed, 255});
    return picture;
}

BackgroundDrawing::Key KeyOf(uint32_t index) {
    return {index, {{0.5f, 0.25f, 1.0f, 1.0f}}};
}

constexpr uint32_t PictureCount = 5;

// Whoever draws a picture and whenever it is taken, it is the same picture: taken while the worker draws it
// or before it began, drawn a call at a time without a worker, or never asked for.
TEST(BackgroundDrawingTest, EveryPictureIsTheSameWhoeverDrawsItAndWhenever) {
    struct Case {
        const char* Name;
        bool OnWorker;
        int DrawnAhead; // DrawNext calls before the pictures are taken
    };
    for (const Case& c :
         {Case{"worker", true, 0}, Case{"worker, drawn ahead is nothing", true, 2},
          Case{"no worker, taken at once", false, 0}, Case{"no worker, two drawn ahead", false, 2},
          Case{"no worker, all drawn ahead", false, 5}}) {
        if (c.OnWorker && !TestsHaveThreads)
            continue; // the page's build has no worker to draw on
        SCOPED_TRACE(c.Name);
        std::atomic<int> draws = 0;
        BackgroundDrawing drawing(c.OnWorker);
        for (uint32_t i = 0; i < PictureCount; ++i)
            drawing.Ask(KeyOf(i), [i, &draws] {
                ++draws;
                return std::optional<DrawnPicture>(Pattern(static_cast<uint8_t>(i * 40)));
            });
        for (int i = 0; i < c.DrawnAhead; ++i)
            EXPECT_EQ(drawing.DrawNext(), !c.OnWorker) << "a call draws one only without a worker";
        const auto unasked = [] { return std::optional<DrawnPicture>(Pattern(7)); };
        // Taken in the reverse order, so a worker is caught both before and after each picture.
        for (uint32_t i = PictureCount; i-- > 0;) {
            const std::optional<DrawnPicture> picture = drawing.Take(KeyOf(i), unasked);
            ASSERT_TRUE(picture.has_value()) << i;
            EXPECT_EQ(picture->Pixels, Pattern(static_cast<uint8_t>(i * 40)).Pixels) << i;
        }
        EXPECT_EQ(draws, static_cast<int>(PictureCount)) << "each picture is drawn once";
        EXPECT_FALSE(drawing.DrawNext()) << "every picture is taken";
        EXPECT_EQ(drawing.Take(KeyOf(2), unasked)->Pixels, Pattern(7).Pixels) << "a taken key is free again";
    }
}

// A key asked for twice before it is taken is drawn once, with the drawing asked first; a picture no
// generator draws comes back as none.
TEST(BackgroundDrawingTest, AKeyAskedAgainKeepsItsFirstDrawing) {
    BackgroundDrawing drawing(false);
    drawing.Ask(KeyOf(1), [] { return std::optional<DrawnPicture>(Pattern(1)); });
    drawing.Ask(KeyOf(1), [] { return std::optional<DrawnPicture>(Pattern(2)); });
    drawing.Ask(KeyOf(2), [] { return std::optional<DrawnPicture>(); });
    EXPECT_TRUE(drawing.DrawNext());
    EXPECT_TRUE(drawing.DrawNext());
    EXPECT_FALSE(drawing.DrawNext());
    const auto unasked = [] { return std::optional<DrawnPicture>(Pattern(3)); };
    EXPECT_EQ(drawing.Take(KeyOf(1), unasked)->Pixels, Pattern(1).Pixels);
    EXPECT_FALSE(drawing.Take(KeyOf(2), unasked).has_value());
    // The same picture in other colours is another key.
    const BackgroundDrawing::Key plain{1, {}};
    EXPECT_EQ(drawing.Take(plain, unasked)->Pixels, Pattern(3).Pixels);
}

// A drawing dropped with pictures still to draw stops and joins its worker (the sanitizers see the rest).
TEST(BackgroundDrawingTest, ADrawingDroppedEarlyEndsCleanly) {
    for (int round = 0; round < 3; ++round) {
        BackgroundDrawing drawing;
        for (uint32_t i = 0; i < PictureCount; ++i)
            drawing.Ask(KeyOf(i),
                        [i] { return std::optional<DrawnPicture>(Pattern(static_cast<uint8_t>(i))); });
    }
    BackgroundDrawing never;
}

} // namespace
