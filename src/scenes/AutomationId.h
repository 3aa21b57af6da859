#pragma once
// Automation ids typed once. The class part comes from the owner's type and the member part
// from the member itself, so a wired id cannot drift from the field it fills or the operation
// it calls, and a misspelt member does not compile:
//   WIRE_FIELD(login, Amount, AddText(...))       login->Amount = the label; "Login.Amount"
//   WIRE_ELEMENT(reels, FreeGamesTab, i, tab)     "SlotMachineController.FreeGamesTab[i]"
//   WIRE_ID(room, Connectingpanel, panel)          the id only, the field filled elsewhere
//   BIND_OPERATION(button, login, UpdateLink)      click -> login->UpdateLink(); "Login.UpdateLink"
//   BIND_OPERATION_ARG(button, m, StartAutoSpin, -1)  "WebSocketManager.StartAutoSpin(-1)"
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "scenes/SceneKit.h"

namespace scenes {

// The unqualified name of a type, read from the compiler's own spelling of this function.
template <class T>
constexpr std::string_view ClassName() {
    std::string_view f = __PRETTY_FUNCTION__;
    std::size_t start = f.find("T = ") + 4;
    std::size_t end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    std::size_t colons = full.rfind("::");
    return colons == std::string_view::npos ? full : full.substr(colons + 2);
}

template <class Owner>
std::string MemberId(const Owner*, std::string_view member) {
    return std::string(ClassName<Owner>()) + "." + std::string(member);
}

template <class Arg>
std::string WithArgument(std::string id, const Arg& arg) {
    std::ostringstream text;
    text << arg;
    return id + "(" + text.str() + ")";
}

inline GameObject* ObjectOf(GameObject* o) { return o; }
inline GameObject* ObjectOf(engine::Component* c) { return c->gameObject(); }

// Fills the field and gives the value's object the id.
template <class Field, class Value>
Value* WireField(Field& field, Value* value, const std::string& id) {
    field = value;
    Wire(ObjectOf(value), id);
    return value;
}

}  // namespace scenes

#define WIRE_FIELD(owner, field, value) ::scenes::WireField((owner)->field, (value), ::scenes::MemberId(owner, #field))
#define WIRE_ELEMENT(owner, field, index, value)                                                      \
    ::scenes::WireField((owner)->field[index], (value),                                               \
                        ::scenes::MemberId(owner, #field) + "[" + std::to_string(index) + "]")
#define WIRE_ID(owner, field, object) \
    ((void)sizeof((owner)->field), ::scenes::Wire((object), ::scenes::MemberId(owner, #field)))
#define BIND_OPERATION(button, owner, operation) \
    ::scenes::Bind((button), ::scenes::MemberId(owner, #operation), [o = (owner)] { o->operation(); })
#define BIND_OPERATION_ARG(button, owner, operation, arg)                                           \
    ::scenes::Bind((button), ::scenes::WithArgument(::scenes::MemberId(owner, #operation), (arg)), \
                   [o = (owner), a = (arg)] { o->operation(a); })
