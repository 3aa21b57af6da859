/*
 * Owns a temporary directory and the engine that works in it, and steps that engine on virtual
 * time. Frames, Until and RunFor all go through Step, so the hooks see every frame they drive;
 * each needs a started engine.
 */
#include "support/HeadlessEngine.h"

#include <unistd.h>

#include <system_error>
#include <thread>

#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/ProcessState.h"

namespace support {

// The process id keeps parallel runs of one name apart, as in "casino-lobby-4242".
HeadlessEngine::HeadlessEngine(const std::string& name, HeadlessOptions options)
    : root(std::filesystem::temp_directory_path() / ("casino-" + name + "-" + std::to_string(::getpid()))) {
    ResetProcessState();
    if (options.quiet) engine::Log::SetStdout(false);
    // What a killed earlier run of the same name left goes first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(DataDir());
}

HeadlessEngine::~HeadlessEngine() {
    HeadlessEngine::Close();
    ResetProcessState();
}

void HeadlessEngine::Close() {
    eng.reset();
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which matters because the destructor
    // comes through here.
    std::filesystem::remove_all(root, ignored);
}

engine::Engine& HeadlessEngine::StartEngine() { return StartEngine(platform::MakeHeadlessPlatform()); }

engine::Engine& HeadlessEngine::StartEngine(engine::Platform platform) {
    // Without this the new engine would be built while the old one still had the directory.
    eng.reset();
    eng = std::make_unique<engine::Engine>(std::move(platform), DataDir().string());
    return *eng;
}

void HeadlessEngine::Step(double dt) {
    if (beforeFrame) beforeFrame();
    eng->Frame(dt);
    if (afterFrame) afterFrame();
}

void HeadlessEngine::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

bool HeadlessEngine::Until(const std::function<bool()>& done, double clockSeconds) {
    // The default 20 s makes 1200 frames; adding 0.5 rounds to the nearest.
    const auto frames = static_cast<long>(clockSeconds / kFrame + 0.5);
    for (long i = 0; i < frames; ++i) {
        if (done()) return true;
        if (pace.count() > 0) std::this_thread::sleep_for(pace);
        Step(kFrame);
    }
    // The last step may have met the condition.
    return done();
}

void HeadlessEngine::RunFor(double clockSeconds) {
    const double end = eng->clock().time + clockSeconds;
    // The spare second leaves the clock, not the frame count, to end the wait.
    Until([&] { return eng->clock().time >= end; }, clockSeconds + 1);
}

// Throws std::bad_cast when the engine runs on another platform's audio.
platform::HeadlessAudio& HeadlessEngine::Audio() const { return dynamic_cast<platform::HeadlessAudio&>(eng->audio()); }

int HeadlessEngine::Played(const std::string& clip) const {
    int n = 0;
    for (const auto& p : Audio().History()) n += p.clip == clip ? 1 : 0;
    return n;
}

}  // namespace support
