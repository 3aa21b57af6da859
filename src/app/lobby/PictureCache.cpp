/*
 * Fetches tile pictures, from stored PNGs when the index matches and by download otherwise.
 * LoadImage first makes sure the index has been read, then tries the stored file, then calls
 * Download, which writes the file, updates the index and hands the picture back. The `loaded` flag
 * gates it all: no lookup or new entry happens before ReadIndex has filled the owner's map. The
 * routines keep references to the owner, its path and its map, so these must outlive them.
 */
#include "app/lobby/PictureCache.h"

#include <cmath>
#include <optional>

#include "app/account/BackendHttp.h"
#include "app/lobby/ImageCacheFiles.h"
#include "app/lobby/IndexWrites.h"
#include "app/lobby/PictureDecoder.h"
#include "app/lobby/PngCodec.h"
#include "engine/Log.h"
#include "net/api/ApiRequests.h"
#include "net/http/HttpAwait.h"

namespace {

// "data/imageCache.json" gives "data"; a path without a slash gives an empty string.
std::string DirectoryOf(const std::string& indexPath) {
    auto cut = indexPath.find_last_of('/');
    return cut == std::string::npos ? std::string() : indexPath.substr(0, cut);
}

std::string PicturePath(const std::string& indexPath, const std::string& key) {
    return ImageCacheFiles::Join(DirectoryOf(indexPath), ImageCacheFiles::PictureFileName(key));
}

// Three outcomes: no readable file (exists is false), a file the decoder refused (exists, no
// picture, a reason in `refusal`), or a decoded picture.
struct StoredPicture {
    bool exists = false;
    std::shared_ptr<const engine::Picture> picture;
    std::string refusal;
};

// Runs on a worker. A decoding error is turned into `refusal`, so the job itself succeeds and
// LoadImage can log the reason and download again.
StoredPicture ReadStored(const std::string& indexPath, const std::string& key, const PictureBox& box) {
    StoredPicture out;
    std::optional<std::string> bytes = ImageCacheFiles::ReadFile(PicturePath(indexPath, key));
    if (!bytes) return out;
    out.exists = true;
    try {
        out.picture = PictureDecoder::Decode(*bytes, box);
    } catch (const std::exception& e) {
        out.refusal = e.what();
    }
    return out;
}

struct IndexRead {
    PictureCache::UrlCache urlCache;
    std::string damage;  // why the file is no index; empty when it was read or is missing
};

// Runs on a worker. Damage is returned as text beside an empty map, so ReadIndex can warn and
// still mark the index as loaded.
IndexRead ReadIndexFile(const std::string& path) {
    IndexRead out;
    try {
        if (auto map = ImageCacheFiles::ReadIndex(path)) out.urlCache = std::move(*map);
    } catch (const std::exception& e) {
        out.damage = e.what();
    }
    return out;
}

// The pixels the tile can show: its drawn size on the canvas times the display scale.
PictureBox BoxOf(engine::Engine& engine, const engine::Image* image) {
    PictureBox box;
    if (!image || !image->gameObject()) return box;
    engine::Rect drawn = image->gameObject()->WorldRect();
    float pixels = engine.screen().PixelsPerUnit();
    // Rounded up so the box is not smaller than the drawn area: 100.2 units at 1.5 pixels each
    // make 150.3, so 151.
    box.width = static_cast<int>(std::ceil(drawn.w * pixels));
    box.height = static_cast<int>(std::ceil(drawn.h * pixels));
    // Every fit other than Fit is treated as covering the box, which makes SizeFor take the larger
    // of the two scales.
    box.cover = image->fit != engine::ImageFit::Fit;
    return box;
}

// Holds only a weak reference, so an element that went away while the picture loaded is skipped;
// one marked as destroyed but still referenced is skipped as well.
void Show(const std::weak_ptr<engine::Component>& target, std::shared_ptr<const engine::Picture> picture) {
    auto component = target.lock();
    auto* image = dynamic_cast<engine::Image*>(component.get());
    if (!image || !image->gameObject() || image->gameObject()->IsDestroyed()) return;
    image->picture = std::move(picture);
}

}  // namespace

void PictureCache::LoadCacheData(engine::Component& owner, std::string& cacheFilePath, UrlCache& urlCache) {
    cacheFilePath = ImageCacheFiles::Join(owner.gameObject()->engine().dataDir(), ImageCacheFiles::IndexFileName);
    EnsureIndex(owner, cacheFilePath, urlCache);
}

// Can be called repeatedly: it does nothing once the index is loaded, while a read is running, or
// while the owner is inactive. LoadImage calls it each time, which restarts a read that never
// finished.
void PictureCache::EnsureIndex(engine::Component& owner, const std::string& cacheFilePath, UrlCache& urlCache) {
    // A read stopped with its owner (hidden before the file came back) starts again.
    if (loaded || reading.Running() || !owner.IsActiveAndEnabled()) return;
    reading = owner.StartRoutine(ReadIndex(owner.gameObject()->engine(), cacheFilePath, urlCache));
}

engine::Task PictureCache::ReadIndex(engine::Engine& engine, std::string cacheFilePath, UrlCache& urlCache) {
    auto job = engine.workers().Run([cacheFilePath] { return ReadIndexFile(cacheFilePath); });
    co_await job.Wait();
    // `loaded` stays false here, so a later EnsureIndex may try again.
    if (!job.Succeeded()) co_return;
    IndexRead& read = job.Value();
    if (!read.damage.empty())
        engine::Log::Warn("Image cache index " + cacheFilePath + " is damaged (" + read.damage +
                             "); starting with an empty index");
    // This replaces the whole map, so it has to come before `loaded` is set: LoadImage adds
    // entries only after that, and they would be lost if the order were reversed.
    urlCache = std::move(read.urlCache);
    loaded = true;
}

// Entries are queued before the job starts, so the job finds them unless another save has already
// taken them. The job shares ownership of the queue object, which keeps it alive until the write
// is over.
engine::WorkJob<bool> PictureCache::SaveCacheData(engine::Engine& engine, const std::string& cacheFilePath) {
    std::shared_ptr<IndexWrites> writes = IndexWrites::Of(cacheFilePath);
    writes->Queue(std::move(setHere));
    setHere.clear();
    return engine.workers().Run([writes, cacheFilePath] {
        writes->WriteQueued(cacheFilePath);
        return true;
    });
}

engine::Task PictureCache::LoadImage(engine::Component& owner, const std::string& cacheFilePath, UrlCache& urlCache,
                                     std::string url, engine::Image* image, std::string key,
                                     StillWanted stillWanted) {
    if (url.empty()) {
        engine::Log::Warn("Empty image URL for " + engine::Log::Outside(key));
        co_return;
    }
    std::weak_ptr<engine::Component> target;
    if (image) target = image->weak_from_this();
    EnsureIndex(owner, cacheFilePath, urlCache);
    // Until the index is in, a lookup would miss stored pictures and download them needlessly.
    co_await engine::WaitUntil([this] { return loaded; });

    auto& engine = owner.gameObject()->engine();
    // The tile may have gone while the index was read: its size is asked of it only if alive.
    std::shared_ptr<engine::Component> alive = target.lock();
    PictureBox box = BoxOf(engine, dynamic_cast<const engine::Image*>(alive.get()));
    // The strong reference is dropped before the waits below, so a long download does not keep the
    // element alive.
    alive.reset();
    std::shared_ptr<const engine::Picture> picture;
    auto known = urlCache.find(key);
    // The address must match too: a key whose picture has moved to a new address is downloaded
    // again.
    if (known != urlCache.end() && known->second == url) {
        // The worker gets its own copies of the path, key and box, so it does not depend on this
        // routine's lifetime.
        auto job = engine.workers().Run([cacheFilePath, key, box] { return ReadStored(cacheFilePath, key, box); });
        co_await job.Wait();
        if (job.Succeeded() && job.Value().picture) {
            picture = job.Value().picture;
            if (logHits) engine::Log::Info("Loaded cached image for " + engine::Log::Outside(key));
        } else if (job.Succeeded() && job.Value().exists) {
            engine::Log::Warn("Stored image for " + engine::Log::Outside(key) + " was refused (" + job.Value().refusal +
                                 "); downloading it again");
        }
    }
    // Reached without a picture when the key is unknown, its address changed, the file is missing
    // or its content was refused.
    if (!picture) co_await Download(owner, cacheFilePath, urlCache, url, key, box, picture);
    // `stillWanted` is asked after the last wait, since the tile may have been given to another
    // picture in the meantime.
    if (picture && (!stillWanted || stillWanted())) Show(target, std::move(picture));
}

// Returns its result through `out`, which lives in the waiting LoadImage; on failure it logs a
// warning and leaves `out` as it was.
engine::Task PictureCache::Download(engine::Component& owner, const std::string& cacheFilePath, UrlCache& urlCache,
                                    const std::string& url, const std::string& key, PictureBox box,
                                    std::shared_ptr<const engine::Picture>& out) {
    auto& engine = owner.gameObject()->engine();
    auto http = BackendHttp::For(engine);
    auto request = http->Start(net::PictureDownload(url));
    co_await net::Await(request);
    if (!request.Succeeded()) {
        engine::Log::Warn("Failed to download image for " + engine::Log::Outside(key) + ": " + engine::Log::Outside(request.Error()));
        co_return;
    }
    std::string bytes = request.Body();
    request = {};  // the body is copied; the transfer's buffer goes now
    // Decoded straight to the tile's size; the stored PNG holds that, not the full picture.
    auto job = engine.workers().Run([bytes = std::move(bytes), cacheFilePath, key, box]() mutable {
        std::shared_ptr<const engine::Picture> picture = PictureDecoder::Decode(bytes, box);
        // Swapping with an empty string frees the downloaded bytes before the PNG is encoded;
        // clear() could keep the memory.
        std::string().swap(bytes);
        ImageCacheFiles::WriteAtomically(PicturePath(cacheFilePath, key), PngCodec::Encode(*picture), false);
        return picture;
    });
    co_await job.Wait();
    // A picture that cannot be decoded, encoded or written ends here, before the index is touched,
    // so the index gains no entry for a file that was not stored.
    if (!job.Succeeded()) {
        engine::Log::Warn("Image for " + engine::Log::Outside(key) + " from " + engine::Log::Outside(url) + " is not usable: " + engine::Log::Outside(job.Error()));
        co_return;
    }
    urlCache[key] = url;
    setHere[key] = url;
    auto save = SaveCacheData(engine, cacheFilePath);
    co_await save.Wait();
    // A failed index save is only logged: the picture is still handed over for display.
    if (!save.Succeeded()) engine::Log::Warn("Failed to save the image cache index: " + save.Error());
    engine::Log::Info("Downloaded & cached new image for " + engine::Log::Outside(key));
    out = job.Value();
}
