// Reading backend answers through the record mapping against nlohmann::json::parse alone of
// the same bytes: a profile answer and a 30-item product page. The mapping reads the text
// straight into the records in one pass, so the ratio is its whole cost against a parse.
#include <benchmark/benchmark.h>

#include <string>

#include "RatioMain.h"
#include "net/json/JsonMapper.h"
#include "net/records/BackendRecords.h"
#include "net/records/CatalogueRecords.h"

namespace {

using net::json::JsonMapper;

std::string ProfileText() {
    return R"({"timestamp":"2025-03-05T14:07:09.123","errorCode":"","message":"success","data":{"id":"6f1c2a9e-0d4b-4c1e-9a57-3e2b1f0c8d44",)"
           R"("username":"guest_20250305","phoneNumber":null,"status":"ACTIVE","role":"USER","amount":152340.75,)"
           R"("totalBetAmount":982100.5,"totalPrizeAmount":871230.25,"longLiveToken":"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJndWVzdCJ9.c2lnbmF0dXJl"}})";
}

std::string ProductPageText() {
    net::ProductRes res;
    res.timestamp = "2025-03-05T14:07:09.123";
    res.message = "success";
    net::ProductData page;
    for (int i = 0; i < 30; ++i) {
        net::ProductDataContent item;
        item.id = 100 + i;
        item.provider = "Provider " + std::to_string(i);
        item.currency = "MMK";
        if (i % 3) item.providerId = i;
        item.productCode = 1000 + i;
        item.gameType = i % 5 ? "SLOT" : "FISHING";
        item.productName = "Product number " + std::to_string(i);
        item.status = "ACTIVE";
        item.imageUrl = "https://cdn.casino.example/products/" + std::to_string(i) + "/cover.png";
        item.gameTypeId = std::to_string(1 + i % 8);
        page.content.push_back(item);
    }
    page.size = 30;
    page.totalElements = 30;
    res.data = page;
    return JsonMapper::Write(res);
}

template <class Record>
void MapRecord(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        Record record;
        std::string reason;
        if (!JsonMapper::Read(text, record, reason)) state.SkipWithError(reason.c_str());
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseOnly(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_MapProfile(benchmark::State& state) { MapRecord<net::UserRes>(state, ProfileText()); }
void BM_ParseProfile(benchmark::State& state) { ParseOnly(state, ProfileText()); }
void BM_MapProductPage(benchmark::State& state) { MapRecord<net::ProductRes>(state, ProductPageText()); }
void BM_ParseProductPage(benchmark::State& state) { ParseOnly(state, ProductPageText()); }

BENCHMARK(BM_MapProfile);
BENCHMARK(BM_ParseProfile);
BENCHMARK(BM_MapProductPage);
BENCHMARK(BM_ParseProductPage);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv,
                            {{"BM_MapProfile", "BM_ParseProfile"}, {"BM_MapProductPage", "BM_ParseProductPage"}});
}
