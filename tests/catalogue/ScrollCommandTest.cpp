// The `scroll` script command on the lobby's game list: a finger drag through the same input
// as a touch, then the fling; refused where something covers the list.
#include "CatalogueFixture.h"
#include "automation/RefResolver.h"
#include "automation/ScriptRunner.h"
#include "engine/ScrollView.h"
#include "engine/Ui.h"

namespace {

// Builds one full page of games with the codes g0, g1 and so on, with a comma before each but the
// first. The total equals the count, so the reply announces no further page.
std::string Games(int count) {
    std::string content;
    for (int i = 0; i < count; ++i) {
        content += std::string(i ? "," : "") + R"({"id":1,"gameCode":"g)" + std::to_string(i) +
                   R"(","gameName":"Game","gameType":"SLOT","imageUrl":"","productCode":1001,"isWebView":true})";
    }
    return Envelope(R"({"content":[)" + content + R"(],"page":0,"size":20,"totalElements":)" +
                    std::to_string(count) + "}");
}

class ScrollCommand : public CatalogueTest {
protected:
    // Steps the script until it leaves Running. A script still stuck at the limit of 1800 returns
    // Running, which matches neither Finished nor Failed, so the caller's check fails.
    automation::ScriptRunner::Status Run(const std::string& script) {
        std::string error;
        auto runner = automation::ScriptRunner::FromText(script, error);
        EXPECT_TRUE(runner) << error;
        // EXPECT_TRUE records the failure but does not leave the method, so the null runner has to
        // be turned away here.
        if (!runner) return automation::ScriptRunner::Status::Failed;
        auto status = automation::ScriptRunner::Status::Running;
        RunUntil([&] {
            status = runner->Step(*eng);
            return status != automation::ScriptRunner::Status::Running;
        }, 1800);
        return status;
    }
    // The script names the content object; the scroll view sits on its parent.
    engine::ScrollView* List() {
        return automation::Resolve(*eng, "SlotGenerator[Live22GamePanel].SlotCreationPoint")
            ->parent()->GetComponent<engine::ScrollView>();
    }
};

TEST_F(ScrollCommand, DragsTheListThenLetsItFlingToRest) {
    backend.Set("/api/v1/user/operators/products?page=0&size=30&gameTypeId=&productName=",
                {200, Envelope(R"({"content":[{"provider":"Live22","gameType":"SLOT"}],"page":0,"size":30,"totalElements":1})")});
    // Twenty games make the content long enough to scroll by more than 200.
    backend.Set("/api/v1/user/operators/games?size=20&page=0&productCode=1001&gameTypeId=1", {200, Games(20)});
    eng->LoadScene("MainMenu");
    // Each tap or drag follows a wait for what it needs, since screens and replies take frames to
    // arrive.
    ASSERT_EQ(Run("wait-until Login.MainMenuScreen shown 20\n"
                  "wait-until SlotController.Live22 shown\n"
                  "tap SlotController.Live22\n"
                  "wait-until SlotGenerator[Live22GamePanel].LoadingPanel hidden\n"
                  "scroll SlotGenerator[Live22GamePanel].SlotCreationPoint 0 -200\n"),
              automation::ScriptRunner::Status::Finished);
    engine::ScrollView* list = List();
    // No frame runs between the script's end and this check, so the command itself lasts until the
    // fling has stopped.
    EXPECT_FALSE(list->Moving());
    // The finger's 200 and then the fling beyond it, within the list.
    EXPECT_GT(list->Offset().y, 200);
    EXPECT_LE(list->Offset().y, list->MaxOffset().y);
    EXPECT_TRUE(automation::Resolve(*eng, "SlotGenerator[Live22GamePanel].gamepanel")->activeInHierarchy());

    // Something drawn over the list takes the finger instead.
    engine::GameObject* cover = eng->CreateObject("Cover");
    // Created last and filling the canvas, the cover lies over the list at whatever point the drag
    // would start.
    cover->rect.Fill();
    cover->AddComponent<engine::Image>()->raycastTarget = true;
    ClearLog();
    EXPECT_EQ(Run("scroll SlotGenerator[Live22GamePanel].SlotCreationPoint 0 -200\n"),
              automation::ScriptRunner::Status::Failed);
    EXPECT_TRUE(Logged("is covered by Cover"));
}

}  // namespace
