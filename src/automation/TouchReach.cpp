#include "automation/TouchReach.h"

namespace automation {
namespace {

bool IsWithin(const engine::GameObject* o, const engine::GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

std::string NameOf(const engine::GameObject& o) { return o.automationIds.empty() ? o.name : o.automationIds.front(); }

}  // namespace

TouchReach TouchReach::Of(engine::Engine& eng, engine::GameObject& target) {
    TouchReach reach;
    reach.at = target.WorldRect().Center();
    const engine::Vec2 screen = eng.screen().Size();
    if (reach.at.x < 0 || reach.at.y < 0 || reach.at.x >= screen.x || reach.at.y >= screen.y) {
        reach.kind = Kind::OffScreen;
        return reach;
    }
    engine::GameObject* top = engine::Input::TopTargetAt(eng.Roots(), reach.at);
    engine::IPointerHandler* wanted = engine::Input::ReceiverOf(&target);
    if (!top) {
        reach.kind = wanted ? Kind::Untouchable : Kind::Reached;
        return reach;
    }
    engine::IPointerHandler* taken = engine::Input::ReceiverOf(top);
    // The target itself, a part of it, or the control it belongs to takes the touch; a
    // plain panel under a plain label is the label's own background.
    bool reached = IsWithin(top, &target) || (taken == wanted && (taken || IsWithin(&target, top)));
    if (reached) return reach;
    reach.kind = Kind::Covered;
    reach.taker = top;
    reach.coveredBy = NameOf(*top);
    return reach;
}

}  // namespace automation
