// The catalogue against the local services, headless: every provider panel paged to its
// end, the provider list, and a warm second opening that fetches no picture again.
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "CatalogueFixture.h"
#include "automation/RefResolver.h"
#include "engine/Ui.h"
#include "net/http/HttpClient.h"
#include "services/CasinoServices.h"
#include "support/RequestJournal.h"

namespace {

class CatalogueServices : public CatalogueTest {
protected:
    void SetUp() override {
        StartServices();
        if (HasFatalFailure()) return;
        CatalogueTest::SetUp();
    }
    void OpenLobby() {
        eng->Get<GlobalValueManager>().apiUrl = svc->BackendUrl();
        APIManager::Token(*eng).clear();
        eng->LoadScene("MainMenu");
        ASSERT_TRUE(RunUntil([this] { return Shown("Login.MainMenuScreen"); }, 1200));
        Settle();
    }
    engine::GameObject* Get(const std::string& ref) const {
        engine::GameObject* o = automation::Resolve(*eng, ref);
        EXPECT_NE(o, nullptr) << ref;
        return o;
    }
    void Tap(const std::string& ref) {
        eng->input().QueueTargetTap(Get(ref));
        Frames(1);
    }
    // Tiles shown, and how many of them have their picture.
    std::pair<int, int> Tiles(const std::string& contentRef) const {
        int tiles = 0, pictures = 0;
        for (auto& tile : automation::Resolve(*eng, contentRef)->children()) {
            if (tile->IsDestroyed() || !tile->activeSelf()) continue;
            ++tiles;
            pictures += tile->FindDescendant("Picture")->GetComponent<engine::Image>()->picture ? 1 : 0;
        }
        return {tiles, pictures};
    }
    // Opens the panel and presses its more button until a page adds nothing.
    int PageToTheEnd(const std::string& button, const std::string& panel) {
        Tap(button);
        std::string list = "SlotGenerator[" + panel + "]";
        EXPECT_TRUE(RunUntil([&] { return !Shown(list + ".LoadingPanel"); }, 1200));
        for (int guard = 0; guard < 20; ++guard) {
            int before = Tiles(list + ".SlotCreationPoint").first;
            Tap(list + ".LoadMoreGames");
            EXPECT_TRUE(RunUntil([&] { return !Shown(list + ".LoadingPanel"); }, 1200));
            if (Tiles(list + ".SlotCreationPoint").first == before) break;
        }
        int tiles = Tiles(list + ".SlotCreationPoint").first;
        // Pictures keep arriving while the list is shown; going back stops their routines.
        EXPECT_TRUE(RunUntil([&] { return Tiles(list + ".SlotCreationPoint").second > 0; }, 1200)) << panel;
        Tap(list + ".back");
        return tiles;
    }
    nlohmann::json Dev(const std::string& method, const std::string& path) {
        net::HttpClient client;
        net::HttpRequestSpec call;
        call.method = method;
        call.url = svc->BackendUrl() + path;
        auto request = client.Start(call);
        for (int i = 0; i < 5000 && !request.Done(); ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nlohmann::json::parse(request.Body(), nullptr, false);
    }
    int PictureRequests() { return support::PictureRequests(Dev("GET", "dev/requests")); }
};

TEST_F(CatalogueServices, EveryPanelPagesToItsEnd) {
    OpenLobby();
    const std::pair<const char*, const char*> panels[] = {
        {"SlotController.Live22", "Live22GamePanel"}, {"SlotController.Pg", "PgSoftGamePanel"},
        {"SlotController.JDB", "JdbGamePanel"},       {"SlotController.Jili", "JiliGamePanel"},
        {"SlotController.PP", "PragmaticPlayGamePanel"}, {"SlotController.Fishing", "FishingGamePanel"},
    };
    for (auto [button, panel] : panels) {
        ASSERT_TRUE(Shown(button)) << button;
        int tiles = PageToTheEnd(button, panel);
        if (std::string(panel) == "FishingGamePanel") {
            EXPECT_GE(tiles, 8) << panel;
        } else {
            EXPECT_GE(tiles, 40) << panel;
        }
    }
    // The provider list, and a product of it opened through its tile.
    Tap("AllGamesButton");
    ASSERT_TRUE(RunUntil([&] { return !Shown("Providers.LoadingPanel"); }, 1200));
    EXPECT_GE(Tiles("Providers.LiveCasinoTransform").first, 10);
    Frames(1);  // the tiles' clickers subscribe when they start
    eng->input().QueueTargetTap(Get("Providers.LiveCasinoTransform")->Child(8));  // Spade Gaming
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return Tiles("SlotGenerator[OthersGamePanel].SlotCreationPoint").first == 20; }, 1200))
        << Tiles("SlotGenerator[OthersGamePanel].SlotCreationPoint").first << " " << eng->Get<GlobalValueManager>().product_id;
    EXPECT_EQ(eng->Get<GlobalValueManager>().product_id, "1009");
}

TEST_F(CatalogueServices, WarmSecondOpeningFetchesNoPicture) {
    OpenLobby();
    // A failed assertion in this lambda leaves only the lambda, and the test goes on to its next
    // step.
    auto open = [&](bool warm) {
        Tap("SlotController.Live22");
        std::string content = "SlotGenerator[Live22GamePanel].SlotCreationPoint";
        // All 20 pictures must be in before going back, because that stops the ones still loading
        // and the next opening would have to fetch them.
        ASSERT_TRUE(RunUntil([&] {
            auto [tiles, pictures] = Tiles(content);
            return !Shown("SlotGenerator[Live22GamePanel].LoadingPanel") && tiles == 20 && pictures == 20;
        }, 1200)) << (warm ? "warm" : "cold");
        Tap("SlotGenerator[Live22GamePanel].back");
    };
    open(false);
    // The journal is emptied between the openings, so the count below covers the warm one alone.
    Dev("DELETE", "dev/requests");
    open(true);
    EXPECT_EQ(PictureRequests(), 0);
    // And after a new start of the app, from the files alone.
    StartEngine();
    OpenLobby();
    // Emptied only after the lobby is up, so requests made by the start itself are not counted.
    Dev("DELETE", "dev/requests");
    open(true);
    EXPECT_EQ(PictureRequests(), 0);
}

}  // namespace
