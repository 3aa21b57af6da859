/*
 * Turns a dev control's HTTP request into an action on the hub and a JSON reply. Handle checks the
 * method and parses the body, then Route picks the control by its exact path and checks the fields
 * it needs. Some controls change state that the hub keeps for later frames and spins; the others
 * act at once on the connections open at that moment.
 */
#include "services/game/GameDevRoutes.h"

#include <nlohmann/json.hpp>

#include "services/common/ServiceLog.h"
#include "services/game/GameHub.h"
#include "services/game/SpinMessages.h"

namespace services {
namespace {

using json = nlohmann::json;

DevReply Ok(int reached) { return {200, json{{"ok", true}, {"connections", reached}}.dump()}; }
DevReply Bad(int status, const std::string& error) { return {status, json{{"error", error}}.dump()}; }

// Links() hands over shared pointers, so a connection stays alive while `each` runs on it.
template <class Each>
int ForEachLink(GameHub& hub, Each each) {
    int reached = 0;
    for (const auto& link : hub.Links()) {
        each(*link);
        ++reached;
    }
    return reached;
}

DevReply NextOutcome(GameHub& hub, const json& body) {
    std::string error;
    std::optional<ForcedOutcome> forced = ForcedOutcomes::Parse(body, error, hub.Game());
    if (!forced) {
        return Bad(400, error);
    }
    std::string userId;
    if (auto it = body.find("userId"); it != body.end()) {
        // Checked before Set, so a userId of the wrong type forces nothing.
        if (!it->is_string()) return Bad(400, "\"userId\" must be a string");
        userId = it->get<std::string>();
    }
    hub.Forced().Set(userId, std::move(*forced));
    return Ok(0);
}

// nullopt covers a body that is no object, a missing key and a value that is no string.
std::optional<std::string> StringField(const json& body, const char* key) {
    auto it = body.find(key);
    if (!body.is_object() || it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

DevReply Route(GameHub& hub, const std::string& path, const json& body) {
    if (path == "/dev/next-outcome") {
        return NextOutcome(hub, body);
    }
    if (path == "/dev/silent") {
        auto on = body.is_object() ? body.find("on") : body.end();
        if (!body.is_object() || on == body.end() || !on->is_boolean()) return Bad(400, "\"on\" must be true or false");
        hub.SetSilent(on->get<bool>());
        return Ok(0);
    }
    if (path == "/dev/close") {
        return Ok(ForEachLink(hub, [](GameLink& link) { link.Close(); }));
    }
    if (path == "/dev/malformed") {
        std::optional<std::string> text = StringField(body, "text");
        if (!text) return Bad(400, "\"text\" must be a string");
        return Ok(ForEachLink(hub, [&](GameLink& link) { link.Send(*text); }));
    }
    if (path == "/dev/error") {
        std::optional<std::string> message = StringField(body, "message");
        if (!message) return Bad(400, "\"message\" must be a string");
        std::string report = SpinMessages::Error(*message);
        return Ok(ForEachLink(hub, [&](GameLink& link) { link.Send(report); }));
    }
    if (path == "/dev/balance-update") {
        // A connection whose balance cannot be read is sent nothing, yet still counts as reached.
        return Ok(ForEachLink(hub, [&](GameLink& link) {
            if (std::optional<std::string> update = hub.BalanceUpdateNow(link.UserId())) link.Send(*update);
        }));
    }
    return Bad(404, "no such control");
}

}  // namespace

// Searching back from position 0 can match only at the start: "/dev/close" passes, "/x/dev/close"
// and "/dev" do not.
bool GameDevRoutes::Handles(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

DevReply GameDevRoutes::Handle(GameHub& hub, const std::string& method, const std::string& path,
                               const std::string& body) {
    if (method != "POST") {
        return Bad(405, "dev controls take POST");
    }
    // An empty body counts as {}. The final false makes bad JSON come back as a discarded value
    // instead of an exception.
    json parsed = body.empty() ? json::object() : json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        return Bad(400, "body is not JSON");
    }
    SLog::Info("game: dev control " + SLog::Outside(path));
    return Route(hub, path, parsed);
}

}  // namespace services
