/*
 * Names, reads and writes the files of the picture cache. A key becomes a file name through its
 * digest, and the index goes from a map to JSON text and back. A file that cannot be opened or
 * read comes back as nullopt, while a damaged index or a failed write is thrown, so callers can
 * tell "nothing there" from "something wrong".
 */
#include "app/lobby/ImageCacheFiles.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/lobby/ImageCacheData.h"
#include "net/json/JsonMapper.h"

std::string ImageCacheFiles::Md5Hex(const std::string& key) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), key.data(), key.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        throw std::runtime_error("MD5 digest failed");
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x3A gives "3A"; the 16 bytes of an MD5 digest give 32
        // characters.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xF]);
    }
    return out;
}

std::string ImageCacheFiles::Join(const std::string& dir, const std::string& name) {
    // An empty directory leaves the name relative instead of turning it into a path from the root.
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::optional<std::string> ImageCacheFiles::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

std::optional<std::map<std::string, std::string>> ImageCacheFiles::ReadIndex(const std::string& path) {
    std::optional<std::string> text = ReadFile(path);
    if (!text) return std::nullopt;
    return ParseIndex(*text);
}

std::map<std::string, std::string> ImageCacheFiles::ParseIndex(const std::string& text) {
    // The false turns off parse exceptions: broken text comes back as a discarded value and is
    // reported by the next line.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error("not JSON");
    // The text "null" is valid JSON and passes the check above, so it has to be refused here.
    if (!document.is_object()) throw std::runtime_error("not an index object");
    ImageCacheData record;
    std::string reason;
    if (!net::json::JsonMapper::ReadDocument(std::move(document), record, reason)) throw std::runtime_error(reason);
    return record.urlCache;
}

std::string ImageCacheFiles::IndexText(const std::map<std::string, std::string>& urlCache) {
    nlohmann::ordered_json document;
    document["urlCache"] = nlohmann::ordered_json::object();
    // The map is walked in key order and ordered_json keeps the order of insertion, so equal maps
    // give equal text.
    for (const auto& [key, url] : urlCache) document["urlCache"][key] = url;
    return document.dump(2);
}

void ImageCacheFiles::WriteAtomically(const std::string& path, const std::string& bytes, bool durable) {
    // mkstemp overwrites the six X in place, which is why the name is copied into a writable,
    // null-terminated buffer. The file sits beside its target because rename cannot cross file
    // systems.
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw std::runtime_error(std::string("cannot create a temporary file: ") + std::strerror(errno));
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next round starts
        // at offset 4096 with 5904 left.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == bytes.size() && (!durable || ::fsync(fd) == 0);
    // close stands on the left of && so that it runs even when ok is already false; the other way
    // round a failed write would leak the descriptor.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(name.data(), path.c_str()) != 0) {
        // Kept before unlink, which may change errno.
        std::string why = std::strerror(errno);
        ::unlink(name.data());
        throw std::runtime_error("cannot write " + path + ": " + why);
    }
}
