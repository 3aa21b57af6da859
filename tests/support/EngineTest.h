#pragma once
// The base of every headless test: its own temporary data directory, an engine on the
// headless platform, and one frame driver. Frames are 1/60 s of virtual clock time; tests
// with a network set `pace` so that loopback answers arrive between frames.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"

namespace platform {
class HeadlessAudio;
}

namespace support {

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    // With startsEngine the engine exists from SetUp on; otherwise the test starts it.
    explicit EngineTest(bool startsEngine = true) : startsEngine(startsEngine) {}

    void SetUp() override;
    void TearDown() override;

    // A fresh engine on the data directory (an earlier one is destroyed first, as a second
    // start of the app would).
    engine::Engine& StartEngine();
    std::filesystem::path DataDir() const { return root / "data"; }

    void Frames(int n, double dt = kFrame);
    // Steps frames until the condition holds or this much clock time has passed; true when
    // it holds.
    bool Until(const std::function<bool()>& done, double clockSeconds = 20);
    // While the returned scope lives, frames are not paced: for stretches that wait on no
    // answer (free games already received), so they need not take wall time.
    struct PaceScope {
        std::chrono::microseconds& pace;
        std::chrono::microseconds saved;
        ~PaceScope() { pace = saved; }
    };
    [[nodiscard]] PaceScope Unpaced() { return {pace, std::exchange(pace, std::chrono::microseconds(0))}; }
    // Frames for this much more clock time.
    void RunFor(double clockSeconds);

    // The headless platform's audio output and how often a clip was played on it.
    platform::HeadlessAudio& Audio() const;
    int Played(const std::string& clip) const;

    std::filesystem::path root;  // this test's own directory, removed at its end
    std::unique_ptr<engine::Engine> eng;
    std::chrono::microseconds pace{0};

private:
    bool startsEngine;
};

}  // namespace support
