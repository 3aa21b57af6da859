/*
 * Stands in for screen, sound and text measuring with fixed rules and recordings, so results do
 * not depend on a device. MakeHeadlessPlatform creates the parts and hands their ownership to the
 * caller.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/Assets.h"
#include "platform/headless/HeadlessWebViews.h"

namespace platform {

// Follows the orientation rule at once; every rule except PortraitOnly gives landscape.
engine::Vec2 HeadlessScreen::Size() const {
    if (rule == engine::OrientationRule::PortraitOnly) return {720, 1280};
    return {1280, 720};
}

// Keeps the clip's name only; the source and the flag are ignored.
void HeadlessAudio::Play(const engine::AudioSource&, const engine::AudioClip& clip, bool) {
    history.push_back({clip.name, false});
}

void HeadlessAudio::PlayOneShot(const engine::AudioSource&, const engine::AudioClip& clip, float) {
    history.push_back({clip.name, true});
}

float HeadlessTextMeasure::Width(const std::string& text, int fontSize) const {
    std::size_t chars = 0;
    // UTF-8 continuation bytes are skipped, so a two-byte letter counts once: three characters at
    // size 20 give 3 * 20 * 0.5 = 30.
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++chars;
    return static_cast<float>(chars) * static_cast<float>(fontSize) * 0.5f;
}

engine::Platform MakeHeadlessPlatform() {
    engine::Platform p;
    p.screen = std::make_unique<HeadlessScreen>();
    p.audio = std::make_unique<HeadlessAudio>();
    p.clipboard = std::make_unique<HeadlessClipboard>();
    p.links = std::make_unique<HeadlessLinks>();
    p.text = std::make_unique<HeadlessTextMeasure>();
    p.webViews = std::make_unique<HeadlessWebViews>();
    return p;
}

}  // namespace platform
