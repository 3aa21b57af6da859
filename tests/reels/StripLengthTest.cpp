// Reel strips of every length a game's data may give: a strip that cannot hold what a roll
// needs (the window's rows twice over and two more: the landing copies the rows + 1 icons in
// sight onto the icons from rows + 1 on) or more cells than a roll tracks is taken in at
// load at the nearest usable length, with an error line, and rolls onto the grid without
// reaching past its icons.
#include <string>
#include <vector>

#include "ReelsFixture.h"

namespace {

rules::GameData WithStrip(int rows, int stripIcons) {
    rules::GameData g = rules::TorvanGame();
    g.id = "strip-" + std::to_string(rows) + "x" + std::to_string(stripIcons);
    g.rows = rows;
    g.stripIcons = stripIcons;
    return g;
}

}  // namespace

TEST_F(ReelsTest, StripLengthsOutsideWhatARollNeedsAreTakenInAtLoad) {
    struct Case {
        const char* name;
        rules::GameData data;
        std::size_t icons;  // on each strip
        bool refused;       // the error line is written
    };
    const std::vector<Case> cases{
        {"Torvan's own strip", WithStrip(4, 15), 15, false},
        {"the shortest usable strip", WithStrip(3, 8), 8, false},
        {"one icon short", WithStrip(4, 9), 10, true},
        {"shorter than the window", WithStrip(4, 3), 10, true},
        {"no strip at all", WithStrip(2, 0), 6, true},
        {"the longest usable strip", WithStrip(2, 18), 18, false},
        {"more cells than a roll tracks", WithStrip(2, 40), 18, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        game = &c.data;
        eng->LoadScene("Reels");
        Frames(2);
        WebSocketManager::Instance = manager;
        reels = SlotMachineController::Instance;
        ASSERT_NE(reels, nullptr);
        for (int r = 0; r < 5; ++r) EXPECT_EQ(Strip(r)->children().size(), c.icons) << "reel " << r;
        const std::string line = "❌ Game data " + c.data.id + ": a reel strip of " + std::to_string(c.data.stripIcons) +
                                 " icons does not suit " + std::to_string(c.data.rows) + " rows; the reels use " +
                                 std::to_string(c.icons);
        EXPECT_EQ(log.Contains(line), c.refused) << log.All();

        std::vector<std::vector<int>> columns(5, std::vector<int>(static_cast<std::size_t>(c.data.rows)));
        for (std::size_t r = 0; r < columns.size(); ++r)
            for (std::size_t row = 0; row < columns[r].size(); ++row) columns[r][row] = static_cast<int>((r + row) % 10);
        SetGrid(columns);
        for (int spin = 0; spin < 2; ++spin) {
            reels->StartRoll();
            ASSERT_TRUE(RunUntilIdle());
        }
        for (int r = 0; r < 5; ++r)
            for (int row = 0; row < c.data.rows; ++row)
                EXPECT_EQ(Sprite(r, row + 1), SymbolSprite(columns[static_cast<std::size_t>(r)][static_cast<std::size_t>(row)]))
                    << "reel " << r << " row " << row;
    }
}
