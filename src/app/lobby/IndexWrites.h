#pragma once
// The writes to one picture index file from every owner in the process. Owners queue the
// entries they set; a save merges the whole queue into the file as it is on disk, so one
// list's save keeps the entries of the others, and a burst of downloads writes once.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class IndexWrites {
public:
    // One per index path, shared by every owner of that file.
    static std::shared_ptr<IndexWrites> Of(const std::string& path);

    // Main thread; never waits on the disk.
    void Queue(std::map<std::string, std::string> entries);
    // Worker: reads the file, applies the queued entries in the order they came, replaces the
    // file. Nothing to do when an earlier save took the queue already. Throws when the file
    // cannot be written.
    void WriteQueued(const std::string& path);

private:
    std::mutex fileMutex;   // one read-merge-write at a time
    std::mutex queueMutex;  // held only to add to or take the queue
    std::vector<std::pair<std::string, std::string>> queued;
};
