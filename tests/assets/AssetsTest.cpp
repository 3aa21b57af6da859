// Checks the generated art and sounds against their manifest: what the client reads to size
// pictures and time clips must match the files it would load.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Built from the binary directory set at compile time, so the tests do not depend on where they
// are started.
const std::string kAssets = CASINO_BIN_DIR "/../assets";

// A missing file gives a null value and a malformed one a discarded value, as exceptions are
// turned off. Neither is an object, so the callers' first assertion stops the test with a message.
nlohmann::json Manifest() {
    std::ifstream in(kAssets + "/manifest.json");
    if (!in) return {};
    return nlohmann::json::parse(in, nullptr, false);
}

// The pixels are packed as w * h * 4 bytes without row padding, so the alpha values sit at 3, 7,
// 11 and so on.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

// Decoded as RGBA; an empty picture when the file is missing or unreadable.
Picture Load(const std::string& name) {
    // The custom deleter frees the surface on each way out, including the early return.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load((kAssets + "/sprites/" + name + ".png").c_str()),
                                                                  SDL_FreeSurface);
    if (!raw) return {};
    // This format fixes the order in memory as R, G, B, A on any machine, which the alpha scan
    // depends on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                                                SDL_FreeSurface);
    Picture p{s->w, s->h, {}};
    auto* bytes = static_cast<const uint8_t*>(s->pixels);
    // Copied row by row because the surface's pitch may be larger than w * 4.
    for (int y = 0; y < s->h; ++y) p.rgba.insert(p.rgba.end(), bytes + y * s->pitch, bytes + y * s->pitch + s->w * 4);
    return p;
}

// Reads a little-endian number from its highest byte down: 44 AC 00 00 in hex becomes 0xAC44, or
// 44100. The caller must make sure that the bytes lie inside the buffer.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

struct Wav {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    size_t dataBytes = 0;
    int peak = 0;
};

// Walks the RIFF chunks rather than assuming a 44-byte header.
Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") return w;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        size_t size = Le(b, at + 4, 4);
        // A chunk that claims more bytes than the file holds ends the walk, so a cut-off data
        // chunk never sets ok.
        if (at + 8 + size > b.size()) return w;
        if (id == "fmt " && size >= 16) {
            // The chunk's body starts 8 bytes after its id, so the sample size at body offset 14
            // is read at 22.
            w.format = int(Le(b, at + 8, 2));
            w.channels = int(Le(b, at + 10, 2));
            w.rate = int(Le(b, at + 12, 4));
            w.bits = int(Le(b, at + 22, 2));
        } else if (id == "data") {
            w.dataBytes = size;
            // The cast restores the sign, and widening to int before abs lets -32768 become 32768
            // without overflow.
            for (size_t i = at + 8; i + 1 < at + 8 + size; i += 2) w.peak = std::max(w.peak, std::abs(int(int16_t(Le(b, i, 2)))));
            // Holds only if the format chunk came before the data.
            w.ok = w.format != 0;
        }
        // Chunks are padded to an even length: one with 5 bytes of data moves the walk on by 8 + 5
        // + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(Assets, SpritesMatchManifest) {
    nlohmann::json m = Manifest();
    ASSERT_TRUE(m.is_object() && m.contains("sprites")) << "no manifest under " << kAssets;
    ASSERT_FALSE(m["sprites"].empty());
    for (auto& [name, size] : m["sprites"].items()) {
        Picture p = Load(name);
        ASSERT_FALSE(p.rgba.empty()) << name << ": " << IMG_GetError();
        EXPECT_EQ(p.w, size.at("w").get<int>()) << name;
        EXPECT_EQ(p.h, size.at("h").get<int>()) << name;
        bool visible = false;
        // Looks at alpha only and stops at the first pixel that is not fully transparent.
        for (size_t i = 3; i < p.rgba.size() && !visible; i += 4) visible = p.rgba[i] > 0;
        EXPECT_TRUE(visible) << name << " is fully transparent";
    }
}

TEST(Assets, SoundHeadersMatchManifest) {
    nlohmann::json m = Manifest();
    ASSERT_TRUE(m.is_object() && m.contains("sounds")) << "no manifest under " << kAssets;
    ASSERT_FALSE(m["sounds"].empty());
    for (auto& [name, seconds] : m["sounds"].items()) {
        Wav w = ReadWav(kAssets + "/sounds/" + name + ".wav");
        ASSERT_TRUE(w.ok) << name;
        EXPECT_EQ(w.format, 1) << name;
        EXPECT_EQ(w.bits, 16) << name;
        EXPECT_EQ(w.rate, 44100) << name;
        EXPECT_TRUE(w.channels == 1 || w.channels == 2) << name;
        // Two bytes per sample: 88200 bytes of mono at 44100 Hz make one second. The tolerance
        // below is shorter than a single sample, so the length must agree to the sample.
        double length = double(w.dataBytes) / (w.rate * w.channels * 2);
        EXPECT_NEAR(length, seconds.get<double>(), 1e-6) << name;
        EXPECT_GT(w.peak, 3000) << name << " is (nearly) silent";
    }
}

TEST(Assets, SymbolsHaveReelWidthsAndDiffer) {
    // Indexed by symbol number, so the order must follow the file names symbol_00 to symbol_12.
    const int widths[] = {150, 150, 125, 150, 150, 150, 250, 250, 250, 250, 315, 300, 250};
    std::vector<Picture> symbols;
    for (int i = 0; i < 13; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "symbol_%02d", i);
        symbols.push_back(Load(name));
        ASSERT_FALSE(symbols.back().rgba.empty()) << name;
        EXPECT_EQ(symbols.back().w, widths[i]) << name;
        EXPECT_EQ(symbols.back().h, 150) << name;
    }
    for (size_t a = 0; a < symbols.size(); ++a)
        for (size_t b = a + 1; b < symbols.size(); ++b) {
            if (symbols[a].w != symbols[b].w) continue;  // different sizes cannot be the same picture
            size_t differing = 0;
            for (size_t i = 0; i < symbols[a].rgba.size(); i += 4)
                for (int k = 0; k < 4; ++k)
                    if (std::abs(symbols[a].rgba[i + k] - symbols[b].rgba[i + k]) > 16) {
                        ++differing;
                        break;
                    }
            // Clearly distinct pictures, not a recolour of a few pixels.
            EXPECT_GT(differing, symbols[a].rgba.size() / 4 / 20) << "symbols " << a << " and " << b;
        }
}

}  // namespace
