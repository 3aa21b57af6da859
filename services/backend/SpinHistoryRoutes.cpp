/*
 * Serves a player's spin history as JSON: the token gives the account, the query gives the page,
 * and SpinHistory reads the rows that are then reshaped for the client. Nothing is kept between
 * requests; the client carries its place in the list through nextBefore.
 */
#include "services/backend/SpinHistoryRoutes.h"

#include "services/backend/BackendContext.h"
#include "services/backend/Envelope.h"
#include "services/backend/RequestFields.h"
#include "services/backend/TimeText.h"
#include "services/game/SpinHistory.h"

namespace services {

void SpinHistoryRoutes::Add(HttpRouter& server, BackendContext& ctx) {
    server.Get("/api/v1/user/spins", [&ctx](const HttpRequest& req, HttpResponse& res) {
        Account account = ctx.RequireAccount(req);
        // The range check comes before the cast, so the value is at least 1 and no larger than
        // kMaxPage.
        const int size = static_cast<int>(RequestFields::QueryInt(req, "size", 50, 1, SpinHistory::kMaxPage));
        std::optional<std::int64_t> before = RequestFields::OptionalQueryInt(req, "before");
        SpinHistoryPage page = SpinHistory::Page(ctx.db, account.id, before, size);
        nlohmann::ordered_json content = nlohmann::ordered_json::array();
        for (const SpinHistoryEntry& spin : page.spins) {
            content.push_back({{"id", spin.id},
                               {"createdAt", TimeText::Iso(spin.createdAt * 1000)},
                               {"bet", Envelope::Money(spin.betCents)},
                               {"win", Envelope::Money(spin.winCents)},
                               {"freeGames", spin.freeGames},
                               {"balanceAfter", Envelope::Money(spin.balanceAfterCents)}});
        }
        nlohmann::ordered_json data{{"content", std::move(content)}, {"size", size}};
        // The key is present on the last page too, as an explicit null.
        data["nextBefore"] = page.nextBefore ? nlohmann::ordered_json(*page.nextBefore) : nlohmann::ordered_json(nullptr);
        Envelope::SendOk(res, data);
    });
}

}  // namespace services
