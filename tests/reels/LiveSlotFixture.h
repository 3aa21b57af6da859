#pragma once
// The whole client on the headless platform against the real local services on loopback:
// lobby, room choice, then the slot, entered as a user would. Frames are 1/60 s of clock
// time, paced with a little wall time so that the services' answers arrive. The game
// server's dev controls force the outcome of the next spin.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/lobby/APIManager.h"
#include "app/reels/SlotMachineController.h"
#include "app/shell/AppConfig.h"
#include "app/shell/GlobalValueManager.h"
#include "app/slot/HoldToggleMobile.h"
#include "app/slot/WebSocketManager.h"
#include "automation/RefResolver.h"
#include "automation/TouchReach.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/Scenes.h"
#include "services/CasinoServices.h"
#include "services/common/ServiceDb.h"

// Server symbol ids (1 to 13), reel by reel, top row first: the game server's own form.
using ServerGrid = std::vector<std::vector<int>>;

class LiveSlotTest : public ::testing::Test {
protected:
    static constexpr double frame = 1.0 / 60;

    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("casino-live-slot-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        services::ServicesOptions options;
        options.dataDir = (root / "services").string();
        options.devControls = true;
        options.quiet = true;
        svc = std::make_unique<services::CasinoServices>(options);
        ASSERT_TRUE(svc->Start());
        GlobalValueManager::apiUrl = svc->BackendUrl();
        AppConfig::gameServerUrl = svc->GameServerUrl();

        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), (root / "client").string());
        scenes::InstallServices(*eng);
        scenes::RegisterAll(*eng);
        eng->LoadScene("MainMenu");
    }
    void TearDown() override {
        eng.reset();
        svc.reset();
        APIManager::Token.clear();
        GlobalValueManager::apiUrl.clear();
        AppConfig::gameServerUrl.clear();
        std::filesystem::remove_all(root);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(frame);
    }
    // Steps paced frames until the condition holds or this much clock time has passed.
    // Unpaced, for stretches that wait on no answer (free games already received).
    bool Until(const std::function<bool()>& done, double clockSeconds = 20, bool paced = true) {
        for (int i = 0; i < clockSeconds * 60; ++i) {
            if (done()) return true;
            // Clock time may run ahead of wall time, but not so far that a loaded machine's
            // loopback answer arrives after the spin's 7 s watchdog.
            if (paced) std::this_thread::sleep_for(std::chrono::microseconds(2000));
            eng->Frame(frame);
        }
        return done();
    }

    engine::GameObject* Ref(const std::string& ref) const { return automation::Resolve(*eng, ref); }
    bool IsShown(const std::string& ref) const {
        engine::GameObject* o = Ref(ref);
        return o && o->activeInHierarchy();
    }
    bool WaitShown(const std::string& ref, double seconds = 20) {
        return Until([&] { return IsShown(ref); }, seconds);
    }
    // Shown and not covered: a finger can tap it.
    bool WaitReachable(const std::string& ref, double seconds = 20) {
        return Until(
            [&] {
                engine::GameObject* o = Ref(ref);
                return o && o->activeInHierarchy() &&
                       automation::TouchReach::Of(*eng, *o).kind == automation::TouchReach::Kind::Reached;
            },
            seconds);
    }
    // A finger's tap at the centre of the object, through hit testing: what covers it takes it.
    void Tap(const std::string& ref) {
        engine::GameObject* o = Ref(ref);
        ASSERT_NE(o, nullptr) << ref;
        auto reach = automation::TouchReach::Of(*eng, *o);
        ASSERT_EQ(reach.kind, automation::TouchReach::Kind::Reached) << ref << " covered by " << reach.coveredBy;
        eng->input().QueuePointerDown(reach.at);
        eng->input().QueuePointerUp(reach.at);
    }
    // What takes a finger's touch at the object's centre instead of it ("" when it gets it).
    std::string CoveredBy(const std::string& ref) {
        engine::GameObject* o = Ref(ref);
        return o ? automation::TouchReach::Of(*eng, *o).coveredBy : "<none>";
    }
    std::string TextOf(const std::string& ref) const {
        engine::GameObject* o = Ref(ref);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    // Lobby -> room choice -> a room -> "Torvan", until the server's balance is shown.
    // Each step waits for a line written after it began, so the slot can be entered again.
    void EnterSlot() {
        ASSERT_TRUE(WaitReachable("MainPage.LoadtorvanChoose", 30));
        std::size_t launches = log.Count("Raw Response");
        std::size_t connections = log.Count("✅ Connected to WebSocket server!");
        Tap("MainPage.LoadtorvanChoose");
        ASSERT_TRUE(Until([&] { return log.Count("Raw Response") > launches; }, 30));
        ASSERT_TRUE(Until([&] { return !IsShown("TorvanRoom.Connectingpanel") && IsShown("TorvanRoom.Torvan"); }));
        ASSERT_TRUE(WaitReachable("TorvanRoom.Torvan"));
        Tap("TorvanRoom.Torvan");
        ASSERT_TRUE(Until([&] { return log.Count("✅ Connected to WebSocket server!") > connections; }, 30));
        ASSERT_TRUE(Until([&] { return !IsShown("WebSocketManager.loadingScreen"); }));
        m = WebSocketManager::Instance;
        reels = SlotMachineController::Instance;
        ASSERT_NE(m, nullptr);
        ASSERT_NE(reels, nullptr);
        ASSERT_TRUE(Until([&] { return m->RemainingBalanceText > 0; }));
        Frames(1);
    }

    // The next spin of anyone plays this grid; a payout overrides the maths' rating. No
    // free games follow, whatever scatters the grid holds.
    void ForceNext(const ServerGrid& grid, std::optional<double> payout) {
        nlohmann::json body{{"grid", grid}, {"freeGames", nlohmann::json::array()}};
        if (payout) body["payout"] = *payout;
        auto reply = DevClient().Post("/dev/next-outcome", body.dump(), "application/json");
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
    }
    // The next spin plays `grid` paying `payout`, and awards exactly these free games, each
    // on `freeGrid` with its payout.
    void ForceSeries(const ServerGrid& grid, double payout, const ServerGrid& freeGrid, const std::vector<double>& payouts) {
        nlohmann::json games = nlohmann::json::array();
        for (double p : payouts) games.push_back({{"grid", freeGrid}, {"payout", p}});
        nlohmann::json body{{"grid", grid}, {"payout", payout}, {"freeGames", games}};
        auto reply = DevClient().Post("/dev/next-outcome", body.dump(), "application/json");
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
    }
    httplib::Client DevClient() const {
        // ws://127.0.0.1:PORT/ws: the dev controls answer plain HTTP on the same port.
        std::string url = svc->GameServerUrl();
        std::string hostPort = url.substr(url.find("//") + 2);
        hostPort = hostPort.substr(0, hostPort.find('/'));
        return httplib::Client("http://" + hostPort);
    }

    // The reels are idle, the post-roll has opened the spin gates, and no series of free
    // games or auto-spins is left or still closing.
    bool SpinClosed() const {
        bool autoSpinning = m->HTM && m->HTM->isToggled;
        return !reels->isRolling && reels->rollFinished && !reels->postRollProcessing && m->stopmanyspins &&
               m->stopmanyServer && !reels->IsInFreeGameMode() && !reels->currentlyProcessingLastFreeGame &&
               !autoSpinning;
    }

    // The last spin the server booked, in its own words.
    struct BookedSpin {
        long long balanceAfterCents = 0;
        long long freeGames = 0;
        nlohmann::json outcome;
    };
    std::optional<BookedSpin> LastBookedSpin() {
        services::ServiceDb& db = svc->Db();
        std::lock_guard lock(db.Mutex());
        sqlite3_stmt* st = nullptr;
        const char* sql = "SELECT balance_after_cents, free_games, outcome FROM spins ORDER BY id DESC LIMIT 1";
        if (sqlite3_prepare_v2(db.Handle(), sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
        std::optional<BookedSpin> spin;
        if (sqlite3_step(st) == SQLITE_ROW) {
            spin = BookedSpin{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                              nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))};
        }
        sqlite3_finalize(st);
        return spin;
    }
    long long BookedSpinCount() {
        services::ServiceDb& db = svc->Db();
        std::lock_guard lock(db.Mutex());
        sqlite3_stmt* st = nullptr;
        long long n = -1;
        if (sqlite3_prepare_v2(db.Handle(), "SELECT COUNT(*) FROM spins", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    }

    // The sprites of icons 1 to 4 of a strip: the rows shown at rest.
    std::vector<std::string> LandedColumn(int reel) const {
        engine::GameObject* strip = reels->contentTransforms[static_cast<std::size_t>(reel)];
        std::vector<std::string> sprites;
        for (std::size_t k = 1; k <= 4; ++k) sprites.push_back(strip->Child(k)->GetComponent<engine::Image>()->sprite);
        return sprites;
    }
    std::vector<std::string> ColumnSprites(const nlohmann::json& reelIds) const {
        std::vector<std::string> sprites;
        for (const auto& id : reelIds) sprites.push_back(reels->iconSprites[static_cast<std::size_t>(id.get<int>() - 1)]);
        return sprites;
    }

    platform::HeadlessAudio& Audio() { return dynamic_cast<platform::HeadlessAudio&>(eng->audio()); }
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& p : Audio().History()) n += p.clip == clip ? 1 : 0;
        return n;
    }
    static std::vector<int> ShownCells(const std::vector<engine::GameObject*>& cells) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    std::filesystem::path root;
    std::unique_ptr<services::CasinoServices> svc;
    std::unique_ptr<engine::Engine> eng;
    engine::LogCapture log;
    WebSocketManager* m = nullptr;
    SlotMachineController* reels = nullptr;
};
