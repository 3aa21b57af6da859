#include <filesystem>

#include "CatalogueFixture.h"
#include "app/lobby/Clicker.h"
#include "app/lobby/ImageCacheFiles.h"
#include "app/lobby/Providers.h"
#include "app/lobby/SlotGenerator.h"
#include "app/lobby/TileParts.h"
#include "automation/RefResolver.h"
#include "engine/Ui.h"

namespace {

namespace fs = std::filesystem;

// The lobby buttons and the provider list ask the same endpoint and differ only in size=30, so
// each can get its own reply.
constexpr const char* kButtonsQuery = "/api/v1/user/operators/products?page=0&size=30&gameTypeId=&productName=";
constexpr const char* kProvidersQuery = "/api/v1/user/operators/products?page=0&gameTypeId=&productName=";

// The code serves as both id and productCode. The texts go into the JSON unescaped, so they must
// not contain quotes or backslashes.
std::string Product(int code, const std::string& provider, const std::string& name, const std::string& gameType,
                    const std::string& gameTypeId, const std::string& imageUrl = "") {
    return R"({"id":)" + std::to_string(code) + R"(,"provider":")" + provider +
           R"(","currency":"MMK","providerId":null,"productCode":)" + std::to_string(code) + R"(,"gameType":")" +
           gameType + R"(","gameName":null,"productName":")" + name + R"(","status":"ACTIVE","imageUrl":")" +
           imageUrl + R"(","gameTypeId":")" + gameTypeId + R"("})";
}

// The title shown on the tile comes from the code: a0 gives Name a0, which is what the tests
// compare.
std::string Game(const std::string& code, int productCode, const std::string& imageUrl = "") {
    return R"({"id":1,"gameCode":")" + code + R"(","gameName":"Name )" + code + R"(","gameType":"SLOT",)" +
           R"("ownGameType":null,"url":null,"imageUrl":")" + imageUrl + R"(","productId":1,"productCode":)" +
           std::to_string(productCode) + R"(,"supportCurrency":"MMK","status":"ACTIVE","isWebView":true})";
}

// The total is the number of items in this page alone, whatever the page number, and size is
// passed on as given even when fewer items follow.
std::string Page(const std::vector<std::string>& items, int page, int size) {
    std::string content;
    for (const auto& i : items) content += (content.empty() ? "" : ",") + i;
    return Envelope(R"({"content":[)" + content + R"(],"page":)" + std::to_string(page) + R"(,"size":)" +
                    std::to_string(size) + R"(,"totalElements":)" + std::to_string(items.size()) + "}");
}

// The target must match the request to the letter. GamesQuery(1) ends in
// size=20&page=1&productCode=1001&gameTypeId=1, the type and code of the Live22 product used
// below.
std::string GamesQuery(int page, const std::string& tail = "&productCode=1001&gameTypeId=1") {
    return "/api/v1/user/operators/games?size=20&page=" + std::to_string(page) + tail;
}

class LobbyCatalogue : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The answer to registration has to be in place before a test loads MainMenu.
        backend.Set("/api/v1/user/auth/register", {200, Envelope(R"({"token":"T1","tokenExpiredAt":null,)"
                                                                 R"("refreshToken":"R1","refreshTokenExpiredAt":null})")});
    }
    void OpenLobby() {
        eng->LoadScene("MainMenu");
        ASSERT_TRUE(RunUntil([this] { return Shown("Login.MainMenuScreen"); })) << "lobby never shown";
    }
    engine::GameObject* Get(const std::string& ref) const {
        engine::GameObject* o = automation::Resolve(*eng, ref);
        EXPECT_NE(o, nullptr) << ref;
        return o;
    }
    void Tap(engine::GameObject* o) {
        // The tap is only queued here; the frame after it lets the engine handle it, so callers
        // can check the effect at once.
        eng->input().QueueTargetTap(o);
        Frames(1);
    }
    void Tap(const std::string& ref) { Tap(Get(ref)); }
    std::vector<std::string> Titles(const std::string& contentRef) const {
        std::vector<std::string> out;
        for (auto& tile : automation::Resolve(*eng, contentRef)->children()) {
            // Tiles that are destroyed or hidden are passed over, so the result is what a player
            // would see, in order.
            if (tile->IsDestroyed() || !tile->activeSelf()) continue;
            out.push_back(tile->FindDescendant("Title")->GetComponent<engine::Text>()->text);
        }
        return out;
    }
};

TEST_F(LobbyCatalogue, ButtonsShowOnlyTheProvidersOnOffer) {
    // Two products light three buttons: JILI Fishing counts for Jili through its provider and for
    // Fishing through its type.
    backend.Set(kButtonsQuery, {200, Page({Product(1, "PG Soft", "PG", "SLOT", "1"),
                                           Product(2, "JILI", "JILI Fishing", "FISHING", "8")},
                                          0, 30)});
    OpenLobby();
    Settle();
    for (auto [ref, shown] : {std::pair{"SlotController.Pg", true}, {"SlotController.Jili", true},
                              {"SlotController.Fishing", true}, {"SlotController.Live22", false},
                              {"SlotController.JDB", false}, {"SlotController.PP", false}})
        EXPECT_EQ(Get(ref)->activeSelf(), shown) << ref;
}

TEST_F(LobbyCatalogue, RefusedProductsLeaveEveryButtonHidden) {
    backend.Set(kButtonsQuery, {500, R"({"errorCode":"BOOM"})"});
    OpenLobby();
    Settle();
    for (const char* ref : {"SlotController.Pg", "SlotController.Live22", "SlotController.Fishing"})
        EXPECT_FALSE(Get(ref)->activeSelf()) << ref;
    EXPECT_TRUE(Logged("[ERROR] Account generate failed: "));
    EXPECT_TRUE(Logged("Status Code: 500"));
}

TEST_F(LobbyCatalogue, MorePagesAppendInTheOrderTheyArrive) {
    backend.Set(kButtonsQuery, {200, Page({Product(1001, "Live22", "Live22", "SLOT", "1")}, 0, 30)});
    backend.Set(GamesQuery(0), {200, Page({Game("a0", 1001), Game("a1", 1001)}, 0, 20)});
    // The delay on page 1 lets page 2 overtake it, though it was asked for later.
    backend.Set(GamesQuery(1), {200, Page({Game("b0", 1001)}, 1, 20), "application/json", 400});
    backend.Set(GamesQuery(2), {200, Page({Game("c0", 1001)}, 2, 20)});
    backend.Set(GamesQuery(3), {200, Page({}, 3, 20)});
    OpenLobby();
    Settle();
    Tap("SlotController.Live22");
    const std::string content = "SlotGenerator[Live22GamePanel].SlotCreationPoint";
    ASSERT_TRUE(RunUntil([&] { return Titles(content).size() == 2; }));
    EXPECT_FALSE(Shown("SlotGenerator[Live22GamePanel].LoadingPanel"));
    // Two quick presses ask for pages 1 and 2 at once; page 2 answers first.
    Tap("SlotGenerator[Live22GamePanel].LoadMoreGames");
    Tap("SlotGenerator[Live22GamePanel].LoadMoreGames");
    // Both pages are still on their way here, so the panel must be up after the second press too.
    EXPECT_TRUE(Shown("SlotGenerator[Live22GamePanel].LoadingPanel"));
    ASSERT_TRUE(RunUntil([&] { return Titles(content).size() == 4; }));
    // Tiles are appended on arrival and not sorted by page, so c0 of page 2 stands before b0 of
    // page 1.
    EXPECT_EQ(Titles(content), (std::vector<std::string>{"Name a0", "Name a1", "Name c0", "Name b0"}));
    // Past the last page the more button adds nothing.
    Tap("SlotGenerator[Live22GamePanel].LoadMoreGames");
    Settle();
    EXPECT_EQ(Titles(content).size(), 4u);
    // After pages 1 and 2 the next press asks for page 3, and asks once, even though it comes back
    // empty.
    EXPECT_EQ(backend.CountTo(GamesQuery(3)), 1);

    // Back, then open again: page 0 replaces the old tiles once it arrives.
    Tap("SlotGenerator[Live22GamePanel].back");
    EXPECT_FALSE(Shown("SlotGenerator[Live22GamePanel].gamepanel"));
    // The delay leaves time to see the old tiles before the new page 0 takes their place.
    backend.Set(GamesQuery(0), {200, Page({Game("z0", 1001)}, 0, 20), "application/json", 200});
    Tap("SlotController.Live22");
    EXPECT_EQ(Titles(content).size(), 4u);  // still shown under the loading panel
    ASSERT_TRUE(RunUntil([&] { return Titles(content) == std::vector<std::string>{"Name z0"}; }));
}

TEST_F(LobbyCatalogue, FailedPageKeepsItsTilesAndHidesTheLoadingPanel) {
    backend.Set(kButtonsQuery, {200, Page({Product(1001, "Live22", "Live22", "SLOT", "1")}, 0, 30)});
    backend.Set(GamesQuery(0), {200, Page({Game("a0", 1001)}, 0, 20)});
    backend.Set(GamesQuery(1), {500, R"({"errorCode":"BOOM"})"});
    // This reply succeeds as a request and fails only in the parser, so it takes the other error
    // path.
    backend.Set(GamesQuery(2), {200, "{not json"});
    OpenLobby();
    Settle();
    Tap("SlotController.Live22");
    const std::string content = "SlotGenerator[Live22GamePanel].SlotCreationPoint";
    ASSERT_TRUE(RunUntil([&] { return Titles(content).size() == 1; }));
    // The first press gets the 500 of page 1, the second the broken body of page 2: a failed page
    // still moves the number on, or the parsing error below would never be logged.
    for (int i = 0; i < 2; ++i) {
        Tap("SlotGenerator[Live22GamePanel].LoadMoreGames");
        Settle();
        EXPECT_EQ(Titles(content).size(), 1u);
        EXPECT_FALSE(Shown("SlotGenerator[Live22GamePanel].LoadingPanel"));
    }
    EXPECT_TRUE(Logged("[ERROR] Request failed: "));
    EXPECT_TRUE(Logged("[ERROR] Parsing error: "));
}

TEST_F(LobbyCatalogue, ProviderTileOpensTheGamesOfItsProduct) {
    backend.Set("/pic/fish.png", {200, PngOf(192, 96), "image/png"});
    backend.Set(kProvidersQuery, {200, Page({Product(1006, "JILI", "JILI Fishing", "FISHING", "8",
                                                     backend.Url("/pic/fish.png")),
                                             Product(1009, "Spade", "Spade Gaming", "SLOT", "1")},
                                            0, 20)});
    const std::string othersQuery = GamesQuery(0, "&productCode=1006&gameTypeId=8");
    backend.Set(othersQuery, {200, Page({Game("jf-1", 1006)}, 0, 20)});
    OpenLobby();
    Tap("AllGamesButton");
    const std::string tiles = "Providers.LiveCasinoTransform";
    ASSERT_TRUE(RunUntil([&] { return Titles(tiles).size() == 2; }));
    EXPECT_TRUE(Logged("[INFO] Loaded 20 providers for "));
    EXPECT_FALSE(Shown("Providers.LoadingPanel"));
    engine::GameObject* fishing = Get(tiles)->Child(0);
    ASSERT_TRUE(RunUntil([&] { return fishing->FindDescendant("Picture")->GetComponent<engine::Image>()->picture != nullptr; }));
    EXPECT_TRUE(Logged("Downloaded & cached new image for JILI Fishing"));
    EXPECT_TRUE(Logged("[WARN] Empty image URL for Spade Gaming"));

    Tap(fishing);
    EXPECT_EQ(eng->Get<GlobalValueManager>().product_id, "1006");
    EXPECT_EQ(eng->Get<GlobalValueManager>().gameType, "8");
    EXPECT_TRUE(Shown("OthersGamePanel"));
    ASSERT_TRUE(RunUntil([&] { return Titles("SlotGenerator[OthersGamePanel].SlotCreationPoint").size() == 1; }));
    EXPECT_EQ(backend.CountTo(othersQuery), 1);
}

// Each showing of the provider list takes the tiles of the last one again, in their order:
// reopening it adds no tiles, and tile N is still the list's Nth product.
TEST_F(LobbyCatalogue, ReopenedProviderListReusesItsTilesInOrder) {
    const std::string tiles = "Providers.LiveCasinoTransform";
    OpenLobby();
    for (int opening = 0; opening < 4; ++opening) {
        SCOPED_TRACE(opening);
        // The second showing lists the products the other way round; the third only one.
        std::vector<std::string> items = {Product(1006, "JILI", "JILI Fishing", "FISHING", "8", ""),
                                          Product(1009, "Spade", "Spade Gaming", "SLOT", "1", "")};
        if (opening == 1) std::swap(items[0], items[1]);
        if (opening == 2) items.pop_back();
        backend.Set(kProvidersQuery, {200, Page(items, 0, 20)});
        Tap("AllGamesButton");
        ASSERT_TRUE(RunUntil([&] { return !Shown("Providers.LoadingPanel"); }));
        Settle();
        EXPECT_EQ(Get(tiles)->children().size(), 2u);
        std::vector<std::string> want = opening == 1   ? std::vector<std::string>{"Spade Gaming", "JILI Fishing"}
                                        : opening == 2 ? std::vector<std::string>{"JILI Fishing"}
                                                       : std::vector<std::string>{"JILI Fishing", "Spade Gaming"};
        EXPECT_EQ(Titles(tiles), want);
        EXPECT_EQ(Get(tiles)->Child(0)->GetComponent<Clicker>()->product_id, opening == 1 ? "1009" : "1006");
        Tap("ProvidersBackButton");
        Settle();
    }
}

// A search while the last list's picture is still on its way (a slow picture server): the
// reused tile shows the new product's picture, not the old one's when it comes in late; the
// late picture is still kept in the cache for its own product.
TEST_F(LobbyCatalogue, LatePictureOfAnEarlierListLeavesTheReusedTileAlone) {
    const std::string tiles = "Providers[SearchGame].LiveCasinoTransform";
    backend.Set("/pic/slow.png", {200, PngOf(96, 96, 10), "image/png", 1500});
    backend.Set("/pic/fast.png", {200, PngOf(96, 96, 250), "image/png"});
    backend.Set(kProvidersQuery, {200, Page({Product(1006, "JILI", "JILI Fishing", "FISHING", "8",
                                                     backend.Url("/pic/slow.png"))},
                                            0, 20)});
    backend.Set(std::string(kProvidersQuery) + "jd",
                {200, Page({Product(1002, "JDB", "JDB", "SLOT", "1", backend.Url("/pic/fast.png"))}, 0, 20)});
    OpenLobby();
    ASSERT_TRUE(AppTest::Tap("TabBarPages.ShowSearch"));
    ASSERT_TRUE(RunUntil([&] { return Titles(tiles) == std::vector<std::string>{"JILI Fishing"}; }));
    ASSERT_TRUE(RunUntil([&] { return backend.CountTo("/pic/slow.png") == 1; }));

    Get("GameSearch.SearchField")->GetComponent<engine::InputField>()->SetText("jd");
    ASSERT_TRUE(AppTest::Tap("GameSearch.Search"));
    engine::Image* picture = TileParts::Of(*Get(tiles)->Child(0)).picture;
    ASSERT_NE(picture, nullptr);
    auto red = [&] { return picture->picture ? picture->picture->rgba.at(0) : -1; };
    ASSERT_TRUE(RunUntil([&] { return Titles(tiles) == std::vector<std::string>{"JDB"} && red() == 250; }));
    ASSERT_TRUE(RunUntil([&] { return Logged("Downloaded & cached new image for JILI Fishing"); }));
    Settle();
    EXPECT_EQ(red(), 250) << "the earlier product's picture landed on the reused tile";
    EXPECT_EQ(Titles(tiles), std::vector<std::string>{"JDB"});
    EXPECT_TRUE(fs::exists(DataDir() / ImageCacheFiles::PictureFileName("JILI Fishing")));
    std::string index = ImageCacheFiles::ReadFile((DataDir() / "imageCache.json").string()).value_or("");
    EXPECT_NE(index.find("/pic/slow.png"), std::string::npos) << index;
}

TEST_F(LobbyCatalogue, ProviderListShowsItsErrorPanelAndKeepsIt) {
    OpenLobby();
    struct Case {
        Canned reply;
        const char* errorText;  // null: a parser's reason
    };
    // The first reply fails as a request and shows its status code. The second arrives with 200,
    // but its content is a number where a list is expected, so the text comes from the parser and
    // is only checked for not being empty.
    const Case cases[] = {{{503, R"({"errorCode":"DOWN"})"}, "503"}, {{200, R"({"data":{"content":7}})"}, nullptr}};
    for (const Case& c : cases) {
        // Setting the same target again replaces its reply, so the second round does not see the
        // 503.
        backend.Set(kProvidersQuery, c.reply);
        Tap("AllGamesButton");
        EXPECT_TRUE(Shown("Providers.LoadingPanel"));
        ASSERT_TRUE(RunUntil([&] { return !Shown("Providers.LoadingPanel"); }));
        EXPECT_TRUE(Shown("Providers.ErrorPanel"));
        std::string text = Get("Providers.ErrorText")->GetComponent<engine::Text>()->text;
        if (c.errorText) {
            EXPECT_EQ(text, c.errorText);
        } else {
            EXPECT_FALSE(text.empty());
        }
        // Leaves the list so that the next tap on AllGamesButton opens it anew and sends a new
        // request.
        Tap("ProvidersBackButton");
    }
    // A later success leaves the panel shown: closing it is the panel's own button.
    backend.Set(kProvidersQuery, {200, Page({}, 0, 20)});
    Tap("AllGamesButton");
    Settle();
    EXPECT_TRUE(Shown("Providers.ErrorPanel"));
    EXPECT_FALSE(Shown("Providers.LoadingPanel"));
}

TEST_F(LobbyCatalogue, FiveThousandProductsAndAnEmptyListAfterThem) {
    std::vector<std::string> items;
    // None of the products has an image address, so no downloads run and each one leaves a warning
    // that can be counted.
    for (int i = 0; i < 5000; ++i) items.push_back(Product(i, "P" + std::to_string(i), "Product " + std::to_string(i), "SLOT", "1"));
    backend.Set(kProvidersQuery, {200, Page(items, 0, 5000)});
    OpenLobby();
    Tap("AllGamesButton");
    const std::string tiles = "Providers.LiveCasinoTransform";
    // Building this many tiles gets a larger budget: 1800 s are 108000 frames, at least 32.4 s of
    // wall time.
    ASSERT_TRUE(RunUntil([&] { return Titles(tiles).size() == 5000; }, 1800));
    EXPECT_FALSE(Shown("Providers.LoadingPanel"));
    EXPECT_EQ(CountLogged("Empty image URL for Product "), 5000);
    // Shown again with an empty list: the old tiles stay hidden.
    Tap("ProvidersBackButton");
    backend.Set(kProvidersQuery, {200, Page({}, 0, 20)});
    Tap("AllGamesButton");
    Settle();
    EXPECT_TRUE(Titles(tiles).empty());
    // The tiles are hidden and not destroyed: no title is visible, yet all 5000 children are still
    // under the content.
    EXPECT_EQ(Get(tiles)->children().size(), 5000u);
    EXPECT_FALSE(Shown("Providers.LoadingPanel"));
}

}  // namespace

// A game tile answers to its clicker's operation; a tap on it launches that game.
TEST_F(LobbyCatalogue, GameTileAnswersToItsClickersOperation) {
    backend.Set(kButtonsQuery, {200, Page({Product(1001, "Live22", "Live22", "SLOT", "1")}, 0, 30)});
    backend.Set(GamesQuery(0), {200, Page({Game("a0", 1001), Game("a1", 1001)}, 0, 20)});
    OpenLobby();
    Settle();
    Tap("SlotController.Live22");
    ASSERT_TRUE(RunUntil([&] { return Titles("SlotGenerator[Live22GamePanel].SlotCreationPoint").size() == 2; }));
    engine::GameObject* tile = Get("GameClicker.OnButtonClick");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile, automation::Resolve(*eng, "SlotGenerator[Live22GamePanel].SlotCreationPoint#0"));
    Settle();
    Tap(tile);
    EXPECT_TRUE(RunUntil([&] { return log.Contains("a0 SLOT 1001 WEB "); }));
}
