#pragma once
// The cloud transition in the lobby that leads to the slot entry: two clouds sweep across,
// then the first panel gives way to the second (the one that opens the room choice).
#include "engine/Engine.h"
#include "engine/Routine.h"

class CloudUi : public engine::ComponentOf<CloudUi> {
public:
    engine::GameObject* CloudPanel = nullptr;
    engine::GameObject* FirstCloud = nullptr;
    engine::GameObject* SecondCloud = nullptr;
    engine::GameObject* FirstScroll = nullptr;
    engine::GameObject* SecondScroll = nullptr;
    float speed = 1000;
    engine::Vec2 firstCloudStartPosition{-3000, 0};
    engine::Vec2 secondCloudStartPosition{3000, 0};
    engine::Vec2 FirstCloudtargetPosition{500, 0};
    engine::Vec2 SecondCloudtargetPosition{500, 0};

    void Start() override;

    void LoadSceneTorvan();
    void LoadtorvanChoose();

private:
    engine::Task CloudTransition();
    engine::Task MoveCloud(engine::GameObject* cloud, engine::Vec2 start, engine::Vec2 target);
};
