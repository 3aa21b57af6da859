/*
 * Fills a record directly from parser events, with a stack of frames for the objects and lists now
 * open. A key picks the sink for the value after it and leaves it in pending; that value's event
 * takes it from there, while list elements get their sink from the list's frame. A value without a
 * sink is passed over by counting depth. The root sink is simply the first pending one.
 */
#include "net/json/OnePassReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net::json {
namespace {

using Json = nlohmann::json;

// nlohmann's event interface; every false stops the parse and gives up the read.
class Handler {
public:
    Handler(detail::Sink root, const OnePassReader::KeyWatch& watch) : pending(root), watch(watch) { frames.reserve(16); }

    bool null() { return Scalar(Json(nullptr)); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(std::int64_t value) { return Scalar(Json(value)); }
    bool number_unsigned(std::uint64_t value) { return Scalar(Json(value)); }
    bool number_float(double value, const std::string&) { return Scalar(Json(value)); }
    bool string(std::string& value) { return Scalar(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool key(std::string& key) {
        // Tested first because inside a passed-over object the top frame still belongs to the
        // enclosing one, so the key would be matched against the wrong members.
        if (skipping) return true;
        if (watch && frames.size() == 1 && !watch(key)) return false;
        detail::Frame& frame = frames.back();
        return frame.ops->key(frame, key, pending);
    }

private:
    // Where the value now beginning goes: a list's new element, else the sink its key chose.
    detail::Sink Next() {
        if (!frames.empty() && frames.back().ops->element) return frames.back().ops->element(frames.back());
        return std::exchange(pending, {});
    }

    bool Scalar(Json&& value) {
        if (skipping) return true;
        detail::Sink sink = Next();
        return !sink.ops || sink.ops->scalar(sink.target, std::move(value));
    }

    bool Open(bool array) {
        // For an unknown key holding {"a":[1]}, skipping is 1 after the brace, 2 after the
        // bracket, and back to 0 once both are closed.
        if (skipping) {
            ++skipping;
            return true;
        }
        detail::Sink sink = Next();
        if (!sink.ops) {
            skipping = 1;
            return true;
        }
        detail::Frame frame;
        if (!sink.ops->open(sink.target, array, frame)) return false;
        // The target stays valid while its frame is open: a list adds an element only after the
        // previous element's frame is popped.
        frames.push_back(frame);
        return true;
    }

    bool Close() {
        if (skipping) {
            --skipping;
            return true;
        }
        frames.pop_back();
        return true;
    }

    std::vector<detail::Frame> frames;
    detail::Sink pending;
    std::size_t skipping = 0;  // depth inside a value that has no member
    const OnePassReader::KeyWatch& watch;
};

}  // namespace

bool OnePassReader::Run(std::string_view text, detail::Sink root, const KeyWatch& watch) {
    Handler handler(root, watch);
    // Text left over after the value fails the parse too.
    return Json::sax_parse(text, &handler);
}

}  // namespace net::json
