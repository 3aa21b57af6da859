// The game server's hand-written messages are the JSON library's text byte for byte: spin
// results with and without free games, balances of every shape of amount, outcome records,
// and requests read alike, errors included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"
#include "services/game/SpinMessages.h"

namespace services {
namespace {

// Both seeds are fixed, so a failing index i reproduces. Bets cycle by 5 and users by 6, which
// share no factor, so all 30 pairs occur. The names include a quote, a backslash, non-ASCII text
// and an empty string, to try the escaping.
TEST(GameMessages, SpinResultsAndRecordsAreTheLibrarysText) {
    SlotMaths maths(11);
    std::mt19937_64 rng(5);
    int withFreeGames = 0;
    const std::vector<std::string> users{"USR000001", "p-17", "player \"q\"", "ယူ", "a\\b", ""};
    for (int i = 0; i < 4000; ++i) {
        SpinBooking booking;
        int bet = std::vector<int>{1, 80, 160, 999, 2500}[static_cast<std::size_t>(i % 5)];
        SpinLedger::Prepare(booking, users[static_cast<std::size_t>(i) % users.size()], bet, maths.Spin());
        booking.spin.spinId = static_cast<long long>(rng() % 100000000);
        // Overwrites what Prepare left, since no ledger books these spins. Every seventh balance
        // is shifted down by 5000000000 cents and lies between -5000000000 and 4999999999, so
        // negative amounts are covered too.
        booking.spin.balanceCents = static_cast<long long>(rng() % 10000000000LL) - (i % 7 == 0 ? 5000000000LL : 0);
        if (i % 50 == 0) booking.spin.balanceCents = 100000000000000000LL;  // past the plain range
        if (!booking.spin.outcome.freeGames.empty()) ++withFreeGames;
        ASSERT_EQ(SpinMessages::SpinResult(booking.spin), SpinMessages::LibrarySpinResult(booking.spin)) << i;
        ASSERT_EQ(SpinMessages::OutcomeRecord(booking.spin.outcome), SpinMessages::LibraryOutcomeRecord(booking.spin.outcome));
    }
    // Keeps the comparison from passing emptily: the free-game text is only written when a drawn
    // outcome has such games.
    EXPECT_GT(withFreeGames, 5) << "the free-game part of the answer was hardly tried";
}

// The amounts probe where formatting can slip: 5 cents needs a zero after the point (0.05), 110
// ends in one (1.10), 100 is whole, and -105 puts a sign on a fraction. The largest step from
// fifteen to sixteen digits.
TEST(GameMessages, BalanceUpdatesAreTheLibrarysText) {
    for (long long cents : {0LL, 1LL, 5LL, 10LL, 50LL, 99LL, 100LL, 105LL, 110LL, 12345LL, -1LL, -105LL, -100000LL,
                            999999999999999LL, 1000000000000000LL, -1000000000000000LL}) {
        // The second name holds a real tab character, which JSON must escape.
        for (const char* user : {"USR000001", "tab\there", "ok"}) {
            EXPECT_EQ(SpinMessages::BalanceUpdate(user, cents), SpinMessages::LibraryBalanceUpdate(user, cents))
                << cents << " " << user;
        }
    }
}

// Only agreement is checked, so no expected bet or error is written down here; the library's
// reading is the reference even for odd frames such as 080, 80.0, a repeated key or a trailing
// space.
TEST(GameMessages, RequestsAreReadAsTheLibraryReadsThem) {
    for (const char* frame : {R"({"event":"spin","bet":80})", R"({"event":"spin","userId":"USR000001","bet":160})",
                              R"({"bet":80,"event":"spin"})", R"({"event":"spin","bet":-80})", R"({"event":"spin","bet":080})",
                              R"({"event":"spin","bet":80.0})", R"({"event":"spin","bet":99999999999})",
                              R"({"event":"spin","bet":80,"bet":90})", R"({"event":"spin","bet":80} )",
                              R"({"event":"spin","userId":"a\"b","bet":80})", R"({"event":"spin","userId":7,"bet":80})",
                              R"({"event":"spin","userId":"x",bet":80})", R"({"event":"spin","bet":})", R"({"event":"spin",)",
                              R"({"event":"stop","bet":80})", "", "[]", R"({"event":"spin","bet":0})"}) {
        RequestParse fast = SpinMessages::ParseRequest(frame);
        RequestParse library = SpinMessages::LibraryParseRequest(frame);
        // Must stop the test on a mismatch, because the block below dereferences both requests
        // after checking only the fast one.
        ASSERT_EQ(fast.request.has_value(), library.request.has_value()) << frame;
        EXPECT_EQ(fast.error, library.error) << frame;
        if (fast.request) {
            EXPECT_EQ(fast.request->bet, library.request->bet) << frame;
            EXPECT_EQ(fast.request->userId, library.request->userId) << frame;
        }
    }
}

}  // namespace
}  // namespace services
