#pragma once
// The headless app: the core's engine with the client's scenes registered, the app's settings
// as an engine service, the local services on free loopback ports when asked, references
// resolved as the automation resolves them ("Class.field", names, "#N", "/Name"), and a finger
// that touches through the same hit testing as a real touch (the script runner's). Its start
// and end also clear the app's single instances, the token in memory and the shared values.
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/AppConfig.h"
#include "services/CasinoServices.h"
#include "support/HeadlessEngine.h"

namespace support {

// How the local services run: dev controls on, a launch secret of their own per data
// directory as the embedded services keep one.
struct LocalServices {
    bool devControls = true;
    bool secretPerDataDir = false;
    const rules::GameData* game = nullptr;  // the slot the game server plays; Torvan when none
};
// The local backend and game server on free loopback ports, quiet, their data under dataDir;
// null when they cannot start.
std::unique_ptr<services::CasinoServices> StartLocalServices(const std::filesystem::path& dataDir,
                                                             LocalServices how = {});

class HeadlessApp : public HeadlessEngine {
public:
    explicit HeadlessApp(const std::string& name, HeadlessOptions options = {});
    ~HeadlessApp() override;

    // The local services, their data under this directory; frames are paced from now on so
    // that their answers arrive. False when they could not start.
    bool StartServices(LocalServices how = {});
    // An engine with the scenes registered and the app's settings (the game server of the
    // local services when they run); the backend's base URL goes to GlobalValueManager.
    engine::Engine& StartClient(const std::string& backendUrl = "");
    // The same on another platform (a window's).
    engine::Engine& StartClient(const std::string& backendUrl, engine::Platform platform);
    // StartClient, then the lobby.
    engine::Engine& StartApp(const std::string& backendUrl = "");
    AppConfig& Config() { return eng->Get<AppConfig>(); }
    // The engine, then the services, then the directory.
    void Close() override;

    engine::GameObject* Ref(const std::string& ref) const;
    bool Shown(const std::string& ref) const;
    // The text of the object's label, "<none>" when it has none.
    std::string TextOf(const std::string& ref) const;
    // Shown and not covered: a finger can tap it.
    bool Reachable(const std::string& ref) const;
    // What a finger at the object's centre would touch instead of it: "" when the object
    // itself, "<not shown>" or "<out of reach>" when nothing covers it but it cannot be reached.
    std::string CoveredBy(const std::string& ref) const;

    // A finger on the centre of the object's drawn rectangle, delivered with the next frame;
    // it touches nothing when the object is missing, hidden, off screen or covered by another
    // touch target, and then says why.
    struct Touch {
        std::string why;  // empty when the finger reached the object
        explicit operator bool() const { return why.empty(); }
    };
    Touch Tap(const std::string& ref);  // down and up
    Touch Press(const std::string& ref);
    Touch Release(const std::string& ref);

    std::unique_ptr<services::CasinoServices> svc;

private:
    // Where the finger lands, or why it cannot.
    Touch Reach(const std::string& ref, engine::Vec2& at) const;
};

}  // namespace support
