#pragma once
// The headless app: the engine of EngineTest with the client's scenes registered, the app's
// settings as an engine service, the local services on free loopback ports when asked, and
// references resolved as the automation resolves them ("Class.field", names, "#N", "/Name").
#include <memory>
#include <string>

#include "app/shell/AppConfig.h"
#include "engine/Log.h"
#include "services/CasinoServices.h"
#include "support/EngineTest.h"

namespace support {

class AppTest : public EngineTest {
protected:
    AppTest() : EngineTest(false) {}
    void TearDown() override;

    // The local backend and game server with dev controls, their data under this test's
    // directory; frames are paced from now on so that their answers arrive.
    void StartServices();
    // An engine with the scenes registered and the app's settings (the game server of the
    // local services when they run); the backend's base URL goes to GlobalValueManager.
    engine::Engine& StartClient(const std::string& backendUrl = "");
    // StartClient, then the lobby.
    engine::Engine& StartApp(const std::string& backendUrl = "");
    AppConfig& Config() { return eng->Get<AppConfig>(); }

    engine::GameObject* Ref(const std::string& ref) const;
    bool Shown(const std::string& ref) const;
    // The text of the object's label, "<none>" when it has none.
    std::string TextOf(const std::string& ref) const;
    // A finger on the centre of the object's drawn rectangle, through the same hit testing
    // as a real touch (the script runner's): pointer down and up, delivered with the next
    // frame. Fails, touching nothing, when the object is missing, hidden, off screen or
    // covered by another touch target.
    ::testing::AssertionResult Tap(const std::string& ref);
    ::testing::AssertionResult Press(const std::string& ref);
    ::testing::AssertionResult Release(const std::string& ref);
    // Shown and not covered: a finger can tap it.
    bool Reachable(const std::string& ref) const;
    // What a finger at the object's centre would touch instead of it: "" when the object
    // itself, "<not shown>" or "<out of reach>" when nothing covers it but it cannot be reached.
    std::string CoveredBy(const std::string& ref) const;

    std::unique_ptr<services::CasinoServices> svc;
    engine::LogCapture log;

private:
    // Where the finger lands, or why it cannot.
    ::testing::AssertionResult Reach(const std::string& ref, engine::Vec2& at) const;
};

}  // namespace support
