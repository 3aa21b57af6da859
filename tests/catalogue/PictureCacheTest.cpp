/*
 * Drives PictureCache inside a running engine against canned HTTP replies and checks three places:
 * the picture on the tile, the stored PNG in the data directory and the imageCache.json index. A
 * test serves a reply, creates an owner, whose Awake loads the index, and then runs LoadImage as a
 * routine of that owner. StartEngine stands for a new start of the program: the data directory
 * stays, so what is found afterwards came from disk. Owners hold separate index copies but share
 * that directory, and request counts run on over the starts of a test.
 */
#include <filesystem>
#include <fstream>

#include "CatalogueFixture.h"
#include "app/lobby/ImageCacheFiles.h"
#include "app/lobby/PictureCache.h"
#include "app/lobby/PictureDecoder.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/PictureFiles.h"

namespace {

namespace fs = std::filesystem;

// An owner of its own index copy, as the provider list and each game list are.
struct CacheOwner : engine::ComponentOf<CacheOwner> {
    explicit CacheOwner(bool logHits = true) : cache(logHits) {}
    // cacheFilePath and urlCache start empty and nothing else here assigns them, while Load hands
    // both to LoadImage. The index must therefore be loaded on waking, before the first picture is
    // asked for.
    void Awake() override { cache.LoadCacheData(*this, cacheFilePath, urlCache); }
    PictureCache cache;
    std::string cacheFilePath;
    PictureCache::UrlCache urlCache;
};

class PictureCacheTest : public CatalogueTest {
protected:
    // Each call gives a new object with its own index copy, so two owners in one test can disagree
    // about a key. Tests call it again after StartEngine to have the index read anew from disk.
    CacheOwner* Owner(bool logHits = true) {
        engine::GameObject* o = eng->CreateObject("Owner");
        return o->AddComponent<CacheOwner>(logHits);
    }
    // Large enough for every picture served here to be kept at its own size.
    engine::Image* Tile(engine::Vec2 size = {256, 256}) {
        engine::GameObject* o = eng->CreateObject("Tile");
        o->rect.size = size;
        auto* image = o->AddComponent<engine::Image>();
        // Set by hand so that a failed load can be told from a wrong one: the sprite must still
        // have this name when no picture arrives.
        image->sprite = "tile_placeholder";
        return image;
    }
    // Runs one load to its end, so the caller can check tile, file and index at once. Tests that
    // must step in while a download is open start the routine themselves and call Settle later.
    void Load(CacheOwner* owner, const std::string& url, engine::Image* image, const std::string& key) {
        owner->StartRoutine(owner->cache.LoadImage(*owner, owner->cacheFilePath, owner->urlCache, url, image, key));
        Settle();
    }
    // The name depends on the key alone, never on the address. A key published under a new address
    // thus replaces its old file, and two lists using one key meet in the same file.
    fs::path FileOf(const std::string& key) const { return DataDir() / ImageCacheFiles::PictureFileName(key); }
    // The stored file of the key, which must be a PNG whatever the format it was published in.
    std::shared_ptr<engine::Picture> StoredPng(const std::string& key) const {
        // A missing file reads as empty bytes, so the format check names the key before Decode
        // throws on them.
        std::string bytes = ImageCacheFiles::ReadFile(FileOf(key).string()).value_or("");
        EXPECT_EQ(PictureDecoder::FormatOf(bytes), PictureDecoder::Format::Png) << key;
        return PictureDecoder::Decode(bytes);
    }
    // A missing index reads as empty text, so a search for a key fails in the same way whether the
    // index was never written or merely lacks the entry.
    std::string IndexText() const { return ImageCacheFiles::ReadFile((DataDir() / "imageCache.json").string()).value_or(""); }
    // For plain successful PNG replies only; tests that need another status, type or timing call
    // backend.Set themselves.
    void Serve(const std::string& path, const std::string& bytes) { backend.Set(path, {200, bytes, "image/png"}); }
};

TEST_F(PictureCacheTest, PictureFileNamesAreTheUpperCaseMd5OfTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"JILI", "9757266AACE997A437246FBD0F280E03"},
        {"live22-golden-dragon", "33F856800EA9854397498E13A7B53BB4"},
        {"ပုံ", "5426710EEE164367BD001044805AD194"},  // UTF-8 bytes of the key
    };
    // Files are found again only by this name, so a change of hash, letter case or key encoding
    // would orphan every picture already stored. The Burmese key pins the hashing of raw UTF-8
    // bytes.
    for (auto [key, hex] : cases) EXPECT_EQ(ImageCacheFiles::PictureFileName(key), std::string(hex) + ".png") << key;
}

TEST_F(PictureCacheTest, DownloadsOnceThenServesFromDiskOnLaterStarts) {
    Serve("/p/jili.png", PngOf(96, 96));
    auto* image = Tile();
    Load(Owner(), backend.Url("/p/jili.png"), image, "JILI");
    ASSERT_TRUE(image->picture);
    EXPECT_EQ(image->picture->width, 96);
    EXPECT_TRUE(Logged("Downloaded & cached new image for JILI"));
    EXPECT_EQ(StoredPng("JILI")->height, 96);
    // Compared as whole text, which also fixes the layout: two-space indents and no line break at
    // the end.
    EXPECT_EQ(IndexText(), "{\n  \"urlCache\": {\n    \"JILI\": \"" + backend.Url("/p/jili.png") + "\"\n  }\n}");
    // No temporary file may be left in the directory once the picture and the index are saved.
    for (auto& entry : fs::directory_iterator(DataDir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    for (bool providerOwner : {true, false}) {
        StartEngine();
        // Without this, the hit logged by the first pass could still be found in the second, where
        // the owner must log none.
        ClearLog();
        auto* again = Tile();
        Load(Owner(providerOwner), backend.Url("/p/jili.png"), again, "JILI");
        ASSERT_TRUE(again->picture);
        // Only the provider list logs its hits.
        EXPECT_EQ(Logged("Loaded cached image for JILI"), providerOwner);
    }
    // Three loads over three starts, one request: both later starts were served from disk.
    EXPECT_EQ(backend.CountTo("/p/jili.png"), 1);
}

// Each case spoils the stored state after a first download; the next start downloads again
// and leaves a sound file and index behind.
TEST_F(PictureCacheTest, DownloadsAgainWhenTheStoredPictureCannotServe) {
    struct Case {
        const char* name;
        // Runs between the two starts, when the first load has already saved its file and index.
        std::function<void(const fs::path& dir, const fs::path& file)> spoil;
        // The address asked for on the second start; it differs from the first only in the changed
        // address case.
        const char* secondPath;
        // Null where the test expects nothing particular in the log.
        const char* warning;
    };
    // Opening the stream truncates the file, so the text replaces the old content entirely.
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; };
    const Case cases[] = {
        {"changed address", [](auto&, auto&) {}, "/p/new.png", nullptr},
        {"deleted file", [](auto&, const fs::path& f) { fs::remove(f); }, "/p/old.png", nullptr},
        {"refused stored file", [&](auto&, const fs::path& f) { write(f, "not a png"); }, "/p/old.png",
         "was refused"},
        {"damaged index", [&](const fs::path& d, auto&) { write(d / "imageCache.json", "{\"urlCache\": {\"K"); },
         "/p/old.png", "is damaged"},
        {"index holding null", [&](const fs::path& d, auto&) { write(d / "imageCache.json", "null"); }, "/p/old.png",
         "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with an empty directory, or the file and index of the case before would
        // answer its first load.
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        StartEngine();
        Serve("/p/old.png", PngOf(64, 64, 10));
        Serve("/p/new.png", PngOf(128, 128, 250));
        // The backend is not reset between cases, so the check below works on the difference from
        // this count.
        int before = backend.CountTo(c.secondPath);
        Load(Owner(), backend.Url("/p/old.png"), Tile(), "Mahjong Ways");
        c.spoil(DataDir(), FileOf("Mahjong Ways"));
        StartEngine();
        ClearLog();
        auto* image = Tile();
        Load(Owner(), backend.Url(c.secondPath), image, "Mahjong Ways");
        ASSERT_TRUE(image->picture);
        // With /p/old.png both starts download from the same address, which adds 2. /p/new.png is
        // asked for only on the second start, which adds 1.
        EXPECT_EQ(backend.CountTo(c.secondPath), before + (std::string(c.secondPath) == "/p/old.png" ? 2 : 1));
        if (c.warning) {
            EXPECT_TRUE(Logged(c.warning));
        }
        auto stored = StoredPng("Mahjong Ways");
        // The renewed file must hold the new picture: in the changed address case 128 wide, not
        // the 64 of the first download.
        EXPECT_EQ(stored->width, image->picture->width);
        auto index = ImageCacheFiles::ReadIndex((DataDir() / "imageCache.json").string());
        ASSERT_TRUE(index);
        EXPECT_EQ(index->at("Mahjong Ways"), backend.Url(c.secondPath));
    }
}

TEST_F(PictureCacheTest, ProductAndGameWithOneKeyShareFileAndEntry) {
    Serve("/p/product.png", PngOf(96, 96));
    Serve("/p/game.png", PngOf(192, 192));
    // Both owners exist before the first download, so neither index copy knows the key. The games
    // owner therefore downloads too instead of taking the product's file.
    auto* providers = Owner(true);
    auto* games = Owner(false);
    Load(providers, backend.Url("/p/product.png"), Tile(), "JILI");
    Load(games, backend.Url("/p/game.png"), Tile(), "JILI");
    // The later download holds the file; its owner's copy is what the index now says.
    EXPECT_EQ(StoredPng("JILI")->width, 192);
    EXPECT_EQ(ImageCacheFiles::ReadIndex((DataDir() / "imageCache.json").string())->at("JILI"), backend.Url("/p/game.png"));
    // The provider list still believes its own copy: a reload of its tile finds the address
    // changed on disk only after the next start.
    StartEngine();
    auto* image = Tile();
    Load(Owner(true), backend.Url("/p/product.png"), image, "JILI");
    EXPECT_EQ(image->picture->width, 96);
    // One request before the restart and one after it, because the index on disk names the game's
    // address for this key and the stored file no longer counts for the product's.
    EXPECT_EQ(backend.CountTo("/p/product.png"), 2);
}

TEST_F(PictureCacheTest, UnusablePicturesLeaveThePlaceholderAndNoTrace) {
    std::string png = PngOf(40, 40);
    const std::pair<const char*, Canned> cases[] = {
        {"broken PNG", {200, png.substr(0, png.size() / 2), "image/png"}},
        {"huge picture", {200, PngOf(PictureDecoder::MaxSide + 1, 1), "image/png"}},
        {"non-picture bytes", {200, "<html><body>Not here</body></html>", "text/html"}},
        {"missing picture", {404, "", "text/plain"}},
    };
    int n = 0;
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // The path reads n before the key increments it, so both carry one number: /bad/0 goes
        // with bad-0. Separate keys keep the cases from finding each other's file or index entry.
        std::string path = "/bad/" + std::to_string(n), key = "bad-" + std::to_string(n++);
        backend.Set(path, reply);
        auto* image = Tile();
        Load(Owner(), backend.Url(path), image, key);
        EXPECT_FALSE(image->picture);
        EXPECT_EQ(image->sprite, "tile_placeholder");
        EXPECT_FALSE(fs::exists(FileOf(key)));
        EXPECT_EQ(IndexText().find(key), std::string::npos);
        // Bytes that arrive but are refused and a download that fails are worded differently, so
        // either warning will do.
        EXPECT_TRUE(Logged("[WARN] Image for " + key + " from ") || Logged("[WARN] Failed to download image for " + key));
    }
    // Comes from the huge picture, one pixel wider than MaxSide.
    EXPECT_TRUE(Logged("larger than 4096 x 4096"));
}

TEST_F(PictureCacheTest, EmptyOrNonHttpAddressesAreNeverFetched) {
    auto* image = Tile();
    Load(Owner(), "", image, "Empty");
    EXPECT_TRUE(Logged("[WARN] Empty image URL for Empty"));
    Load(Owner(), "file:///etc/hostname", image, "Local");
    EXPECT_TRUE(Logged("[WARN] Failed to download image for Local: "));
    EXPECT_FALSE(image->picture);
    // Checks the requests themselves: neither address may reach the backend, whatever was logged.
    EXPECT_TRUE(backend.Targets().empty());
}

TEST_F(PictureCacheTest, TileGoneBeforeTheAnswerStillRenewsFileAndIndex) {
    backend.Set("/p/slow.png", {200, PngOf(96, 96), "image/png", 300});
    auto* owner = Owner();
    auto* image = Tile();
    // Started without Settle, so that the tile can be destroyed while the answer is still
    // outstanding.
    owner->StartRoutine(owner->cache.LoadImage(*owner, owner->cacheFilePath, owner->urlCache,
                                               backend.Url("/p/slow.png"), image, "Slow"));
    eng->Destroy(image->gameObject());
    Settle();
    // The download belongs to the owner's routine, not to the tile: losing the tile costs only the
    // display, and a later start can use the file.
    EXPECT_TRUE(fs::exists(FileOf("Slow")));
    EXPECT_NE(IndexText().find("Slow"), std::string::npos);
}

TEST_F(PictureCacheTest, HiddenOwnerStopsItsRoutinesAndShowsNothing) {
    backend.Set("/p/slow.png", {200, PngOf(96, 96), "image/png", 300});
    auto* owner = Owner();
    auto* image = Tile();
    owner->StartRoutine(owner->cache.LoadImage(*owner, owner->cacheFilePath, owner->urlCache,
                                               backend.Url("/p/slow.png"), image, "Slow"));
    // Here the owner goes, not the tile. Its routines stop with it, so the load never reaches the
    // point where it sets the picture and logs the download.
    owner->gameObject()->SetActive(false);
    Settle();
    EXPECT_FALSE(image->picture);
    EXPECT_FALSE(Logged("Downloaded & cached new image for Slow"));
}

// Providers publish JPEG, GIF and WebP as well as PNG, and at any size: each is shown on the
// tile at what the tile can show, and stored as a PNG of that size under the usual name, so
// that a later start shows it from disk.
TEST_F(PictureCacheTest, EveryPublishedFormatIsShownAtTheTileSizeAndStoredAsPng) {
    struct Case {
        const char* key;
        std::string bytes;
        const char* type;
        int wantW, wantH;  // covering 196 x 190, the aspect ratio kept
    };
    // Covering takes the larger of the two ratios. For 1000 x 500 these are 196/1000 = 0.196 and
    // 190/500 = 0.38, so the result is 380 x 190; a square follows the wider side and becomes 196
    // x 196.
    const Case cases[] = {
        {"jpeg-big", support::JpegBytes(support::TwoHalves(2048, 2048)), "image/jpeg", 196, 196},
        {"png-big", support::PngBytes(support::TwoHalves(4096, 4096)), "image/png", 196, 196},
        {"gif", support::GifBytes(support::TwoHalves(300, 300)), "image/gif", 196, 196},
        {"webp-wide", support::WebpBytes(support::TwoHalves(1000, 500)), "image/webp", 380, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string path = std::string("/p/") + c.key;
        backend.Set(path, {200, c.bytes, c.type});
        auto* image = Tile({196, 190});
        image->fit = engine::ImageFit::Fill;
        Load(Owner(), backend.Url(path), image, c.key);
        ASSERT_TRUE(image->picture);
        EXPECT_EQ(image->picture->width, c.wantW);
        EXPECT_EQ(image->picture->height, c.wantH);
        // Ten pixels from the left at half height lies well inside the left half; the tolerance
        // allows for lossy formats and GIF's reduced colours.
        EXPECT_TRUE(support::Near(support::PixelAt(*image->picture, 10, image->picture->height / 2),
                                  support::patternLeft, 30));
        auto stored = StoredPng(c.key);
        EXPECT_EQ(stored->width, image->picture->width);
        EXPECT_EQ(stored->height, image->picture->height);
    }
    StartEngine();
    auto* image = Tile({196, 190});
    Load(Owner(), backend.Url("/p/jpeg-big"), image, "jpeg-big");
    ASSERT_TRUE(image->picture);
    // The picture published as JPEG is shown again from its stored PNG, without a second request.
    EXPECT_EQ(backend.CountTo("/p/jpeg-big"), 1);
}

// The picture is kept at the tile's drawn size times the display scale; a product logo is
// fitted whole inside its tile.
TEST_F(PictureCacheTest, PicturesAreKeptAtTheDrawnPixelSize) {
    backend.Set("/p/square.jpg", {200, support::JpegBytes(support::TwoHalves(1024, 1024)), "image/jpeg"});
    auto& screen = dynamic_cast<platform::HeadlessScreen&>(eng->screen());
    screen.pixelsPerUnit = 2;
    engine::GameObject* scaled = eng->CreateObject("Scaled");
    scaled->rect.SetUniformScale(0.5f);
    auto* logo = Tile({236, 120});
    // Scale, parent and fit must all be in place before Load, since the kept size follows from
    // them.
    logo->gameObject()->SetParent(scaled);
    logo->fit = engine::ImageFit::Fit;
    Load(Owner(), backend.Url("/p/square.jpg"), logo, "logo");
    ASSERT_TRUE(logo->picture);
    // 236 x 120 drawn at half scale on a screen of 2 pixels a unit: 236 x 120 pixels; the
    // square fits whole at 120 x 120.
    EXPECT_EQ(logo->picture->width, 120);
    EXPECT_EQ(logo->picture->height, 120);
}

// Every list saves into the one index: entries another list wrote stay, so the next start
// finds all of them on disk and downloads nothing again.
TEST_F(PictureCacheTest, EveryListKeepsTheOtherListsEntries) {
    const char* keys[] = {"JILI", "jili-fortune-gems", "pg-mahjong-ways", "fishing-king"};
    // All four index copies are loaded while the index is still empty. A save that wrote only its
    // owner's copy would drop the entries of the other lists.
    std::vector<CacheOwner*> owners = {Owner(true), Owner(false), Owner(false), Owner(false)};
    for (int i = 0; i < 4; ++i) {
        Serve(std::string("/p/") + keys[i], PngOf(64, 64, static_cast<std::uint8_t>(40 * i)));
        // No Settle between the starts: the four loads are open together and their saves can
        // follow each other in any order.
        owners[static_cast<std::size_t>(i)]->StartRoutine(owners[static_cast<std::size_t>(i)]->cache.LoadImage(
            *owners[static_cast<std::size_t>(i)], owners[static_cast<std::size_t>(i)]->cacheFilePath,
            owners[static_cast<std::size_t>(i)]->urlCache, backend.Url(std::string("/p/") + keys[i]), Tile(), keys[i]));
    }
    Settle();
    auto index = ImageCacheFiles::ReadIndex((DataDir() / "imageCache.json").string());
    ASSERT_TRUE(index);
    EXPECT_EQ(index->size(), 4u);
    StartEngine();
    for (int i = 0; i < 4; ++i) {
        auto* image = Tile();
        Load(Owner(i == 0), backend.Url(std::string("/p/") + keys[i]), image, keys[i]);
        EXPECT_TRUE(image->picture) << keys[i];
        // Still the one request from before the restart, so both file and index entry of this key
        // survived the other lists' saves.
        EXPECT_EQ(backend.CountTo(std::string("/p/") + keys[i]), 1) << keys[i];
    }
}

}  // namespace
