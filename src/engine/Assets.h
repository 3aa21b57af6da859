#pragma once
// Art and sound names and the clip lengths of the generated assets (manifest.json), so that
// the headless platform knows how long a clip plays without decoding audio.
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

class Assets {
public:
    // Reads DIR/manifest.json; a missing manifest is logged once and leaves every length 0.
    void Load(const std::string& dir);
    const std::string& Root() const { return root; }
    // The clip of that name (created on first use; one object per name).
    AudioClip* Clip(const std::string& name);
    bool HasSprite(const std::string& name) const { return sprites.count(name) > 0; }
    Vec2 SpriteSize(const std::string& name) const;
    std::string SpritePath(const std::string& name) const { return root + "/sprites/" + name + ".png"; }
    std::string SoundPath(const std::string& name) const { return root + "/sounds/" + name + ".wav"; }

private:
    std::string root;
    std::map<std::string, float> lengths;
    std::map<std::string, Vec2> sprites;
    std::map<std::string, std::unique_ptr<AudioClip>> clips;
};

}  // namespace engine
