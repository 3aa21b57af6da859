#pragma once
// The picture cache on disk: "imageCache.json" and one PNG per key, named by the upper-case
// hexadecimal MD5 of the key's UTF-8 bytes. The index is replaced atomically (a temporary
// file in the same directory, flushed, then renamed over it), so a crash during a save
// leaves the old index or the new one, never a torn one.
#include <map>
#include <optional>
#include <string>

class ImageCacheFiles {
public:
    static constexpr const char* IndexFileName = "imageCache.json";

    static std::string Md5Hex(const std::string& key);
    static std::string PictureFileName(const std::string& key) { return Md5Hex(key) + ".png"; }
    static std::string Join(const std::string& dir, const std::string& name);

    // The index file's map; nullopt when the file is missing. Throws with a reason when the
    // file is not an index (damaged, or null).
    static std::optional<std::map<std::string, std::string>> ReadIndex(const std::string& path);
    // The map of an index file's text; throws with a reason when it is not an index.
    static std::map<std::string, std::string> ParseIndex(const std::string& text);
    // Indented two spaces a level, one entry a line.
    static std::string IndexText(const std::map<std::string, std::string>& urlCache);

    // Whole file, or nullopt when it does not exist or cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
    // Throws on failure; the old content stays in place then. `durable` also flushes the
    // data to the disk before the rename (the index); a picture file is checked by its
    // decoder when read, and a damaged one is downloaded again, so it skips that cost.
    static void WriteAtomically(const std::string& path, const std::string& bytes, bool durable = true);
};
