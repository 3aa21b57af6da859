#include "support/EngineTest.h"

#include <unistd.h>

#include <thread>

#include "platform/headless/HeadlessPlatform.h"

namespace support {

void EngineTest::SetUp() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    root = std::filesystem::temp_directory_path() / ("casino-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(DataDir());
    if (startsEngine) StartEngine();
}

void EngineTest::TearDown() {
    eng.reset();
    std::filesystem::remove_all(root);
}

engine::Engine& EngineTest::StartEngine() {
    eng.reset();
    eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), DataDir().string());
    return *eng;
}

void EngineTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) eng->Frame(dt);
}

bool EngineTest::Until(const std::function<bool()>& done, double clockSeconds) {
    const auto frames = static_cast<long>(clockSeconds / kFrame + 0.5);
    for (long i = 0; i < frames; ++i) {
        if (done()) return true;
        if (pace.count() > 0) std::this_thread::sleep_for(pace);
        eng->Frame(kFrame);
    }
    return done();
}

void EngineTest::RunFor(double clockSeconds) {
    const double end = eng->clock().time + clockSeconds;
    Until([&] { return eng->clock().time >= end; }, clockSeconds + 1);
}

platform::HeadlessAudio& EngineTest::Audio() const { return dynamic_cast<platform::HeadlessAudio&>(eng->audio()); }

int EngineTest::Played(const std::string& clip) const {
    int n = 0;
    for (const auto& p : Audio().History()) n += p.clip == clip ? 1 : 0;
    return n;
}

}  // namespace support
