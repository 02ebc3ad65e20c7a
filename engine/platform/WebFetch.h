#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct WebRequest {
    std::string url;
    // Checked while the bytes arrive, so an endless or oversized answer stops at the cap.
    size_t maxBytes = 256u * 1024u;
    int connectTimeoutMs = 5000;
    // For the whole fetch, redirects included: a server that trickles its answer cannot hold it open.
    int totalTimeoutMs = 15000;
    int maxRedirects = 3;
    // Sent as a POST of JSON when set; a GET otherwise.
    std::string postJson;
    // Plain http to private IPv4 addresses too (a match server on the local network).
    bool allowLocalNetwork = false;
    // Hosts a redirect may lead to besides the address's own (see WebAddress::MayRedirect).
    std::vector<std::string> redirectHosts;
};

struct WebResult {
    bool ok = false;
    // Why the fetch failed, for the log.
    std::string error;
    long status = 0;
    std::string finalUrl;
    std::vector<uint8_t> body;

    std::string Text() const { return {body.begin(), body.end()}; }
};

using WebFetchId = uint64_t;

// Fetches from the web off the main thread (a worker thread per transfer on the desktop, the browser's
// own fetch on the web) and hands each result to the main thread in Deliver, which the runtime calls
// between frames. Only addresses WebAddress allows are fetched, redirects included.
class WebFetch {
public:
    using Done = std::function<void(const WebResult&)>;
    // More transfers at once than this fail at once; a game needs a few.
    static constexpr size_t MaxInFlight = 8;

    WebFetch();
    WebFetch(const WebFetch&) = delete;
    WebFetch& operator=(const WebFetch&) = delete;
    // Abandons what is still in flight and waits for the workers, which stop within a moment.
    ~WebFetch();

    // done runs in a later Deliver, never inside Start, also for an address that is refused.
    WebFetchId Start(WebRequest request, Done done);
    // The transfer stops and its done never runs.
    void Cancel(WebFetchId id);
    void Deliver();
    size_t InFlight() const;
    // Waits until no transfer is still running, each bounded by its own timeout. For the outer loop
    // of a headless run, between frames: a fetch started in one frame then always lands in the next,
    // so the run's report does not depend on the network's speed. Never called inside a frame.
    void WaitForTransfers();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
