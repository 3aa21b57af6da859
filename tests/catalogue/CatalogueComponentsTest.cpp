#include <algorithm>
#include <set>

#include "CatalogueFixture.h"
#include "app/lobby/ScrollTextRightToLeft.h"
#include "app/lobby/SlotController.h"
#include "app/lobby/SlotGenerator.h"
#include "engine/Ui.h"

namespace {

class CatalogueComponents : public CatalogueTest {};

TEST_F(CatalogueComponents, ProviderButtonsFollowProviderAndGameTypeTexts) {
    struct Case {
        const char* provider;
        const char* gameType;
        std::set<std::string> shown;
    };
    // A button can be lit by the provider, by the game type or by both. JDB Fishing lights Fishing
    // through its provider name although its type is SLOT.
    const Case cases[] = {
        {"PG Soft", "SLOT", {"Pg"}},
        {"xxpGyy", "", {"Pg"}},  // the letters pg anywhere, any case
        {"JILI", "Fishing", {"Jili", "Fishing"}},
        {"Live22", "FISHING", {"Live22", "Fishing"}},
        {"Pragmatic Play", "LIVE_CASINO", {"PP"}},
        {"JDB Fishing", "SLOT", {"JDB", "Fishing"}},
        {"Joker", "fishing games", {}},  // the game type must equal "fishing"
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.provider) + "/" + c.gameType);
        auto* row = eng->CreateObject("Row")->AddComponent<SlotController>();
        std::map<std::string, engine::GameObject*> buttons;
        // Every button starts hidden, so one that is active afterwards was switched on by
        // Activate. The map keeps the new objects by name for comparing with the expected set.
        for (auto [name, field] : {std::pair{"PP", &row->PP}, {"Live22", &row->Live22}, {"Pg", &row->Pg},
                                   {"Jili", &row->Jili}, {"JDB", &row->JDB}, {"Fishing", &row->Fishing}}) {
            *field = buttons[name] = eng->CreateObject(name);
            (*field)->SetActive(false);
        }
        net::SlotGameContent item;
        item.provider = c.provider;
        item.gameType = c.gameType;
        row->Activate(item);
        std::set<std::string> shown;
        for (auto& [name, o] : buttons)
            if (o->activeSelf()) shown.insert(name);
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_TRUE(Logged("[INFO] ✅ Activated PG Soft"));
    EXPECT_TRUE(Logged("[INFO] ✅ Activated PragmaticPlay"));
}

TEST_F(CatalogueComponents, EachListKindAsksForItsOwnGames) {
    eng->Get<GlobalValueManager>().product_id = "1006";
    eng->Get<GlobalValueManager>().gameType = "8";
    struct Case {
        bool fishing, others;
        const char* query;
    };
    const Case cases[] = {
        {false, false, "api/v1/user/operators/games?size=20&page=3&productCode=1002&gameTypeId=1"},
        {true, false, "api/v1/user/operators/games?size=20&page=3&gameTypeId=8"},
        {false, true, "api/v1/user/operators/games?size=20&page=3&productCode=1006&gameTypeId=8"},
        {true, true, "api/v1/user/operators/games?size=20&page=3&gameTypeId=8"},  // fishing wins
    };
    for (const Case& c : cases) {
        SlotGenerator list;
        list.SlotCode = "1002";
        list.items = "20";
        list.IsFishing = c.fishing;
        list.Others = c.others;
        EXPECT_EQ(list.QueryFor(3, eng->Get<GlobalValueManager>()), c.query);
    }
}

// The marquee on a 400-wide view with a text measured when it starts, and again when a
// longer announcement arrives later: its end is seen before it starts again.
TEST_F(CatalogueComponents, MarqueeMeasuresEachTextAndWrapsFromTheRight) {
    engine::GameObject* view = eng->CreateObject("View");
    view->rect.anchorMin = view->rect.anchorMax = {0, 0};
    view->rect.pivot = {0, 0};
    view->rect.size = {400, 40};
    engine::GameObject* line = eng->CreateObject("Line", view);
    line->rect.anchorMin = line->rect.anchorMax = {0, 0.5f};
    line->rect.pivot = {0, 0.5f};
    auto* text = line->AddComponent<engine::Text>();
    text->text = "Welcome to the lobby";
    auto* marquee = line->AddComponent<ScrollTextRightToLeft>();
    marquee->ScrollText = text;
    Frames(1);  // starts: measures and places the text at the right edge
    float width = text->PreferredWidth();
    ASSERT_GT(width, 0);
    EXPECT_FLOAT_EQ(line->rect.size.x, width);
    EXPECT_FLOAT_EQ(marquee->startX, 400);
    EXPECT_FLOAT_EQ(marquee->endX, -width);
    text->text = "A much longer announcement that arrives after the marquee started";
    float x = line->rect.position.x;
    Frames(1);
    EXPECT_NEAR(line->rect.position.x, x - 100.0f / 60, 1e-3);
    float longer = text->PreferredWidth();
    ASSERT_GT(longer, width);
    EXPECT_FLOAT_EQ(line->rect.size.x, longer);
    EXPECT_FLOAT_EQ(marquee->endX, -longer);
    // Runs until the longer text has left completely, then starts again from the right edge.
    float lowest = line->rect.position.x;
    int frames = 0;
    while (line->rect.position.x <= x && frames++ < 100000) {
        lowest = std::min(lowest, line->rect.position.x);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(line->rect.position.x, 400);
    EXPECT_LT(lowest, -longer + 2) << "the whole text went past the left edge";
    EXPECT_GE(frames, static_cast<int>((400 + longer) / (100.0f / 60)) - 2);
    marquee->CopyScrollText();
    EXPECT_EQ(eng->clipboard().GetText(), text->text);
}

}  // namespace
