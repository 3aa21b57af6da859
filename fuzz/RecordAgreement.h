#pragma once
// The two ways of reading a record must end alike: when the one-pass reader takes a text,
// the parsed-document way reads the same record from it.
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "net/json/JsonMapper.h"
#include "net/json/OnePassReader.h"

namespace fuzz {

template <class T>
void CheckRecordAgreement(std::string_view text) {
    using net::json::JsonMapper;
    T fast;
    bool onePass = net::json::OnePassReader::Read(text, fast);
    T slow;
    std::string reason;
    nlohmann::json document;
    bool viaDocument = JsonMapper::Parse(text, document, reason) && JsonMapper::ReadDocument(std::move(document), slow, reason);
    if (onePass) {
        FUZZ_CHECK(viaDocument);
        FUZZ_CHECK(JsonMapper::Write(fast) == JsonMapper::Write(slow));
    }
    T combined;
    std::string combinedReason;
    FUZZ_CHECK(JsonMapper::Read(text, combined, combinedReason) == (onePass || viaDocument));
}

}  // namespace fuzz
