/*
 * Asks the backend for its products and games as the lobby does, and checks filtering, paging,
 * refusals, pictures and launching. Each test gets a freshly registered token from the fixture,
 * which its catalogue queries send along. Picture and launch answers carry full URLs; these are
 * cut back to paths and fetched through the same client, so a link is followed and not just looked
 * at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "BackendTestUtil.h"

namespace services::testing {
namespace {

class BackendCatalogue : public BackendTest {
protected:
    // The base set-up has to run first, because registering needs the client it provides.
    void SetUp() override {
        BackendTest::SetUp();
        token = client->Register();
    }
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failure the test goes on with whatever the body holds.
    Json Data(const std::string& path) {
        Reply reply = client->Get(path, token);
        EXPECT_EQ(reply.status, 200) << path << " " << reply.raw;
        return reply.body["data"];
    }
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix. The prefix takes the slash before the path with it, so one is put back in front.
    std::string PathOf(const std::string& url) {
        EXPECT_EQ(url.rfind(services->BackendUrl(), 0), 0u) << url;
        return "/" + url.substr(services->BackendUrl().size());
    }
    std::string token;
};

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The lobby shows a provider button when some product's provider (or game type) matches it.
TEST_F(BackendCatalogue, ProductsCoverEveryProviderButton) {
    Json page = Data("/api/v1/user/operators/products?page=0&size=30&gameTypeId=&productName=");
    std::set<std::string> shown;
    // The tests are separate ifs, so one product may light two buttons, such as its provider's and
    // Fishing. The set counts a button once however many products match it.
    for (const Json& item : page["content"]) {
        std::string p = Lower(item.value("provider", ""));
        std::string g = Lower(item.value("gameType", ""));
        if (p.find("live22") != std::string::npos) shown.insert("Live22");
        if (p.find("pg") != std::string::npos) shown.insert("Pg");
        if (p.find("jdb") != std::string::npos) shown.insert("JDB");
        if (p.find("jili") != std::string::npos) shown.insert("Jili");
        if (p.find("pragmatic") != std::string::npos) shown.insert("PP");
        if (g == "fishing" || p.find("fishing") != std::string::npos) shown.insert("Fishing");
        for (const char* key : {"productName", "imageUrl", "gameTypeId"}) {
            EXPECT_TRUE(item[key].is_string()) << key << " " << item;
        }
        EXPECT_TRUE(item["productCode"].is_number_integer()) << item;
    }
    // No other names can enter the set, so equality here means that each of the six buttons was
    // matched.
    EXPECT_EQ(shown, (std::set<std::string>{"Live22", "Pg", "JDB", "Jili", "PP", "Fishing"}));
    EXPECT_GT(page["content"].size(), 6u);  // further products besides the six buttons
    // The total counts the whole list, not one page; they agree here because everything fits in
    // the 30 asked for.
    EXPECT_EQ(page["totalElements"], page["content"].size());
}

TEST_F(BackendCatalogue, GamePagesSplitTheListWithoutOverlap) {
    Json all = Data("/api/v1/user/operators/games?size=100&page=0&productCode=1002&gameTypeId=1");
    // Five games at two a page need at least three pages, so the loop below crosses several page
    // borders.
    ASSERT_GE(all["content"].size(), 5u);
    std::vector<std::string> paged;
    // Stops at the first empty page: five games would come as 2, 2 and 1, then page 3 is empty. A
    // page past the end must therefore answer 200 with an empty list, and still give the full
    // total.
    for (int page = 0;; ++page) {
        Json data = Data("/api/v1/user/operators/games?size=2&page=" + std::to_string(page) +
                         "&productCode=1002&gameTypeId=1");
        EXPECT_EQ(data["page"], page);
        EXPECT_EQ(data["size"], 2);
        EXPECT_EQ(data["totalElements"], all["content"].size());
        if (data["content"].empty()) break;
        for (const Json& game : data["content"]) paged.push_back(game["gameCode"]);
    }
    std::vector<std::string> whole;
    for (const Json& game : all["content"]) {
        whole.push_back(game["gameCode"]);
        EXPECT_EQ(game["productCode"], 1002);
        for (const char* key : {"gameCode", "gameName", "gameType", "imageUrl"}) {
            EXPECT_TRUE(game[key].is_string()) << key;
        }
    }
    // The vectors are compared in order, so a game repeated, dropped or moved between pages fails
    // the test.
    EXPECT_EQ(paged, whole);
}

TEST_F(BackendCatalogue, FiltersByGameTypeAndProduct) {
    Json fishing = Data("/api/v1/user/operators/games?size=100&page=0&gameTypeId=8");
    ASSERT_FALSE(fishing["content"].empty());
    std::set<int> fishingProducts;
    for (const Json& game : fishing["content"]) {
        EXPECT_EQ(game["gameType"], "FISHING") << game;
        fishingProducts.insert(game["productCode"].get<int>());
    }
    EXPECT_GT(fishingProducts.size(), 1u);  // the fishing list spans providers

    // Takes the lowest product code that has fishing games and asks for another game type. An
    // empty list shows that both filters apply together: without the type filter its fishing games
    // would come back.
    Json slotsOfFishingProduct = Data("/api/v1/user/operators/games?size=10&page=0&productCode=" +
                                      std::to_string(*fishingProducts.begin()) + "&gameTypeId=1");
    EXPECT_TRUE(slotsOfFishingProduct["content"].empty());

    Json liveProducts = Data("/api/v1/user/operators/products?page=0&gameTypeId=2&productName=");
    for (const Json& product : liveProducts["content"]) EXPECT_EQ(product["gameTypeId"], "2");
    Json named = Data("/api/v1/user/operators/products?page=0&gameTypeId=&productName=fish");
    ASSERT_FALSE(named["content"].empty());
    for (const Json& product : named["content"]) {
        // The name is lowered before the search, so the query fish may match a product spelled
        // with a capital.
        EXPECT_NE(Lower(product["productName"]).find("fish"), std::string::npos);
    }
}

TEST_F(BackendCatalogue, MalformedQueriesAreRefused) {
    // Bad numbers must be refused, not repaired: 1x may not be read as 1, nor the size 100000 cut
    // to some limit.
    const char* queries[] = {
        "/api/v1/user/operators/games?size=0&page=0&gameTypeId=8",
        "/api/v1/user/operators/games?size=abc&page=0&gameTypeId=8",
        "/api/v1/user/operators/games?size=10&page=-1&gameTypeId=8",
        "/api/v1/user/operators/games?size=10&page=0&productCode=1x&gameTypeId=1",
        "/api/v1/user/operators/games?size=100000&page=0&gameTypeId=8",
        "/api/v1/user/operators/products?page=one&gameTypeId=&productName=",
    };
    for (const char* query : queries) {
        Reply reply = client->Get(query, token);
        EXPECT_EQ(reply.status, 400) << query << " " << reply.raw;
        EXPECT_EQ(reply.body.value("errorCode", ""), "BAD_REQUEST");
    }
    // Quote-laden text is only text to match: no product has that name.
    Json odd = Data("/api/v1/user/operators/products?page=0&gameTypeId=&productName=%27%20OR%201=1--");
    // Decoded, the name is ' OR 1=1--. Pasted into the text of an SQL query it could match every
    // row, so an empty list shows that it was compared as a plain value.
    EXPECT_TRUE(odd["content"].empty());
    EXPECT_EQ(odd["totalElements"], 0);
}

TEST_F(BackendCatalogue, PicturesAreDistinctPngsServedByTheBackend) {
    Json products = Data("/api/v1/user/operators/products?page=0&size=3&gameTypeId=&productName=");
    Json games = Data("/api/v1/user/operators/games?size=2&page=0&productCode=1004&gameTypeId=1");
    std::set<std::string> pictures;
    for (const Json* list : {&products, &games}) {
        for (const Json& item : (*list)["content"]) {
            Reply result = client->Get(PathOf(item["imageUrl"]));
            ASSERT_NE(result.status, 0);
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.contentType, "image/png");
            // The eight bytes that begin every PNG file. They are compared as a string of explicit
            // length, so the check does not rest on the content type alone.
            EXPECT_EQ(result.raw.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
            pictures.insert(result.raw);
        }
    }
    // Three products and two games make five; two items sharing the same picture would collapse in
    // the set and leave fewer.
    EXPECT_EQ(pictures.size(), 5u);
    for (const char* unknown : {"/images/products/999999.png", "/images/games/no-such-game.png"}) {
        EXPECT_EQ(client->Get(unknown).status, 404) << unknown;
    }
}

TEST_F(BackendCatalogue, LaunchGivesAPageThatNamesTheGame) {
    // The page size is 1, so the first entry is the game to launch. Its code, type and product go
    // back in the request just as the catalogue gave them.
    Json game = Data("/api/v1/user/operators/games?size=1&page=0&productCode=1005&gameTypeId=1")["content"][0];
    Json request = {{"gameCode", game["gameCode"]}, {"gameType", game["gameType"]},
                    {"productCode", game["productCode"]}, {"platform", "MOBILE"}};
    Reply launch = client->Post("/api/v1/user/operators/launch-game", request.dump(), token);
    ASSERT_EQ(launch.status, 200) << launch.raw;
    ASSERT_TRUE(launch.body["data"].is_string());
    // No token is passed here: the URL from the launch answer has to open by itself.
    Reply page = client->Get(PathOf(launch.body["data"]));
    ASSERT_NE(page.status, 0);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.contentType.find("text/html"), std::string::npos);
    EXPECT_NE(page.raw.find(game["gameName"].get<std::string>()), std::string::npos);
    EXPECT_NE(page.raw.find("<button"), std::string::npos);

    struct Bad {
        std::string body;
        int status;
    };
    // A well-formed request for an unknown game is 404. A code of the wrong type, text that is not
    // JSON and an empty body are each 400.
    const Bad bad[] = {{"{\"gameCode\":\"no-such-game\"}", 404}, {"{\"gameCode\":7}", 400}, {"{not json", 400}, {"", 400}};
    for (const Bad& b : bad) {
        EXPECT_EQ(client->Post("/api/v1/user/operators/launch-game", b.body, token).status, b.status) << b.body;
    }
}

}  // namespace
}  // namespace services::testing
