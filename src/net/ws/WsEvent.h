#pragma once
// What the connection reports to the main thread.
#include <string>

namespace net {

struct WsEvent {
    enum class Kind { Opened, Message, Error, Closed };
    Kind kind;
    std::string text;  // message text, error reason or close reason
    int closeCode = 0;
};

}  // namespace net
