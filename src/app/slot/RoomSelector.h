#pragma once
// The strip of rooms on the room-choice screen: a cosmetic seat occupancy drawn anew each
// time the screen starts (at least one room always shows a free seat), the room captions,
// and the slide that brings a room card into view.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class RoomSelector : public engine::ComponentOf<RoomSelector> {
public:
    // Per room: children 0-3 are the first markers of seats 1-4, children 4-7 their second.
    std::vector<engine::GameObject*> roomOccupiedVisuals;
    std::vector<engine::GameObject*> roomTransforms;  // the room cards
    engine::GameObject* containerToMove = nullptr;
    float lerpDuration = 0.5f;
    std::vector<engine::Text*> RoomTexts;
    engine::RoutineHandle moveRoutine;
    int currentRoomIndex = 0;

    void Start() override;

    engine::Task InitializeRooms();
    void MoveToRoom(int roomIndex);
    void MoveLeftRoom();
    void MoveRightRoom();
    engine::Task LerpToPosition(engine::Vec2 target);

    static std::string Caption(int roomIndex, int availableSeats);

private:
    int DrawSeats(engine::GameObject* markers);
    void SetCaption(std::size_t room, int availableSeats);
};
