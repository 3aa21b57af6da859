/*
 * Keeps clip lengths and sprite sizes by name, filled from the manifest, and hands out one shared
 * clip object per name. Load and Clip may come in either order: Clip takes a length already known,
 * and Load fills in clips made earlier.
 */
#include "engine/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

void Assets::Load(const std::string& dir) {
    root = dir;
    std::ifstream in(dir + "/manifest.json");
    if (!in) {
        Log::Error("Asset manifest missing: " + dir + "/manifest.json");
        return;
    }
    // With exceptions off, bad JSON gives a discarded value instead of a throw.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Asset manifest unreadable: " + dir + "/manifest.json");
        return;
    }
    if (auto it = doc.find("sounds"); it != doc.end() && it->is_object())
        for (auto& [name, seconds] : it->items())
            if (seconds.is_number()) lengths[name] = seconds.get<float>();
    // A missing "w" or "h" counts as 0.
    if (auto it = doc.find("sprites"); it != doc.end() && it->is_object())
        for (auto& [name, size] : it->items())
            if (size.is_object()) sprites[name] = {size.value("w", 0.0f), size.value("h", 0.0f)};
    // Changed in place, so pointers already handed out see the new length.
    for (auto& [name, clip] : clips)
        if (auto l = lengths.find(name); l != lengths.end()) clip->length = l->second;
}

AudioClip* Assets::Clip(const std::string& name) {
    // The map makes an empty slot for a new name; a name without a known length still gets a clip,
    // of length 0.
    auto& slot = clips[name];
    if (!slot) {
        slot = std::make_unique<AudioClip>();
        slot->name = name;
        if (auto l = lengths.find(name); l != lengths.end()) slot->length = l->second;
    }
    return slot.get();
}

Vec2 Assets::SpriteSize(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? Vec2{} : it->second;
}

}  // namespace engine
