// One HTTP round trip on loopback: our client (Start, then Poll until done, as the frame loop
// does but without waiting for frames) against raw curl doing the same: the transfer in a
// multi handle, curl_multi_perform called until it is done (a busy poll, like ours), to the
// same keep-alive server. Both reuse their connection; both are timed in wall time and in the
// process's CPU time. The blocking curl_easy_perform is shown too, for reference only: it
// sleeps while ours spins, so its CPU is not like ours. Reports our overhead and the ratios.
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
        if (multi) curl_multi_cleanup(multi);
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
    // The same transfer through a multi handle, polled without waiting until it is done.
    bool PolledRoundTrip() {
        if (!multi) multi = curl_multi_init();
        body.clear();
        curl_multi_add_handle(multi, easy);
        int running = 1;
        while (running > 0) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        }
        bool ok = false;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) ok = message->data.result == CURLE_OK;
        }
        curl_multi_remove_handle(multi, easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return ok && status == 200 && !body.empty();
    }

private:
    CURL* easy;
    CURLM* multi = nullptr;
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
BENCHMARK(BM_HttpClientRoundTrip)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_RawCurlEasyRoundTrip(benchmark::State& state) {
    RawCurl raw;
    for (auto _ : state) {
        if (!raw.RoundTrip()) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_RawCurlEasyRoundTrip)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_RawCurlPolledRoundTrip(benchmark::State& state) {
    RawCurl raw;
    for (auto _ : state) {
        if (!raw.PolledRoundTrip()) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_RawCurlPolledRoundTrip)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Both paths alternately in one loop, so drift of the machine affects them alike.
void BM_HttpClientVersusRawCurl(benchmark::State& state) {
    net::HttpClient client;
    RawCurl raw;
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        bool ok = OurRoundTrip(client);
        auto middle = Clock::now();
        ok = raw.PolledRoundTrip() && ok;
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
BENCHMARK(BM_HttpClientVersusRawCurl)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv, {{"BM_HttpClientRoundTrip", "BM_RawCurlPolledRoundTrip"}});
}
