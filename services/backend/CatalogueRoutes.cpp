/*
 * Connects URLs to the catalogue: each handler takes its values from the request, queries the
 * catalogue and writes the answer. The list and launch handlers call RequireAccount before they
 * read anything else and reply through Envelope. The picture and play handlers look up the code
 * from the path and send an image or HTML. A code that the catalogue does not know ends in a
 * thrown NotFound error.
 */
#include "services/backend/CatalogueRoutes.h"

#include "services/backend/ApiError.h"
#include "services/backend/BackendContext.h"
#include "services/backend/Envelope.h"
#include "services/backend/GamePage.h"
#include "services/backend/RequestFields.h"

namespace services {
namespace {

constexpr std::int64_t kMaxPageSize = 100;

// The lower bound of 1 for size matters because the catalogue divides by it. With the upper
// bounds, the row offset is at most 1000000 * 100, far inside 64 bits.
PageRequest PageOf(const HttpRequest& req) {
    PageRequest page;
    page.page = RequestFields::QueryInt(req, "page", 0, 0, 1000000);
    page.size = RequestFields::QueryInt(req, "size", 20, 1, kMaxPageSize);
    return page;
}

// Adapts a handler that takes the context to the two-argument form the router expects.
template <class Handler>
HttpHandler Bound(BackendContext& ctx, Handler handler) {
    // The context is captured by reference and the handler by value, so ctx must outlive every
    // registered route.
    return [&ctx, handler](const HttpRequest& req, HttpResponse& res) { handler(ctx, req, res); };
}

}  // namespace

void CatalogueRoutes::Add(HttpRouter& server, BackendContext& ctx) {
    server.Get("/api/v1/user/operators/products", Bound(ctx, Products));
    server.Get("/api/v1/user/operators/games", Bound(ctx, Games));
    server.Post("/api/v1/user/operators/launch-game", Bound(ctx, Launch));
    // Codes in these paths are matched against the catalogue before anything is drawn.
    server.Get(R"(/images/products/(\d{1,9})\.png)", Bound(ctx, ProductPicture));
    // The allowed characters are the ones Slug produces, so a code with capitals or other signs
    // does not fit the pattern.
    server.Get(R"(/images/games/([a-z0-9-]{1,80})\.png)", Bound(ctx, GamePicture));
    server.Get(R"(/play/([a-z0-9-]{1,80}))", Bound(ctx, PlayPage));
}

void CatalogueRoutes::Products(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    ctx.RequireAccount(req);
    ProductFilter filter{RequestFields::QueryText(req, "gameTypeId"), RequestFields::QueryText(req, "productName")};
    Envelope::SendOk(res, ctx.catalogue.Products(filter, PageOf(req)));
}

void CatalogueRoutes::Games(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    ctx.RequireAccount(req);
    // A missing productCode stays an empty optional, which the catalogue treats as no filter,
    // unlike a given value of 0.
    GameFilter filter{RequestFields::OptionalQueryInt(req, "productCode"), RequestFields::QueryText(req, "gameTypeId")};
    Envelope::SendOk(res, ctx.catalogue.Games(filter, PageOf(req)));
}

void CatalogueRoutes::Launch(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    ctx.RequireAccount(req);
    nlohmann::json body = RequestFields::Object(req);
    std::string gameCode = RequestFields::String(body, "gameCode");
    std::optional<GameInfo> game = ctx.catalogue.FindGame(gameCode);
    if (!game) {
        throw ApiError::NotFound("Unknown game: " + gameCode);
    }
    // Launching only returns a link; the page itself is produced when that link reaches the /play/
    // route.
    Envelope::SendOk(res, ctx.baseUrl + "play/" + game->gameCode);
}

void CatalogueRoutes::ProductPicture(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    // The route admits at most nine digits, so stoll can neither fail nor overflow. Leading zeros
    // vanish here: "0001001" becomes 1001 and leads to the same picture name.
    std::int64_t code = std::stoll(req.matches[1]);
    if (!ctx.catalogue.HasProduct(code)) {
        throw ApiError::NotFound("Unknown product picture");
    }
    res.SetContent(ctx.pictures.Png("product-" + std::to_string(code)), "image/png");
}

void CatalogueRoutes::GamePicture(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    std::string code = req.matches[1];
    if (!ctx.catalogue.FindGame(code)) {
        throw ApiError::NotFound("Unknown game picture");
    }
    // The "game-" prefix keeps these picture names apart from the "product-" ones.
    res.SetContent(ctx.pictures.Png("game-" + code), "image/png");
}

void CatalogueRoutes::PlayPage(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    std::optional<GameInfo> game = ctx.catalogue.FindGame(req.matches[1]);
    if (!game) {
        throw ApiError::NotFound("Unknown game");
    }
    res.SetContent(GamePage::Html(*game), "text/html; charset=utf-8");
}

}  // namespace services
