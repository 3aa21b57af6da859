// One HTTP round trip on loopback: our client (Start, then Poll until done, as the frame loop
// does but without waiting for frames) against a plain curl easy transfer of the same request
// to the same keep-alive server. Both reuse their connection. The comparison reports our
// overhead per request in microseconds and the ratio of the two.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <string>

#include "RatioMain.h"
#include "net/http/HttpClient.h"
#include "support/HttpTestServer.h"

namespace {

using Clock = std::chrono::steady_clock;

testnet::HttpTestServer& Server() {
    static testnet::HttpTestServer server([](testnet::TestConnection& c, const testnet::TestRequest&) {
        c.Send(testnet::HttpTestServer::Reply(200, R"({"timestamp":"t","errorCode":"","data":{"amount":5},"message":""})"));
        return true;
    });
    return server;
}

net::HttpRequestSpec RoundTripRequest() {
    return {.method = "GET", .url = Server().Url("/api/v1/user/auth/me"), .headers = {{"Authorization", "Bearer b"}}};
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

class RawCurl {
public:
    RawCurl() : easy(curl_easy_init()) {
        headers = curl_slist_append(nullptr, "Authorization: Bearer b");
        curl_easy_setopt(easy, CURLOPT_URL, RoundTripRequest().url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    }
    ~RawCurl() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
    bool RoundTrip() {
        body.clear();
        long status = 0;
        bool ok = curl_easy_perform(easy) == CURLE_OK;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return ok && status == 200 && !body.empty();
    }

private:
    CURL* easy;
    curl_slist* headers;
    std::string body;
};

bool OurRoundTrip(net::HttpClient& client) {
    auto request = client.Start(RoundTripRequest());
    while (!request.Done()) client.Poll();
    return request.Succeeded() && !request.Body().empty();
}

void BM_HttpClientRoundTrip(benchmark::State& state) {
    net::HttpClient client;
    for (auto _ : state) {
        if (!OurRoundTrip(client)) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_HttpClientRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_RawCurlEasyRoundTrip(benchmark::State& state) {
    RawCurl raw;
    for (auto _ : state) {
        if (!raw.RoundTrip()) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_RawCurlEasyRoundTrip)->Unit(benchmark::kMicrosecond);

// Both paths alternately in one loop, so drift of the machine affects them alike.
void BM_HttpClientVersusRawCurl(benchmark::State& state) {
    net::HttpClient client;
    RawCurl raw;
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        bool ok = OurRoundTrip(client);
        auto middle = Clock::now();
        ok = raw.RoundTrip() && ok;
        auto end = Clock::now();
        if (!ok) state.SkipWithError("request failed");
        ours += std::chrono::duration<double, std::micro>(middle - start).count();
        baseline += std::chrono::duration<double, std::micro>(end - middle).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / n;
    state.counters["raw_us"] = baseline / n;
    state.counters["overhead_us"] = (ours - baseline) / n;
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_HttpClientVersusRawCurl)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv, {{"BM_HttpClientRoundTrip", "BM_RawCurlEasyRoundTrip"}});
}
