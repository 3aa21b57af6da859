#include "services/backend/Catalogue.h"

#include <cctype>

#include "services/backend/CatalogueSeed.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

// IF NOT EXISTS lets this run on every start without touching existing rows. Games refer to
// product_code rather than the product's id. That column is UNIQUE, so joining a game to its
// product gives one row per game and the counts are not inflated.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS products("
    " id INTEGER PRIMARY KEY, product_code INTEGER NOT NULL UNIQUE, provider TEXT NOT NULL,"
    " product_name TEXT NOT NULL, game_type TEXT NOT NULL, game_type_id TEXT NOT NULL,"
    " currency TEXT NOT NULL, status TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS games("
    " id INTEGER PRIMARY KEY, game_code TEXT NOT NULL UNIQUE, game_name TEXT NOT NULL,"
    " product_code INTEGER NOT NULL REFERENCES products(product_code), status TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS games_by_product ON games(product_code);";

// Filters are written so that an empty parameter matches everything.
// The name filter is a plain substring (no pattern characters), which the engines spell
// differently.
std::string ProductWhere(SqlDialect dialect) {
    return std::string(" WHERE (?1 = '' OR game_type_id = ?1) AND (?2 = '' OR ") +
           (dialect == SqlDialect::Postgres ? "strpos" : "instr") + "(lower(product_name), lower(?2)) > 0)";
}

constexpr const char* kGameWhere =
    " WHERE (CAST(?1 AS BIGINT) IS NULL OR g.product_code = ?1) AND (?2 = '' OR p.game_type_id = ?2)";

// Fills parameters 1 and 2 for both the count and the page query, so the two agree on which rows
// match. Parameters 3 and 4 belong to the page query alone.
void BindGameFilter(SqlStatement& statement, const GameFilter& filter) {
    if (filter.productCode) {
        statement.Bind(1, *filter.productCode);
    } else {
        // NULL makes the first condition true for every row; binding 0 would instead look for
        // product code 0.
        statement.BindNull(1);
    }
    statement.Bind(2, filter.gameTypeId);
}

}  // namespace

// The lock covers both the schema and the seeding, since Seed takes no lock itself and must be
// called with the mutex held.
Catalogue::Catalogue(ServiceDb& db, const std::string& baseUrl) : db(db), baseUrl(baseUrl) {
    std::lock_guard lock(db.Mutex());
    db.Exec(kSchema);
    Seed();
}

void Catalogue::Seed() {
    ServiceDb::Transaction tx(db);
    // An instance starting at the same moment on a shared database seeds it, or waits here.
    db.Handle().LockSchema();
    SqlStatement count(db.Handle(), "SELECT COUNT(*) FROM products");
    count.Step();
    if (count.Int64(0) > 0) {
        return;
    }
    for (const SeedProduct& product : CatalogueSeed()) {
        SqlStatement insert(db.Handle(),
                            "INSERT INTO products(product_code, provider, product_name, game_type,"
                            " game_type_id, currency, status) VALUES(?, ?, ?, ?, ?, 'MMK', 'ACTIVE')");
        insert.Bind(1, product.productCode)
            .Bind(2, product.provider)
            .Bind(3, product.productName)
            .Bind(4, product.gameType)
            .Bind(5, product.gameTypeId)
            .Run();
        for (const std::string& name : product.games) {
            SqlStatement game(db.Handle(),
                              "INSERT INTO games(game_code, game_name, product_code, status)"
                              " VALUES(?, ?, ?, 'ACTIVE')");
            game.Bind(1, Slug(product.productName) + "-" + Slug(name)).Bind(2, name).Bind(3, product.productCode).Run();
        }
    }
    tx.Commit();
}

Json Catalogue::Products(const ProductFilter& filter, const PageRequest& page) {
    // Read on a reader connection: never behind the writers.
    ReaderPool::Lease reader = db.Readers().Take();
    SqlStatement count(reader.Statements(), std::string("SELECT COUNT(*) FROM products") + ProductWhere(db.Dialect()));
    count.Bind(1, filter.gameTypeId).Bind(2, filter.productName);
    count.Step();
    SqlStatement select(reader.Statements(),
                        std::string("SELECT id, provider, currency, product_code, game_type,"
                                    " product_name, status, game_type_id FROM products") +
                            ProductWhere(db.Dialect()) + " ORDER BY id LIMIT ?3 OFFSET ?4");
    select.Bind(1, filter.gameTypeId).Bind(2, filter.productName).Bind(3, page.size).Bind(4, page.page * page.size);
    Json content = Json::array();
    while (select.Step()) {
        std::int64_t code = select.Int64(3);
        content.push_back({{"id", select.Int64(0)},
                           {"provider", select.Text(1)},
                           {"currency", select.Text(2)},
                           {"providerId", nullptr},
                           {"productCode", code},
                           {"gameType", select.Text(4)},
                           {"gameName", nullptr},
                           {"productName", select.Text(5)},
                           {"status", select.Text(6)},
                           {"imageUrl", baseUrl + "images/products/" + std::to_string(code) + ".png"},
                           {"gameTypeId", select.Text(7)}});
    }
    return PageOf(std::move(content), count.Int64(0), page);
}

Json Catalogue::Games(const GameFilter& filter, const PageRequest& page) {
    // Read on a reader connection: never behind the writers.
    ReaderPool::Lease reader = db.Readers().Take();
    const std::string from = " FROM games g JOIN products p ON p.product_code = g.product_code";
    SqlStatement count(reader.Statements(), "SELECT COUNT(*)" + from + kGameWhere);
    BindGameFilter(count, filter);
    count.Step();
    SqlStatement select(reader.Statements(), "SELECT g.id, g.game_code, g.game_name, p.game_type, p.id,"
                                     " g.product_code, p.currency, g.status" +
                                         from + kGameWhere + " ORDER BY g.id LIMIT ?3 OFFSET ?4");
    BindGameFilter(select, filter);
    select.Bind(3, page.size).Bind(4, page.page * page.size);
    Json content = Json::array();
    while (select.Step()) {
        std::string code = select.Text(1);
        content.push_back({{"id", select.Int64(0)},
                           {"gameCode", code},
                           {"gameName", select.Text(2)},
                           {"gameType", select.Text(3)},
                           {"ownGameType", nullptr},
                           {"url", nullptr},
                           {"imageUrl", baseUrl + "images/games/" + code + ".png"},
                           {"productId", select.Int64(4)},
                           {"productCode", select.Int64(5)},
                           {"supportCurrency", select.Text(6)},
                           {"status", select.Text(7)},
                           {"isWebView", true}});
    }
    return PageOf(std::move(content), count.Int64(0), page);
}

std::optional<GameInfo> Catalogue::FindGame(const std::string& gameCode) {
    // Read on a reader connection: never behind the writers.
    ReaderPool::Lease reader = db.Readers().Take();
    SqlStatement select(reader.Statements(),
                        "SELECT g.game_code, g.game_name, p.product_name FROM games g"
                        " JOIN products p ON p.product_code = g.product_code WHERE g.game_code = ?");
    select.Bind(1, gameCode);
    if (!select.Step()) {
        return std::nullopt;
    }
    return GameInfo{select.Text(0), select.Text(1), select.Text(2)};
}

bool Catalogue::HasProduct(std::int64_t productCode) {
    // Read on a reader connection: never behind the writers.
    ReaderPool::Lease reader = db.Readers().Take();
    SqlStatement select(reader.Statements(), "SELECT 1 FROM products WHERE product_code = ?");
    select.Bind(1, productCode);
    return select.Step();
}

// Lower-cases letters and digits and turns each run of other characters into one dash, with none
// at either end: "All-star Fishing" gives "all-star-fishing". Text without letters or digits gives
// an empty string. The unsigned char matters, because isalnum is undefined for negative values.
std::string Catalogue::Slug(const std::string& text) {
    std::string slug;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            slug.push_back(static_cast<char>(std::tolower(c)));
        } else if (!slug.empty() && slug.back() != '-') {
            slug.push_back('-');
        }
    }
    while (!slug.empty() && slug.back() == '-') {
        slug.pop_back();
    }
    return slug;
}

// The page count is rounded up: 41 rows at size 20 give 60 / 20 = 3 pages, and 0 rows give 0. The
// size must be at least 1, since it is the divisor.
Json Catalogue::PageOf(Json content, std::int64_t total, const PageRequest& page) const {
    return {{"content", std::move(content)},
            {"page", page.page},
            {"size", page.size},
            {"totalElements", total},
            {"totalPages", (total + page.size - 1) / page.size}};
}

}  // namespace services
