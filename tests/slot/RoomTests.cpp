// The room strip: captions, at least one free seat, and slides that stop at the ends; the
// signed launch against a scripted backend: what it stores and when the panel stays up.
#include "account/ScriptedBackend.h"
#include "app/account/BackendHttp.h"
#include "app/lobby/APIManager.h"
#include "app/shell/GlobalValueManager.h"
#include "app/slot/RoomSelector.h"
#include "app/slot/TorvanRoom.h"
#include "slot/SlotFixture.h"

TEST_F(SlotTest, RoomStripCaptionsEveryRoomAndSlidesWithoutWrapping) {
    eng->LoadScene("TorvanChooseRoom");
    Frames(10);
    auto rooms = eng->FindComponents<RoomSelector>();
    ASSERT_EQ(rooms.size(), 1u);
    RoomSelector* strip = rooms[0];
    bool anyFree = false;
    for (std::size_t i = 0; i < strip->RoomTexts.size(); ++i) {
        const std::string& caption = strip->RoomTexts[i]->text;
        EXPECT_EQ(caption.rfind(" " + std::to_string(i + 1) + "    (  ", 0), 0u) << caption;
        anyFree = anyFree || caption.find("(  0 / 4  )") == std::string::npos;
    }
    EXPECT_TRUE(anyFree);
    EXPECT_EQ(RoomSelector::Caption(2, 1), " 3    (  1 / 4  )");

    strip->MoveLeftRoom();
    EXPECT_EQ(strip->currentRoomIndex, 0);
    strip->MoveRightRoom();
    strip->MoveRightRoom();
    strip->MoveRightRoom();
    EXPECT_EQ(strip->currentRoomIndex, 2);
    Seconds(0.6);
    EXPECT_EQ(strip->containerToMove->rect.position, strip->roomTransforms[2]->rect.position * -1.0f);
    strip->MoveToRoom(7);
    EXPECT_EQ(strip->currentRoomIndex, 2);
}

namespace {

constexpr const char* launchTarget = "/api/v1/user/operators/aos/launch-game";

struct LaunchCase {
    const char* name;
    std::string answer;
    bool stored;  // the values were taken and the connecting panel went away
};

}  // namespace

// "success" is not what decides: an answer that carries "data" is stored even when it says
// false, and one without "data" stores nothing and leaves the panel up, whatever it says.
TEST_F(SlotTest, SignedLaunchStoresAnyAnswerWithDataAndNothingWithout) {
    const LaunchCase cases[] = {
        {"success false with data",
         R"({"success":false,"data":{"userId":"U9","sign":"SIGN-SECRET-9","time":1700000123},"message":"refused","timestamp":"t"})",
         true},
        {"success true without data", R"({"success":true,"message":"ok","timestamp":"t"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedBackend backend;
        backend.Set(launchTarget, {200, c.answer});
        eng->Get<GlobalValueManager>().apiUrl = backend.BaseUrl();
        APIManager::Token(*eng) = "TOKEN-SECRET";
        net::HttpOptions options;
        options.connectTimeoutMs = 5000;
        options.transferTimeoutMs = 10000;
        InstallBackendHttp(*eng, options);
        log.Clear();

        eng->LoadScene("TorvanChooseRoom");
        Frames(1);
        auto rooms = eng->FindComponents<TorvanRoom>();
        ASSERT_EQ(rooms.size(), 1u);
        engine::GameObject* panel = rooms[0]->Connectingpanel;
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(Until([&] { return log.Contains("Raw Response: "); }));
        Frames(2);

        ASSERT_EQ(backend.RequestsTo(launchTarget).size(), 1u);
        EXPECT_EQ(backend.RequestsTo(launchTarget)[0].Header("Idempotency-Key").size(), 36u) << "one key per launch";
        EXPECT_EQ(panel->activeSelf(), !c.stored);
        EXPECT_EQ(eng->settings().GetString("UserId", ""), c.stored ? "U9" : "U1");
        EXPECT_EQ(eng->settings().GetString("Time", ""), c.stored ? "1700000123" : "1700000000");
        EXPECT_EQ(eng->secure().Get("Sign"), c.stored ? "SIGN-SECRET-9" : "s+/=&k");
        EXPECT_EQ(log.Contains("Failed to parse response: "), !c.stored);
        EXPECT_EQ(log.All().find("SIGN-SECRET"), std::string::npos) << "the signature reached the log";
        EXPECT_EQ(log.All().find("TOKEN-SECRET"), std::string::npos) << "the token reached the log";

        TearDown();  // the next case starts on a fresh data directory
        SetUp();
    }
}
