/*
 * Checks that the profile notices reach their own subscribers, in subscription order and with the
 * text given, and that removal by id works. Handlers are registered through static functions, so
 * the test removes each one it added.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerEvents.hpp"

using Velto::Player::PlayerEvents;

namespace {

TEST(PlayerEvents, EachNoticeHasItsOwnSubscribersAndPassesItsText) {
    std::string heard;
    auto change = PlayerEvents::AddOnProfileDataChange([&] { heard += "change;"; });
    auto load =
        PlayerEvents::AddOnLoadProfile([&](const std::string& text) { heard += "load " + text + ";"; });
    auto save =
        PlayerEvents::AddOnSaveProfile([&](const std::string& text) { heard += "save " + text + ";"; });
    auto init = PlayerEvents::AddOnInitComplete([&] { heard += "init;"; });
    auto secondSave = PlayerEvents::AddOnSaveProfile([&](const std::string&) { heard += "second;"; });
    PlayerEvents::TriggerOnSaveProfile("{}");
    PlayerEvents::TriggerOnLoadProfile("null");
    PlayerEvents::TriggerOnProfileDataChange();
    PlayerEvents::TriggerOnInitComplete();
    EXPECT_EQ(heard, "save {};second;load null;change;init;");

    EXPECT_FALSE(PlayerEvents::RemoveOnLoadProfile(save)) << "an id means nothing to another notice";
    // The list is built before the loop body runs, so all five handlers are gone by the first
    // expectation. They hold a reference to the local string and must not outlive it.
    for (bool removed :
         {PlayerEvents::RemoveOnProfileDataChange(change), PlayerEvents::RemoveOnLoadProfile(load),
          PlayerEvents::RemoveOnSaveProfile(save), PlayerEvents::RemoveOnInitComplete(init),
          PlayerEvents::RemoveOnSaveProfile(secondSave)})
        EXPECT_TRUE(removed);
    heard.clear();
    PlayerEvents::TriggerOnSaveProfile("{}");
    PlayerEvents::TriggerOnProfileDataChange();
    EXPECT_EQ(heard, "");
}

} // namespace
