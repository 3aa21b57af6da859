#pragma once
// The headless core that the test fixtures and the benchmarks share: a temporary directory of
// its own, an engine on the headless platform (or on a window's platform when one is given),
// and the one frame driver. Frames are 1/60 s of virtual clock time; with `pace` set, each
// also waits that much wall time, so that loopback answers and worker results arrive between
// frames. Process state is cleared when the core starts and when it ends, so a program
// without the test listener (a benchmark) starts and ends clean too.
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

struct HeadlessOptions {
    // The log stays off standard output (benchmarks); its sinks still see every line.
    bool quiet = false;
};

class HeadlessEngine {
public:
    static constexpr double kFrame = 1.0 / 60;

    // The directory is named after `name` and this process; nothing runs until StartEngine.
    explicit HeadlessEngine(const std::string& name, HeadlessOptions options = {});
    virtual ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // A fresh engine on the data directory (an earlier one is destroyed first, as a second
    // start of the app would); on the headless platform unless another is given.
    engine::Engine& StartEngine();
    engine::Engine& StartEngine(engine::Platform platform);
    std::filesystem::path DataDir() const { return root / "data"; }
    // Ends what runs, then removes the directory; the destructor does it too.
    virtual void Close();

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

    std::filesystem::path root;  // removed at the end
    std::unique_ptr<engine::Engine> eng;
    std::chrono::microseconds pace{0};
    // Called around each frame the driver steps, when set: how a benchmark counts what its
    // frames did, or times them.
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;

private:
    void Step(double dt);
};

}  // namespace support
