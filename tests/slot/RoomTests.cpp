// The room strip: captions, at least one free seat, and slides that stop at the ends.
#include "app/slot/RoomSelector.h"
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
