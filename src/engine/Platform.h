#pragma once
// What the engine needs from the device. Each interface has a full headless implementation
// (src/platform/headless) and a window one (src/platform/sdl); an Android backend would add a
// third without touching the features.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/WebViewPlatform.h"

namespace engine {

class AudioSource;
struct AudioClip;

enum class OrientationRule { PortraitOnly, LandscapeOnly, FreeRotation };
enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct OrientationSet {
    bool portrait = false, portraitUpsideDown = false, landscapeLeft = false, landscapeRight = false;
    Orientation current = Orientation::AutoRotation;
};
// The allowed automatic rotations and the current orientation of each rule.
OrientationSet OrientationOf(OrientationRule rule);

class IScreen {
public:
    virtual ~IScreen() = default;
    virtual void SetOrientationRule(OrientationRule rule) = 0;
    virtual OrientationRule Rule() const = 0;
    // The design canvas the screen objects are laid out on (1280 x 720 landscape, 720 x 1280 portrait).
    virtual Vec2 Size() const = 0;
    // Screen pixels per canvas unit (the display scale): pictures are kept at the pixel size
    // they are drawn at.
    virtual float PixelsPerUnit() const { return 1; }
    virtual void SetTargetFrameRate(int fps) = 0;
    virtual int TargetFrameRate() const = 0;
    // false keeps the screen awake while the app runs.
    virtual void SetScreenSleep(bool allowed) = 0;
    virtual bool ScreenSleep() const = 0;
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Play(const AudioSource& source, const AudioClip& clip, bool loop) = 0;
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void Resume(const AudioSource& source) = 0;
    // Mute or volume changed.
    virtual void Changed(const AudioSource& source) = 0;
};

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    // Opens the address outside the app; false when the system refused.
    virtual bool Open(const std::string& url) = 0;
};

// Measures text for labels that size themselves (the marquee's preferred width).
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    virtual float Width(const std::string& text, int fontSize) const = 0;
};

struct Platform {
    std::unique_ptr<IScreen> screen;
    std::unique_ptr<IAudioOutput> audio;
    std::unique_ptr<IClipboard> clipboard;
    std::unique_ptr<ILinkOpener> links;
    std::unique_ptr<ITextMeasure> text;
    std::unique_ptr<IWebViews> webViews;
};

}  // namespace engine
