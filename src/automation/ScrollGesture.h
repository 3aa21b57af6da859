#pragma once
// The `scroll REF DX DY` command: a finger pressed on the reference (inside its scroll view),
// moved by DX, DY over a fifth of a second and lifted, through the same input and hit
// testing as a finger; then the view's fling runs out. Advanced once before every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ScrollView.h"

namespace automation {

class ScrollGesture {
public:
    enum class Progress { Running, Done, Failed };
    static constexpr int MoveFrames = 12;

    // REF DX DY: the two distances are numbers of either sign.
    static bool ArgsValid(const std::vector<std::string>& args);

    // The scroll view that holds the object (or that the object holds); null with a reason.
    static std::unique_ptr<ScrollGesture> Begin(engine::GameObject& target, engine::Vec2 delta, std::string& error);
    Progress Advance(engine::Engine& engine, std::string& error);

private:
    ScrollGesture(engine::ScrollView& view, engine::Vec2 start, engine::Vec2 delta);
    engine::ScrollView* LiveView() const;

    engine::Ref viewObject;
    engine::ScrollView* view;
    engine::Vec2 start;
    engine::Vec2 delta;
    int step = 0;
};

}  // namespace automation
