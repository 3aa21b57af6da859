#include "app/slot/CloudUi.h"

#include <cmath>

#include "app/reels/SlotUi.h"

void CloudUi::Start() {
    firstCloudStartPosition = {-3000, 0};
    secondCloudStartPosition = {3000, 0};
}

void CloudUi::LoadSceneTorvan() { StartRoutine(CloudTransition()); }

void CloudUi::LoadtorvanChoose() { gameObject()->engine().LoadScene("TorvanChooseRoom"); }

engine::Task CloudUi::CloudTransition() {
    slotui::SetShown(CloudPanel, true);
    StartRoutine(MoveCloud(FirstCloud, firstCloudStartPosition, FirstCloudtargetPosition));
    engine::WaitForRoutine secondArrived(
        StartRoutine(MoveCloud(SecondCloud, secondCloudStartPosition, SecondCloudtargetPosition)));
    co_await secondArrived;
    co_await engine::WaitForSeconds(0.5);
    slotui::SetShown(CloudPanel, false);
    slotui::SetShown(FirstScroll, false);
    slotui::SetShown(SecondScroll, true);
}

engine::Task CloudUi::MoveCloud(engine::GameObject* cloud, engine::Vec2 start, engine::Vec2 target) {
    if (!cloud) co_return;
    engine::Ref alive(cloud);
    cloud->rect.position = start;
    engine::Vec2 way = target - start;
    // At speed 1000 the way from x 3000 to x 500 takes 2.5 seconds. A speed of zero or less gives
    // duration 0, so the loop is skipped and the cloud lands at once.
    double duration = speed > 0 ? std::hypot(way.x, way.y) / speed : 0;
    double elapsed = 0;
    while (elapsed < duration) {
        // The cloud may have been destroyed while the routine waited for this frame.
        if (!alive) co_return;
        float t = engine::Clamp01(static_cast<float>(elapsed / duration));
        cloud->rect.position = start + way * t;
        elapsed += gameObject()->engine().clock().deltaTime;
        co_await engine::NextFrame();
    }
    if (alive) cloud->rect.position = target;
}
