/*
 * Drives WalletState through its public calls and compares both the stored entries and the events
 * raised through CurrencyEvents. The fixture subscribes to gains and spends when it is built, so
 * an Add or Spend on any wallet ends up as a (type, previous, now) tuple in Gains or Spends. The
 * subscriptions are static state shared by the whole process, which is why a test that adds its
 * own must remove it before it ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <vector>

#include "currency/CurrencyEvents.hpp"
#include "currency/WalletState.hpp"

using Velto::Currency::CurrencyEvents;
using Velto::Currency::CurrencyState;
using Velto::Currency::CurrencyType;
using Velto::Currency::WalletState;

namespace {

using Announcement = std::tuple<CurrencyType, int32_t, int32_t>;

// Records what the wallet announces, for the length of one test.
class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        _gain = CurrencyEvents::AddOnCurrencyGain([this](CurrencyType type, int32_t previous, int32_t now) {
            Gains.emplace_back(type, previous, now);
        });
        _spend = CurrencyEvents::AddOnCurrencySpend([this](CurrencyType type, int32_t previous, int32_t now) {
            Spends.emplace_back(type, previous, now);
        });
    }
    // Both callbacks hold a pointer to this fixture. Left subscribed, they would append to
    // destroyed vectors when the next test changes a wallet.
    ~WalletTest() override {
        CurrencyEvents::RemoveOnCurrencyGain(_gain);
        CurrencyEvents::RemoveOnCurrencySpend(_spend);
    }

    static CurrencyState Price(CurrencyType type, int32_t amount) {
        return CurrencyState{std::nullopt, type, amount};
    }

    WalletState Wallet;
    std::vector<Announcement> Gains;
    std::vector<Announcement> Spends;

private:
    CurrencyEvents::SubscriptionId _gain = 0;
    CurrencyEvents::SubscriptionId _spend = 0;
};

} // namespace

TEST_F(WalletTest, AddCreatesAMissingCurrencyAtZeroAndAnnouncesTheGain) {
    Wallet.Add(CurrencyType::Soft, 10);
    Wallet.Add(CurrencyType::Hard, 50);
    // The second soft gain must find the existing entry: 10 + 5 gives 15 in slot 0, and the list
    // stays at two entries in order of creation.
    Wallet.Add(CurrencyType::Soft, 5);

    ASSERT_EQ(Wallet.Currencies.size(), 2u);
    EXPECT_EQ(Wallet.Currencies[0], (CurrencyState{std::nullopt, CurrencyType::Soft, 15}));
    EXPECT_EQ(Wallet.Currencies[1], (CurrencyState{std::nullopt, CurrencyType::Hard, 50}));
    EXPECT_EQ(Gains,
              (std::vector<Announcement>{
                  {CurrencyType::Soft, 0, 10}, {CurrencyType::Hard, 0, 50}, {CurrencyType::Soft, 10, 15}}));
    EXPECT_TRUE(Spends.empty());
}

TEST_F(WalletTest, ZeroAndNegativeAmountsAreStillAnnouncedAsGains) {
    Wallet.Add(CurrencyType::Soft, 40);
    Wallet.Add(CurrencyType::Soft, 0);
    Wallet.Add(CurrencyState{"ignored", CurrencyType::Soft, -15});

    // The entry exists, so the 0 passed here is not written to it: 40 + 0 - 15 leaves 25.
    EXPECT_EQ(Wallet.GetOrCreate(CurrencyType::Soft, 0).Amount, 25);
    EXPECT_EQ(Gains,
              (std::vector<Announcement>{
                  {CurrencyType::Soft, 0, 40}, {CurrencyType::Soft, 40, 40}, {CurrencyType::Soft, 40, 25}}));
}

TEST_F(WalletTest, GetOrCreateTakesTheFirstMatchAndKeepsNamesOfGrantedEntries) {
    // The initial grant appends its entries directly, so duplicates can exist.
    Wallet.Currencies.push_back(CurrencyState{"Coins", CurrencyType::Soft, 3});
    Wallet.Currencies.push_back(CurrencyState{"Coins again", CurrencyType::Soft, 100});

    Wallet.Add(CurrencyType::Soft, 2);
    EXPECT_EQ(Wallet.Currencies[0], (CurrencyState{"Coins", CurrencyType::Soft, 5}));
    EXPECT_EQ(Wallet.Currencies[1].Amount, 100);

    // The second argument is only the starting amount of a new entry, so asking again with 1 below
    // still returns 9.
    CurrencyState& special = Wallet.GetOrCreate(CurrencyType::Special, 9);
    EXPECT_EQ(special, (CurrencyState{std::nullopt, CurrencyType::Special, 9}));
    EXPECT_EQ(Wallet.GetOrCreate(CurrencyType::Special, 1).Amount, 9);
    EXPECT_EQ(Wallet.Currencies.size(), 3u);
    // The one gain comes from Add; creating the special entry through GetOrCreate is silent.
    EXPECT_TRUE(Gains.size() == 1);
}

TEST_F(WalletTest, SpendPaysOnlyWhatTheBalanceAllows) {
    struct Row {
        const char* Case;
        std::optional<int32_t> Balance; // none: no entry of that currency yet
        int32_t Price;
        bool Paid;
        int32_t Left;
    };
    const Row rows[] = {
        {"more than the balance", 20, 30, false, 20},
        {"exactly the balance", 30, 30, true, 0},
        {"less than the balance", 30, 1, true, 29},
        {"missing currency, positive price", std::nullopt, 5, false, 0},
        {"missing currency, free", std::nullopt, 0, true, 0},
        {"negative price raises the balance", 10, -5, true, 15},
        {"negative balance cannot pay", -3, 0, false, -3},
    };
    for (const Row& row : rows) {
        WalletState wallet;
        if (row.Balance) {
            // SyncBalance raises no event, so the starting balance can be set without filling
            // Gains, which must still be empty after the last row.
            wallet.SyncBalance(CurrencyType::Hard, *row.Balance);
        }
        // The rows use separate wallets but share the fixture's list, so the spend of the previous
        // row has to go first.
        Spends.clear();
        EXPECT_EQ(wallet.Spend(Price(CurrencyType::Hard, row.Price)), row.Paid) << row.Case;
        // A refused spend on a missing currency still leaves an entry behind, with amount 0.
        ASSERT_EQ(wallet.Currencies.size(), 1u) << row.Case;
        EXPECT_EQ(wallet.Currencies[0].Amount, row.Left) << row.Case;
        // A missing balance counts as 0 in the event, so a free purchase announces 0 to 0. A price
        // of -5 on a balance of 10 is announced as a spend from 10 to 15.
        const std::vector<Announcement> expected =
            row.Paid ? std::vector<Announcement>{{CurrencyType::Hard, row.Balance.value_or(0), row.Left}}
                     : std::vector<Announcement>{};
        EXPECT_EQ(Spends, expected) << row.Case;
    }
    EXPECT_TRUE(Gains.empty());
}

TEST_F(WalletTest, SyncBalanceSetsWithoutAnnouncing) {
    Wallet.Add(CurrencyType::Soft, 5);
    Wallet.SyncBalance(CurrencyType::Soft, 70);
    Wallet.SyncBalance(CurrencyType::Hard, -2);

    EXPECT_EQ(Wallet.Currencies[0].Amount, 70);
    EXPECT_EQ(Wallet.Currencies[1], (CurrencyState{std::nullopt, CurrencyType::Hard, -2}));
    EXPECT_EQ(Gains.size(), 1u);
    EXPECT_TRUE(Spends.empty());
}

TEST_F(WalletTest, BalancesStopAtTheEndsOfTheRange) {
    Wallet.SyncBalance(CurrencyType::Soft, INT_MAX - 1);
    // The plain sum would be nine above INT_MAX; the balance stops at the limit instead of
    // wrapping to a negative number.
    Wallet.Add(CurrencyType::Soft, 10);
    EXPECT_EQ(Wallet.Currencies[0].Amount, INT_MAX);

    Wallet.SyncBalance(CurrencyType::Soft, INT_MIN + 1);
    Wallet.Add(CurrencyType::Soft, INT_MIN);
    EXPECT_EQ(Wallet.Currencies[0].Amount, INT_MIN);

    Wallet.SyncBalance(CurrencyType::Soft, 1);
    // A balance of 1 covers a price of INT_MIN, so the spend is paid. Subtracting that price would
    // give 2147483649, which does not fit, and the balance ends at INT_MAX.
    EXPECT_TRUE(Wallet.Spend(Price(CurrencyType::Soft, INT_MIN)));
    EXPECT_EQ(Wallet.Currencies[0].Amount, INT_MAX);
    // Events carry the limited balance that was stored, not the unlimited sum.
    EXPECT_EQ(Gains.back(), (Announcement{CurrencyType::Soft, INT_MIN + 1, INT_MIN}));
    EXPECT_EQ(Spends.back(), (Announcement{CurrencyType::Soft, 1, INT_MAX}));
}

TEST_F(WalletTest, ASubscriberMayChangeTheWalletWhileBeingTold) {
    // Appending inside the callback moves the list; the wallet must not touch the old entry afterwards.
    const auto id = CurrencyEvents::AddOnCurrencyGain([this](CurrencyType type, int32_t, int32_t) {
        // Sixteen different type values, 10 to 25, each get an entry of their own, which makes 17
        // with the soft one. SyncBalance stays silent, so the callback does not set itself off
        // again.
        if (type == CurrencyType::Soft) {
            for (int32_t i = 0; i < 16; ++i) {
                Wallet.SyncBalance(static_cast<CurrencyType>(10 + i), i);
            }
        }
    });
    Wallet.Add(CurrencyType::Soft, 3);
    CurrencyEvents::RemoveOnCurrencyGain(id);

    EXPECT_EQ(Wallet.Currencies.size(), 17u);
    EXPECT_EQ(Gains, (std::vector<Announcement>{{CurrencyType::Soft, 0, 3}}));
}
