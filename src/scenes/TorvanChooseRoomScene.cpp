#include <string>

#include "app/slot/RoomSelector.h"
#include "app/slot/TorvanLandScape.h"
#include "app/slot/TorvanRoom.h"
#include "scenes/SceneAudio.h"
#include "scenes/AutomationId.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

// Room choice on a 1280 x 720 landscape canvas: a strip of room cards that slides behind a
// window, arrows and tabs to move between rooms, the connecting panel of the signed launch
// and the back button.
namespace scenes {
namespace {

const Color white{1, 1, 1, 1};
const Color gold{1.0f, 0.84f, 0.3f, 1};
constexpr int roomCount = 3;
constexpr float cardPitch = 520;

GameObject* BuildCard(GameObject* strip, int i, TorvanRoom* room, RoomSelector* selector) {
    GameObject* card = Node(strip, "Room" + std::to_string(i + 1), {0.5f, 0.5f}, {cardPitch * i, 0}, {440, 420});
    BIND_OPERATION(AddButton(card, "room_card"), room, Torvan);

    GameObject* caption = Node(card, "Caption", {0.5f, 0}, {0, 60}, {400, 50});
    selector->RoomTexts.push_back(AddText(caption, "", 30, gold));
    Wire(caption, "RoomSelector.RoomTexts[" + std::to_string(i) + "]");

    // Seats 1-4: first markers (taken) then second markers (free), at the same places.
    GameObject* seats = Node(card, "Seats", {0.5f, 1}, {0, -90}, {400, 90});
    for (int k = 0; k < 8; ++k) {
        float x = -150 + 100.0f * (k % 4);
        AddImage(Node(seats, "Seat" + std::to_string(k), {0.5f, 0.5f}, {x, 0}, {80, 80}),
                 k < 4 ? "room_seat_taken" : "room_seat_empty");
    }
    Wire(seats, "RoomSelector.roomOccupiedVisuals[" + std::to_string(i) + "]");
    selector->roomOccupiedVisuals.push_back(seats);
    selector->roomTransforms.push_back(card);
    return card;
}

void BuildRooms(GameObject* canvas, TorvanRoom* room) {
    GameObject* window = Node(canvas, "RoomWindow", {0.5f, 0.5f}, {0, 10}, {540, 460});
    window->clipChildren = true;
    GameObject* strip = Node(window, "RoomStrip", {0.5f, 0.5f}, {0, 0}, {cardPitch * roomCount, 440});
    auto* selector = canvas->AddComponent<RoomSelector>();
    WIRE_FIELD(selector, containerToMove, strip);
    for (int i = 0; i < roomCount; ++i) BuildCard(strip, i, room, selector);

    BIND_OPERATION(AddButton(Node(canvas, "LeftArrow", {0.5f, 0.5f}, {-340, 10}, {80, 100}), "btn_arrow_left"), selector, MoveLeftRoom);
    BIND_OPERATION(AddButton(Node(canvas, "RightArrow", {0.5f, 0.5f}, {340, 10}, {80, 100}), "btn_arrow_right"), selector, MoveRightRoom);
    for (int i = 0; i < roomCount; ++i) {
        GameObject* tab = Node(canvas, "RoomTab" + std::to_string(i + 1), {0.5f, 1}, {-120 + 120.0f * i, -60}, {100, 56});
        BIND_OPERATION_ARG(AddButton(tab, "btn_amount", std::to_string(i + 1), 26), selector, MoveToRoom, i);
    }
}

void BuildConnectingPanel(GameObject* canvas, TorvanRoom* room) {
    GameObject* panel = FillNode(canvas, "Connectingpanel");
    // Raycast target: the rooms cannot be opened before the launch has stored its values.
    AddImage(panel, "panel_backdrop", white, true);
    AddImage(Node(panel, "Spinner", {0.5f, 0.5f}, {0, -40}, {96, 96}), "icon_loading");
    AddText(Node(panel, "Text", {0.5f, 0.5f}, {0, 50}, {500, 50}), "Connecting...", 30);
    Wire(panel, "TorvanRoom.Connectingpanel");
    panel->SetActive(false);
    room->Connectingpanel = panel;
}

}  // namespace

void BuildTorvanChooseRoom(engine::Engine& e) {
    AddSceneAudio(e);
    GameObject* canvas = Root(e, "Canvas");
    canvas->AddComponent<TorvanLandScape>();
    AddImage(canvas, "bg_rooms", white);
    auto* room = canvas->AddComponent<TorvanRoom>();
    BuildRooms(canvas, room);
    BuildConnectingPanel(canvas, room);

    // Above the connecting panel: leaving stays possible while the launch runs or failed.
    GameObject* back = Node(canvas, "BackButton", {0, 0}, {80, 60}, {120, 80});
    BIND_OPERATION(AddButton(back, "btn_back"), room, MainMenu);
    // The lobby's scene-flow checks know the back button by this name.
    Wire(back, "TorvanRoom.Back");
}

}  // namespace scenes
