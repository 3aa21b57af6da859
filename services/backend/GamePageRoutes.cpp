/*
 * Opens outside games for an account and takes the bets made on the opened page. Launch signs a
 * token for one account and one game and answers with the page's address; PlayPage checks that
 * token and hands it to the page's HTML; Bet checks it again, from the JSON body, before a round
 * is played. The token carries the account from step to step, so these handlers keep no state of
 * their own about open pages.
 */
#include "services/backend/GamePageRoutes.h"

#include "services/backend/ApiError.h"
#include "services/backend/BackendContext.h"
#include "services/backend/Envelope.h"
#include "services/backend/GamePage.h"
#include "services/backend/GamePageRound.h"
#include "services/backend/GamePageToken.h"
#include "services/backend/Idempotent.h"
#include "services/backend/RequestFields.h"
#include "services/backend/TimeText.h"

namespace services {
namespace {

template <class Handler>
HttpHandler Bound(BackendContext& ctx, Handler handler) {
    // The context is captured by reference and must outlive the router; the handler is copied into
    // the closure.
    return [&ctx, handler](const HttpRequest& req, HttpResponse& res) { handler(ctx, req, res); };
}

}  // namespace

void GamePageRoutes::Add(HttpRouter& server, BackendContext& ctx) {
    // A repeated launch (same Idempotency-Key) gets the address signed the first time.
    server.Post("/api/v1/user/operators/launch-game", [&ctx](const HttpRequest& req, HttpResponse& res) {
        // The account is needed before the key is looked up, because a key belongs to one account.
        // Launch asks for it again for its own use.
        Idempotent::Answer(ctx, req, res, ctx.RequireAccount(req), [&](HttpResponse& out) { Launch(ctx, req, out); });
    });
    // Codes in these paths are matched against the catalogue before anything is answered.
    server.Get(R"(/play/([a-z0-9-]{1,80}))", Bound(ctx, PlayPage));
    server.Post(R"(/play/([a-z0-9-]{1,80})/bet)", Bound(ctx, Bet));
}

void GamePageRoutes::Launch(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    Account account = ctx.RequireAccount(req);
    nlohmann::json body = RequestFields::Object(req);
    std::string gameCode = RequestFields::String(body, "gameCode");
    std::optional<GameInfo> game = ctx.catalogue.FindGame(gameCode);
    if (!game) {
        throw ApiError::NotFound("Unknown game: " + gameCode);
    }
    // The catalogue's own game code is signed, as PlayPage and Bet verify against that one too.
    // The expiry is an absolute time: now plus 2 * 60 * 60 * 1000 = 7,200,000 ms, two hours.
    std::string token = GamePageToken::Issue(ctx.options.launchSecret, account.id, game->gameCode,
                                             TimeText::NowMs() + GamePageToken::kLifetimeMs);
    // "play/" is joined straight on, so baseUrl has to end in a slash.
    Envelope::SendOk(res, ctx.baseUrl + "play/" + game->gameCode + "?launchToken=" + token);
}

void GamePageRoutes::PlayPage(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    std::optional<GameInfo> game = ctx.catalogue.FindGame(req.matches[1]);
    if (!game) {
        throw ApiError::NotFound("Unknown game");
    }
    std::string token = RequestFields::QueryText(req, "launchToken");
    std::optional<std::string> userId =
        GamePageToken::Verify(ctx.options.launchSecret, token, game->gameCode, TimeText::NowMs());
    // A token can outlive its account. A refused token and a missing account both leave this empty
    // and get the same 403 page.
    std::optional<Account> account = userId ? ctx.accounts.Find(*userId) : std::nullopt;
    // Set before the branch so that both pages carry it: the game page holds a token and a balance
    // that a cache must not serve again.
    res.SetHeader("Cache-Control", "no-store");
    if (!account) {
        res.status = 403;
        res.SetContent(GamePage::ExpiredHtml(), "text/html; charset=utf-8");
        return;
    }
    res.SetContent(GamePage::Html(*game, token, account->balanceCents), "text/html; charset=utf-8");
}

void GamePageRoutes::Bet(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    std::optional<GameInfo> game = ctx.catalogue.FindGame(req.matches[1]);
    if (!game) {
        throw ApiError::NotFound("Unknown game");
    }
    nlohmann::json body = RequestFields::Object(req);
    // A page can stay open past the token's expiry, so each bet is checked afresh and not just the
    // loading of the page.
    std::optional<std::string> userId = GamePageToken::Verify(
        ctx.options.launchSecret, RequestFields::String(body, "launchToken"), game->gameCode, TimeText::NowMs());
    if (!userId) {
        throw ApiError(403, "LAUNCH_EXPIRED", "The game link has expired");
    }
    // The page sends whole units while the round counts in cents: a bet of 5 becomes 500.
    std::int64_t betCents = RequestFields::PositiveInt(body, "bet") * 100;
    RoundResult round = GamePageRound::Play(ctx.db, *userId, game->gameCode, betCents);
    Envelope::SendOk(res, {{"bet", Envelope::Money(round.betCents)},
                           {"win", Envelope::Money(round.winCents)},
                           {"roundId", round.roundId},
                           {"balance", Envelope::Money(round.balanceCents)}});
}

}  // namespace services
