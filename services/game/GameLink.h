#pragma once
// One open game connection, as the hub sees it: whose it is, and how to reach it from any
// thread.
#include <string>

namespace services {

class GameLink {
public:
    virtual ~GameLink() = default;
    virtual const std::string& UserId() const = 0;
    // Queues one text message; safe from any thread.
    virtual void Send(std::string text) = 0;
    // Starts a normal close; safe from any thread.
    virtual void Close() = 0;
};

}  // namespace services
