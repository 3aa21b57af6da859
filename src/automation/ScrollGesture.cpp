/*
 * Plays one finger drag on a scroll view, one step per call, and then waits for the view to come
 * to rest. Begin finds the view and fixes the start point; Advance queues the press, the moves and
 * the lift as the step counter rises. Input queued in one call is acted on in the frame that
 * follows, so the check of what was pressed comes one step later.
 */
#include "automation/ScrollGesture.h"

#include <algorithm>

namespace automation {
namespace {

engine::ScrollView* ViewOf(engine::GameObject& target) {
    for (engine::GameObject* o = &target; o; o = o->parent())
        if (auto* v = o->GetComponent<engine::ScrollView>()) return v;
    // Tried only when neither the target nor an ancestor has a view, so the nearest enclosing one
    // wins.
    return target.GetComponentInChildren<engine::ScrollView>();
}

std::string NameOf(const engine::GameObject* o) {
    if (!o) return "nothing";
    return o->automationIds.empty() ? o->name : o->automationIds.front();
}

bool Inside(const engine::GameObject* hit, const engine::GameObject* view) {
    for (; hit; hit = hit->parent())
        if (hit == view) return true;
    return false;
}

}  // namespace

bool ScrollGesture::ArgsValid(const std::vector<std::string>& args) {
    // Starts at 1 because the first argument is the reference, not a number.
    for (std::size_t i = 1; i < args.size(); ++i) {
        try {
            std::size_t used = 0;
            std::stod(args[i], &used);
            // stod stops at the first character it can't use: "12px" uses 2 of 4 characters and is
            // refused.
            if (used != args[i].size()) return false;
        } catch (...) {
            return false;
        }
    }
    return true;
}

ScrollGesture::ScrollGesture(engine::ScrollView& v, engine::Vec2 from, engine::Vec2 by)
    : viewObject(v.gameObject()), view(&v), start(from), delta(by) {}

std::unique_ptr<ScrollGesture> ScrollGesture::Begin(engine::GameObject& target, engine::Vec2 delta, std::string& error) {
    engine::ScrollView* view = ViewOf(target);
    if (!view || !view->gameObject()->activeInHierarchy()) {
        error = NameOf(&target) + " is not in a shown scroll view";
        return nullptr;
    }
    // The finger goes down on the object's centre, kept inside the view's drawn area.
    engine::Rect area = view->ViewRect();
    engine::Vec2 at = target.WorldRect().Center();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids: a width of 3 gives x + 2 for both.
    at.x = std::clamp(at.x, area.x + 2, area.x + std::max(2.0f, area.w - 2));
    at.y = std::clamp(at.y, area.y + 2, area.y + std::max(2.0f, area.h - 2));
    return std::unique_ptr<ScrollGesture>(new ScrollGesture(*view, at, delta));
}

// The raw view pointer is handed out only while the reference to its object still holds.
engine::ScrollView* ScrollGesture::LiveView() const { return viewObject ? view : nullptr; }

ScrollGesture::Progress ScrollGesture::Advance(engine::Engine& eng, std::string& error) {
    auto& in = eng.input();
    engine::ScrollView* v = LiveView();
    if (!v) return step > MoveFrames + 1 ? Progress::Done : (error = "the scroll view went away", Progress::Failed);
    const int n = MoveFrames;
    if (step == 0) {
        in.QueuePointerDown(start);
    } else if (step == 1 && !Inside(in.PressTarget(), v->gameObject())) {
        // Lift the finger before failing, or the press would stay down for later commands.
        in.QueuePointerUp(start);
        error = NameOf(v->gameObject()) + " is covered by " + NameOf(in.PressTarget());
        return Progress::Failed;
    }
    // Each position is taken from the start, so no error adds up: with 12 steps and a delta of
    // 120, step 1 is at 10 and step 12 at exactly 120.
    if (step >= 1 && step <= n) in.QueuePointerMove(start + delta * (static_cast<float>(step) / n));
    if (step == n + 1) in.QueuePointerUp(start + delta);
    // Step 14 is the first that can end here, one frame after the lift, when the fling has had a
    // chance to begin.
    if (step > n + 1 && !v->Moving()) return Progress::Done;
    ++step;
    return Progress::Running;
}

}  // namespace automation
