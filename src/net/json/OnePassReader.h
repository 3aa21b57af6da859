#pragma once
// Reads a record straight from the text in one pass, with no parsed document in between.
//
// It takes only the plain case: well-formed text, no key given twice in one object (letter
// case aside for a record's keys), every value fitting its member. On anything else it gives
// up and the caller reads the text through a parsed document, which names the reason; so
// whatever the text, both ways end in the same record or the same failure.
#include <functional>
#include <string_view>
#include <utility>

#include "net/json/OnePassSinks.h"

namespace net::json {

class OnePassReader {
public:
    // Sees each key of the outermost object as written; returning false gives up the read.
    using KeyWatch = std::function<bool(std::string_view key)>;

    // True with `out` filled; false leaves `out` as it was.
    template <class T>
    static bool Read(std::string_view text, T& out, const KeyWatch& watch = {}) {
        T fresh{};
        if (!Run(text, detail::SinkTo(fresh), watch)) return false;
        out = std::move(fresh);
        return true;
    }

private:
    static bool Run(std::string_view text, detail::Sink root, const KeyWatch& watch);
};

}  // namespace net::json
