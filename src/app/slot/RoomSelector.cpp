/*
 * Fills the room strip and slides it. Start launches a routine that draws the seats room by room,
 * writes each caption and, if every room came out full, frees one seat. The left and right moves
 * go through MoveToRoom, which checks the index and keeps a single slide running through
 * moveRoutine.
 */
#include "app/slot/RoomSelector.h"

#include <optional>

namespace {

constexpr int seatsPerRoom = 4;
constexpr float takenChance = 0.1f;

void ShowChild(engine::GameObject* parent, std::size_t index, bool shown) {
    if (auto* child = parent ? parent->Child(index) : nullptr) child->SetActive(shown);
}

bool ChildShown(engine::GameObject* parent, std::size_t index) {
    auto* child = parent ? parent->Child(index) : nullptr;
    return child && child->activeSelf();
}

}  // namespace

void RoomSelector::Start() {
    currentRoomIndex = 0;
    StartRoutine(InitializeRooms());
}

// Room index 0 with 3 free seats reads as room 1 with "3 / 4". The 4 is written out here and must
// change together with seatsPerRoom.
std::string RoomSelector::Caption(int roomIndex, int availableSeats) {
    return " " + std::to_string(roomIndex + 1) + "    (  " + std::to_string(availableSeats) + " / 4  )";
}

void RoomSelector::SetCaption(std::size_t room, int availableSeats) {
    if (room < RoomTexts.size() && RoomTexts[room]) RoomTexts[room]->text = Caption(static_cast<int>(room), availableSeats);
}

// Returns the number of free seats. All markers are hidden first, then each seat shows exactly one
// of its pair: child k when taken, child k + 4 when free.
int RoomSelector::DrawSeats(engine::GameObject* markers) {
    if (!markers) return 0;
    for (auto& child : markers->children()) child->SetActive(false);
    auto& random = gameObject()->engine().random();
    int available = 0;
    for (int k = 0; k < seatsPerRoom; ++k) {
        // One draw decides both markers of the seat.
        bool taken = random.Value() < takenChance;
        ShowChild(markers, k, taken);
        ShowChild(markers, k + seatsPerRoom, !taken);
        available += taken ? 0 : 1;
    }
    return available;
}

engine::Task RoomSelector::InitializeRooms() {
    bool hasAvailable = false;
    // Holds the last full room; it is used only when no room has a free seat.
    std::optional<std::size_t> forcedRoom;
    for (std::size_t i = 0; i < roomOccupiedVisuals.size(); ++i) {
        int available = DrawSeats(roomOccupiedVisuals[i]);
        if (available == 0) forcedRoom = i;
        else hasAvailable = true;
        SetCaption(i, available);
        co_await engine::WaitForSeconds(0.01);
    }
    if (hasAvailable || !forcedRoom) co_return;
    engine::GameObject* markers = roomOccupiedVisuals[*forcedRoom];
    int k = gameObject()->engine().random().Range(0, seatsPerRoom);
    ShowChild(markers, k, false);
    ShowChild(markers, k + seatsPerRoom, true);
    int available = 0;
    // Counted again from the markers, so the caption agrees with what is shown: one seat freed in
    // a full room gives 1.
    for (int seat = 0; seat < seatsPerRoom; ++seat) available += ChildShown(markers, seat) ? 0 : 1;
    SetCaption(*forcedRoom, available);
}

void RoomSelector::MoveToRoom(int roomIndex) {
    if (roomIndex < 0 || roomIndex >= static_cast<int>(roomTransforms.size())) return;
    engine::GameObject* card = roomTransforms[roomIndex];
    // Moving the container by the card's negated position brings the card to the centre: a card at
    // x 800 needs the container at x -800. A null card sends it to the origin.
    engine::Vec2 target = card ? card->rect.position * -1.0f : engine::Vec2{};
    // Without this stop, two slides would both write the container's position every frame.
    if (moveRoutine) StopRoutine(moveRoutine);
    moveRoutine = StartRoutine(LerpToPosition(target));
    // Set before the slide ends, so a second quick tap counts on from the new room.
    currentRoomIndex = roomIndex;
}

void RoomSelector::MoveLeftRoom() {
    if (currentRoomIndex > 0) MoveToRoom(currentRoomIndex - 1);
}

void RoomSelector::MoveRightRoom() {
    if (currentRoomIndex < static_cast<int>(roomTransforms.size()) - 1) MoveToRoom(currentRoomIndex + 1);
}

engine::Task RoomSelector::LerpToPosition(engine::Vec2 target) {
    if (!containerToMove) co_return;
    engine::Ref container(containerToMove);
    engine::Vec2 start = containerToMove->rect.position;
    double elapsed = 0;
    while (elapsed < lerpDuration) {
        if (!container) co_return;
        float t = engine::Clamp01(static_cast<float>(elapsed / lerpDuration));
        containerToMove->rect.position = start + (target - start) * t;
        elapsed += gameObject()->engine().clock().deltaTime;
        co_await engine::NextFrame();
    }
    // The last step in the loop stops short of the end, so the exact target is set here.
    if (container) containerToMove->rect.position = target;
}
