#pragma once
// The load picture routine and the index of the picture cache, shared by its two owners (the
// provider list and the game lists). Each owner keeps its own copy of the index record and
// its path; this class does the work on them. The main thread only decides: reading the
// index and the stored files, decoding, re-encoding, hashing and writing run on the engine's
// workers, and their results come back to the waiting routine between frames.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/lobby/PictureScaler.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "engine/Ui.h"
#include "engine/WorkerPool.h"

class PictureCache {
public:
    using UrlCache = std::map<std::string, std::string>;

    // The provider list logs its cache hits; the game lists do not.
    explicit PictureCache(bool logCacheHits) : logHits(logCacheHits) {}

    // When the owner is created: sets the path and starts reading the index into urlCache.
    // A missing file is an empty index; a damaged one too, with a warning.
    void LoadCacheData(engine::Component& owner, std::string& cacheFilePath, UrlCache& urlCache);
    // Writes the entries this owner has set into the index file (atomically, off the main
    // thread), keeping the entries the other owners wrote: every list shares the one file.
    engine::WorkJob<bool> SaveCacheData(engine::Engine& engine, const std::string& cacheFilePath);
    // Asked when the picture is in: false when the element has since been given to another
    // picture (a reused tile), which then is not replaced.
    using StillWanted = std::function<bool()>;

    // The load picture routine, run on the owner: stored file when the index says it came from
    // this address, else a download that renews file and index. The picture lands on `image`
    // only if that element still exists and, with `stillWanted`, still waits for it.
    engine::Task LoadImage(engine::Component& owner, const std::string& cacheFilePath, UrlCache& urlCache,
                           std::string url, engine::Image* image, std::string key, StillWanted stillWanted = {});

    bool IndexLoaded() const { return loaded; }

private:
    void EnsureIndex(engine::Component& owner, const std::string& cacheFilePath, UrlCache& urlCache);
    engine::Task ReadIndex(engine::Engine& engine, std::string cacheFilePath, UrlCache& urlCache);
    engine::Task Download(engine::Component& owner, const std::string& cacheFilePath, UrlCache& urlCache,
                          const std::string& url, const std::string& key, PictureBox box,
                          std::shared_ptr<const engine::Picture>& out);

    bool logHits;
    bool loaded = false;
    engine::RoutineHandle reading;
    UrlCache setHere;  // the entries this owner downloaded, not yet handed to a save
};
