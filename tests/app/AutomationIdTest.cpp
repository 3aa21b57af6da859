/*
 * Checks that the wiring macros do two jobs at once: they connect an object to its owner, and they
 * record on that object an id made from the owner's class and member. Fields and array elements
 * are compared with the objects they were given, while bound buttons are invoked to see that the
 * call reaches the owner.
 */
#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "scenes/AutomationId.h"
#include "support/EngineTest.h"

namespace shop {

struct Shop : engine::ComponentOf<Shop> {
    engine::Text* Title = nullptr;
    engine::GameObject* Panel = nullptr;
    engine::GameObject* Rows[2] = {nullptr, nullptr};
    int amount = 0;
    void SetAmount(int a) { amount = a; }
    // Sets -1, which is neither the initial 0 nor the 3000 set before it, so the effect of this
    // call can be told apart.
    void Reset() { amount = -1; }
};

}  // namespace shop

using support::EngineTest;

// The id is the owner's class (unqualified) and the member as written; the field is filled.
TEST_F(EngineTest, AutomationIdsComeFromTheClassAndTheMember) {
    auto* owner = eng->CreateObject("Shop")->AddComponent<shop::Shop>();
    auto* canvas = eng->CreateObject("Canvas");
    engine::Text* title = WIRE_FIELD(owner, Title, scenes::AddText(canvas->AddChild("Title"), "hi"));
    WIRE_FIELD(owner, Panel, canvas->AddChild("Panel"));
    WIRE_ELEMENT(owner, Rows, 1, canvas->AddChild("Row"));
    // The argument is part of the id as well as the value passed on a click.
    auto* set = BIND_OPERATION_ARG(scenes::AddButton(canvas->AddChild("Set"), ""), owner, SetAmount, 3000);
    auto* reset = BIND_OPERATION(scenes::AddButton(canvas->AddChild("Reset"), ""), owner, Reset);

    EXPECT_EQ(owner->Title, title);
    EXPECT_EQ(title->gameObject()->automationIds, std::vector<std::string>{"Shop.Title"});
    EXPECT_EQ(owner->Panel->automationIds, std::vector<std::string>{"Shop.Panel"});
    EXPECT_EQ(owner->Rows[1]->automationIds, std::vector<std::string>{"Shop.Rows[1]"});
    EXPECT_EQ(set->gameObject()->automationIds, std::vector<std::string>{"Shop.SetAmount(3000)"});
    EXPECT_EQ(reset->gameObject()->automationIds, std::vector<std::string>{"Shop.Reset"});
    set->onClick.Invoke();
    EXPECT_EQ(owner->amount, 3000);
    reset->onClick.Invoke();
    EXPECT_EQ(owner->amount, -1);
}
