/*
 * Collects index entries in memory and merges them into the index file on disk. Of gives all users
 * of a path the same object, so its mutexes work across them. WriteQueued holds fileMutex
 * throughout but queueMutex only briefly, so Queue does not wait for file work.
 */
#include "app/lobby/IndexWrites.h"

#include "app/lobby/ImageCacheFiles.h"

std::shared_ptr<IndexWrites> IndexWrites::Of(const std::string& path) {
    static std::mutex registryMutex;
    // Weak pointers let an object go with its last holder; lock() then yields null and a new one
    // is made.
    static std::map<std::string, std::weak_ptr<IndexWrites>> registry;
    std::lock_guard lock(registryMutex);
    std::shared_ptr<IndexWrites> writes = registry[path].lock();
    if (!writes) {
        writes = std::make_shared<IndexWrites>();
        registry[path] = writes;
    }
    return writes;
}

void IndexWrites::Queue(std::map<std::string, std::string> entries) {
    std::lock_guard lock(queueMutex);
    for (auto& entry : entries) queued.emplace_back(entry.first, std::move(entry.second));
}

void IndexWrites::WriteQueued(const std::string& path) {
    std::lock_guard file(fileMutex);
    std::vector<std::pair<std::string, std::string>> taken;
    {
        std::lock_guard lock(queueMutex);
        taken.swap(queued);
    }
    if (taken.empty()) return;
    std::map<std::string, std::string> index;
    try {
        // A missing file gives nullopt, so the merge starts from an empty map.
        if (auto onDisk = ImageCacheFiles::ReadIndex(path)) index = std::move(*onDisk);
    } catch (const std::exception&) {
        // A damaged index was reported when it was loaded; it is replaced by what is known.
    }
    for (auto& [key, url] : taken) index[key] = std::move(url);
    try {
        ImageCacheFiles::WriteAtomically(path, ImageCacheFiles::IndexText(index));
    } catch (...) {
        // Kept for the next save, which may find the disk writable again.
        std::lock_guard lock(queueMutex);
        queued.insert(queued.begin(), taken.begin(), taken.end());
        throw;
    }
}
