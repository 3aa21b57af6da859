// The wallet's transaction history and pop-ups:
// - opening the history with 500 rows: the main-thread work of reading the answer and
//   building the rows from the real row template, against making the same number of plain
//   copies of that template;
// - the drawn 1280 x 720 lobby frame while the open 500-row list scrolls, through SDL's
//   software renderer on the offscreen video driver (or the display when there is one);
// - the heap allocations of a frame while a pop-up opens and closes (expected: none).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "DrawnBench.h"
#include "RatioMain.h"
#include "app/menu/UserMenu.h"
#include "app/wallet/Transactions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/json/JsonMapper.h"
#include "net/records/WalletRecords.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "scenes/LobbyPopupKit.h"
#include "scenes/LobbyScreens.h"
#include "scenes/SceneKit.h"
#include "support/HeadlessApp.h"

namespace {

constexpr double dt = 1.0 / 60;
constexpr int rows = 500;
platform::SdlFrontEnd* front = nullptr;
std::string assetsDir;

std::string HistoryAnswer(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i) list += ",";
        list += R"({"id":)" + std::to_string(i + 1) + R"(,"userId":"USR000001","username":"player1","phoneNumber":"",)"
                R"("amount":)" + std::to_string(1000 + 250 * i) + (i % 4 == 3 ? ".75" : "") +
                R"(,"paymentName":"KPay","paymentNumber":"09777123456","paymentAdminName":"Daw Aye Aye",)"
                R"("status":"SUCCESS","transactionType":")" + (i % 2 ? "WITHDRAW" : "DEPOSIT") +
                R"(","transactionCode":"123456","accountName":"Mg Mg","accountNumber":"09123456789",)"
                R"("createdAt":"2026-12-23T19:46:10","updatedAt":"2026-12-23T19:46:10","createdBy":"player1","updatedBy":"system"})";
    }
    return R"({"timestamp":"2026-12-23T19:46:10","errorCode":"","data":{"content":[)" + list +
           R"(],"page":0,"size":500,"totalElements":500},"message":"Success"})";
}

// The real transaction pop-up on its own canvas, with the user menu it belongs to; on the
// headless platform unless a window's is given.
struct HistoryWorld : support::HeadlessApp {
    Transactions* list = nullptr;
    UserMenu* menu = nullptr;

    explicit HistoryWorld(platform::SdlFrontEnd* window = nullptr) : HeadlessApp("bench-wallet", {.quiet = true}) {
        window ? StartEngine(window->MakePlatform()) : StartEngine();
        if (!assetsDir.empty()) eng->assets().Load(assetsDir);
        eng->RegisterScene("History", [this](engine::Engine& e) {
            engine::GameObject* canvas = scenes::Root(e, "Canvas");
            scenes::AddImage(canvas, "bg_lobby");
            engine::GameObject* layer = scenes::FillNode(canvas, "PopupLayer");
            menu = scenes::Node(layer, "UserMenu", {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<UserMenu>();
            scenes::BuildHistory({layer, menu, nullptr});
        });
        eng->LoadScene("History");
        list = eng->FindComponents<Transactions>().front();
        Frames(1);
    }
    void ClearRows() {
        for (const auto& row : list->TransactionContent->children()) eng->Destroy(row.get());
        Frames(1);
    }
};

void BM_HistoryOpen500(benchmark::State& state) {
    HistoryWorld w;
    const std::string body = HistoryAnswer(rows);
    for (auto _ : state) {
        auto res = net::json::JsonMapper::ReadOrThrow<net::TransactionRes>(std::string_view(body));
        w.list->BuildRows(*res.data->content);
        state.PauseTiming();
        w.ClearRows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryOpen500)->Unit(benchmark::kMillisecond);

// As many copies of the same row template, neither read from an answer nor filled in.
void BM_PlainTemplateCopies500(benchmark::State& state) {
    HistoryWorld w;
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i) w.eng->Instantiate(*w.list->HistoryObject, w.list->TransactionContent);
        state.PauseTiming();
        w.ClearRows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainTemplateCopies500)->Unit(benchmark::kMillisecond);

// The pop-up opens and closes over and over; only the frames between are counted.
void BM_PopupAnimationFrame(benchmark::State& state) {
    HistoryWorld w;
    // A pop-up with no screen logic of its own, so only the animation runs.
    scenes::PopupPair pair = scenes::AddPopup(w.menu->gameObject()->parent(), "Plain", {640, 440}, "panel_popup");
    w.menu->ServiceSettingPanel = pair.backdrop;
    w.menu->ServiceSettingObject = pair.dialog;
    long counted = 0, frames = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 20 == 0) {
            state.PauseTiming();
            if (pair.backdrop->activeSelf()) {
                w.menu->CloseServicePopup();
            } else {
                w.menu->ServiceSettinngShowPopup();
            }
            w.Frames(1);
            state.ResumeTiming();
        }
        long before = benchalloc::Now();
        w.eng->Frame(dt);
        counted += benchalloc::Now() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(frames);
}
BENCHMARK(BM_PopupAnimationFrame)->Unit(benchmark::kMicrosecond);

// The open list with 500 rows, moved a little each frame as a finger drag would, drawn.
void BM_HistoryScrollDrawnFrame(benchmark::State& state) {
    HistoryWorld w(front);
    w.menu->TransactionSettingObject->rect.SetUniformScale(1);
    w.menu->TransactionSettingPanel->SetActive(true);
    w.Frames(1);
    w.ClearRows();  // whatever the panel's own request left
    auto res = net::json::JsonMapper::ReadOrThrow<net::TransactionRes>(HistoryAnswer(rows));
    w.list->BuildRows(*res.data->content);
    w.list->LoadingPanel->SetActive(false);
    engine::GameObject* content = w.list->TransactionContent;
    const float range = content->rect.size.y - 416;
    float offset = 0, step = 23;
    for (auto _ : state) {
        offset += step;
        if (offset > range || offset < 0) step = -step;
        content->rect.position.y = -offset;
        w.eng->Frame(dt);
        front->Present(*w.eng);
    }
    state.counters["rows"] = static_cast<double>(content->children().size());
}

// The same open panel with no rows.
void BM_HistoryEmptyDrawnFrame(benchmark::State& state) {
    HistoryWorld w(front);
    w.menu->TransactionSettingObject->rect.SetUniformScale(1);
    w.menu->TransactionSettingPanel->SetActive(true);
    w.Frames(1);
    w.ClearRows();
    w.list->LoadingPanel->SetActive(false);
    for (auto _ : state) {
        w.eng->Frame(dt);
        front->Present(*w.eng);
    }
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::SetStdout(false);
    assetsDir = drawnbench::AssetsDir();
    std::string why;
    std::unique_ptr<platform::SdlFrontEnd> window = platform::SdlFrontEnd::Create(&why);
    return drawnbench::MainWithWindow(argc, argv, "wallet_history", std::move(window), why, front,
                                      {{"BM_HistoryScrollDrawnFrame", BM_HistoryScrollDrawnFrame},
                                       {"BM_HistoryEmptyDrawnFrame", BM_HistoryEmptyDrawnFrame}},
                                      {{"BM_HistoryOpen500", "BM_PlainTemplateCopies500"},
                                       {"BM_HistoryScrollDrawnFrame", "BM_HistoryEmptyDrawnFrame"}});
}
