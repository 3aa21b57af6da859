#pragma once
// The headless platform: no window, no sound. Everything the features set is kept so that
// tests and automation can read it back.
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace platform {

class HeadlessScreen : public engine::IScreen {
public:
    void SetOrientationRule(engine::OrientationRule r) override { rule = r; }
    engine::OrientationRule Rule() const override { return rule; }
    engine::Vec2 Size() const override;
    float PixelsPerUnit() const override { return pixelsPerUnit; }
    void SetTargetFrameRate(int fps) override { frameRate = fps; }
    int TargetFrameRate() const override { return frameRate; }
    void SetScreenSleep(bool allowed) override { sleep = allowed; }
    bool ScreenSleep() const override { return sleep; }

    // A device's display scale, for tests; 1 pixel a canvas unit unless set.
    float pixelsPerUnit = 1;

private:
    engine::OrientationRule rule = engine::OrientationRule::LandscapeOnly;
    int frameRate = 60;
    bool sleep = true;
};

// Records what was played; the engine's audio sources keep their own playing state.
class HeadlessAudio : public engine::IAudioOutput {
public:
    struct Played {
        std::string clip;
        bool oneShot;
    };
    void Play(const engine::AudioSource&, const engine::AudioClip& clip, bool) override;
    void PlayOneShot(const engine::AudioSource&, const engine::AudioClip& clip, float) override;
    void Stop(const engine::AudioSource&) override {}
    void Pause(const engine::AudioSource&) override {}
    void Resume(const engine::AudioSource&) override {}
    void Changed(const engine::AudioSource&) override {}
    const std::vector<Played>& History() const { return history; }
    void ClearHistory() { history.clear(); }

private:
    std::vector<Played> history;
};

class HeadlessClipboard : public engine::IClipboard {
public:
    void SetText(const std::string& t) override { text = t; }
    std::string GetText() const override { return text; }

private:
    std::string text;
};

class HeadlessLinks : public engine::ILinkOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return opened; }

private:
    std::vector<std::string> opened;
};

// A fixed-advance estimate: half the font size per character.
class HeadlessTextMeasure : public engine::ITextMeasure {
public:
    float Width(const std::string& text, int fontSize) const override;
};

engine::Platform MakeHeadlessPlatform();

}  // namespace platform
