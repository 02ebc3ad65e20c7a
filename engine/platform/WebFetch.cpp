/*
 * Runs web transfers in the background and hands their results back through Deliver. Start stores
 * a job in a map under a mutex and runs it, on a curl worker thread or through the browser's
 * fetch; a job refused at the start is stored already finished. A transfer fills the job's result,
 * then Finish sets its flag under the mutex and wakes WaitForTransfers. Deliver takes finished
 * jobs out of the map and calls their callbacks, so a job occupies a place until then.
 */
#include "engine/platform/WebFetch.h"

#include "engine/platform/WebAddress.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#else
#include <curl/curl.h>
#endif

namespace Engine {

struct WebFetch::Impl {
    struct Job {
        WebFetchId id = 0;
        WebRequest request;
        Done done;
        // Atomic because curl's progress callback reads it on the worker without taking the mutex.
        std::atomic<bool> cancelled{false};
        // Written by the transfer, read by the main thread once finished is set under the mutex.
        WebResult result;
        bool finished = false;
#ifdef __EMSCRIPTEN__
        emscripten_fetch_t* fetch = nullptr;
#else
        std::thread worker;
#endif
    };

    // The last step of a transfer: result must be complete before this call, since Deliver may
    // take the job as soon as the lock is released.
    void Finish(Job& job) {
        {
            const std::lock_guard lock(mutex);
            job.finished = true;
        }
        changed.notify_all();
    }
    void Run(const std::shared_ptr<Job>& job);

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<WebFetchId, std::shared_ptr<Job>> jobs;
    WebFetchId nextId = 1;
};

namespace {

WebResult Failure(std::string error) {
    WebResult result;
    result.error = std::move(error);
    return result;
}

std::string TooLarge(size_t maxBytes) {
    return "the answer is larger than " + std::to_string(maxBytes) + " bytes";
}

} // namespace

#ifndef __EMSCRIPTEN__

namespace {

using Job = WebFetch::Impl::Job;
using Clock = std::chrono::steady_clock;

// State of one request in a redirect chain, handed to curl's callbacks as their user pointer. Each
// hop starts with an empty body, so the text of a redirect answer does not end up in the final
// one.
struct Hop {
    Job* job;
    std::vector<uint8_t> body;
    bool tooLarge = false;
};

// Returning fewer bytes than curl offered makes it abort the transfer. With a cap of 262144 and
// 260000 bytes held, a block of 4000 is refused whole, and tooLarge records why.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    Hop& hop = *static_cast<Hop*>(user);
    const size_t bytes = size * count;
    if (hop.body.size() + bytes > hop.job->request.maxBytes) {
        hop.tooLarge = true;
        return 0;
    }
    hop.body.insert(hop.body.end(), data, data + bytes);
    return bytes;
}

// A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which is how Cancel and the
// destructor reach a running worker.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Hop*>(user)->job->cancelled ? 1 : 0;
}

// call_once keeps two fetchers from initialising curl's global state at the same time; Run calls
// this before it starts a worker.
void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct HopOutcome {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string location;
};

// Makes one request without following redirects and reports curl's code, the HTTP status and the
// address a redirect points to. The body goes into hop through Receive.
HopOutcome TransferOnce(Hop& hop, const std::string& url, long remainingMs) {
    const WebRequest& request = hop.job->request;
    CURL* curl = curl_easy_init();
    if (!curl) {
        return {CURLE_FAILED_INIT, 0, {}};
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Every hop is checked here before it is taken, so curl never follows one by itself.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Curl's timeouts must not use signals, which are unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, remainingMs);
    // Stops early when the server announces a size above the cap; Receive covers answers that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "RagdollBrawl");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &hop);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &hop);
    // Progress is not called at all unless this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_slist* headers = nullptr;
    if (!request.postJson.empty()) {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.postJson.size()));
        // Curl keeps the pointer and does not copy the text; the job owns the string and outlives
        // the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.postJson.c_str());
    }
    HopOutcome outcome;
    outcome.code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    char* location = nullptr;
    // With following switched off, curl gives the target here as an absolute address, even when
    // the server sent a relative one. The text belongs to the handle, so it is copied before the
    // cleanup.
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
        outcome.location = location;
    }
    curl_easy_cleanup(curl);
    return outcome;
}

std::string DescribeFailure(const HopOutcome& outcome, const Hop& hop) {
    // Asked first because a block refused by Receive reaches us as a general write error, which
    // would hide the real cause.
    if (hop.tooLarge || outcome.code == CURLE_FILESIZE_EXCEEDED) {
        return TooLarge(hop.job->request.maxBytes);
    }
    if (outcome.code == CURLE_OPERATION_TIMEDOUT) {
        return "timed out";
    }
    if (outcome.code == CURLE_ABORTED_BY_CALLBACK) {
        return "cancelled";
    }
    return curl_easy_strerror(outcome.code);
}

// Runs on the worker thread and follows the redirects itself, one TransferOnce per hop. One
// deadline covers the chain: with 15000 ms in total and 4000 spent on the first hop, the second
// gets about 11000.
WebResult Transfer(Job& job) {
    const WebRequest& request = job.request;
    std::string why;
    const std::optional<WebAddress> address = WebAddress::Parse(request.url, &why, request.allowLocalNetwork);
    if (!address) {
        return Failure(request.url + ": " + why);
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(request.totalTimeoutMs);
    std::string url = request.url;
    for (int redirects = 0;; ++redirects) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Must not reach curl as 0, which means no time limit there.
        if (remaining <= 0) {
            return Failure("timed out");
        }
        Hop hop{&job, {}, false};
        const HopOutcome outcome = TransferOnce(hop, url, static_cast<long>(remaining));
        if (outcome.code != CURLE_OK) {
            return Failure(DescribeFailure(outcome, hop));
        }
        if (outcome.status >= 300 && outcome.status < 400 && !outcome.location.empty()) {
            // With maxRedirects at 3, hops 0, 1 and 2 may each lead on; a redirect answered to hop
            // 3 fails the fetch.
            if (redirects >= request.maxRedirects) {
                return Failure("more than " + std::to_string(request.maxRedirects) + " redirects");
            }
            // Every hop is judged against where the fetch began: a list's host may move its file, not
            // hand the game on to anyone it likes.
            if (!WebAddress::MayRedirect(*address, outcome.location, request.redirectHosts, &why)) {
                return Failure("refused redirect to " + outcome.location + ": " + why);
            }
            url = outcome.location;
            continue;
        }
        if (outcome.status < 200 || outcome.status >= 300) {
            WebResult result = Failure("HTTP status " + std::to_string(outcome.status));
            result.status = outcome.status;
            return result;
        }
        WebResult result;
        result.ok = true;
        result.status = outcome.status;
        result.finalUrl = url;
        result.body = std::move(hop.body);
        return result;
    }
}

} // namespace

void WebFetch::Impl::Run(const std::shared_ptr<Job>& job) {
    InitialiseCurl();
    // The worker holds a plain pointer, not a share. If it held the last one, the job would be
    // destroyed on its own thread with worker still joinable, which ends the program. The job
    // stays alive because Deliver and the destructor join before letting go of it.
    job->worker = std::thread([this, raw = job.get()] {
        raw->result = Transfer(*raw);
        Finish(*raw);
    });
}

WebFetch::~WebFetch() {
    std::map<WebFetchId, std::shared_ptr<Impl::Job>> jobs;
    {
        // The jobs are moved out so that the joins run without the mutex; a worker needs it in
        // Finish, and waiting for that worker while holding it would deadlock.
        const std::lock_guard lock(impl_->mutex);
        jobs.swap(impl_->jobs);
    }
    // All are told to stop before the first join, so they wind down side by side instead of one
    // after another.
    for (auto& [id, job] : jobs) {
        job->cancelled = true;
    }
    for (auto& [id, job] : jobs) {
        if (job->worker.joinable()) {
            job->worker.join();
        }
    }
}

#else // __EMSCRIPTEN__

namespace {

using Job = WebFetch::Impl::Job;

// Travels through the browser's fetch as userData; its share of the job keeps the request and
// result alive until the answer comes.
struct FetchContext {
    WebFetch::Impl* impl;
    std::shared_ptr<Job> job;
};

// Serves as both the success and the error callback and tells the cases apart by size and status.
// Status 0 means that no HTTP answer came.
void Finished(emscripten_fetch_t* fetch) {
    auto* context = static_cast<FetchContext*>(fetch->userData);
    Job& job = *context->job;
    WebResult& result = job.result;
    result.status = fetch->status;
    result.finalUrl = fetch->url ? fetch->url : "";
    if (fetch->numBytes > job.request.maxBytes) {
        result = Failure(TooLarge(job.request.maxBytes));
    } else if (fetch->status >= 200 && fetch->status < 300) {
        result.ok = true;
        result.body.assign(fetch->data, fetch->data + fetch->numBytes);
    } else {
        result = Failure(fetch->status == 0 ? "the browser could not fetch it"
                                            : "HTTP status " + std::to_string(fetch->status));
    }
    job.fetch = nullptr;
    context->impl->Finish(job);
    emscripten_fetch_close(fetch);
    delete context;
}

} // namespace

// The browser follows redirects itself and keeps a secure page from fetching plain http.
void WebFetch::Impl::Run(const std::shared_ptr<Job>& job) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    static const char* const jsonHeaders[] = {"Content-Type", "application/json", nullptr};
    if (job->request.postJson.empty()) {
        std::strcpy(attributes.requestMethod, "GET");
    } else {
        std::strcpy(attributes.requestMethod, "POST");
        // The browser side reads this memory during the fetch, so it points into the job, which
        // the context keeps alive.
        attributes.requestData = job->request.postJson.c_str();
        attributes.requestDataSize = job->request.postJson.size();
        attributes.requestHeaders = jsonHeaders;
    }
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned>(job->request.totalTimeoutMs);
    attributes.onsuccess = Finished;
    attributes.onerror = Finished;
    attributes.userData = new FetchContext{this, job};
    job->fetch = emscripten_fetch(&attributes, job->request.url.c_str());
}

WebFetch::~WebFetch() {
    for (auto& [id, job] : impl_->jobs) {
        if (job->fetch) {
            auto* context = static_cast<FetchContext*>(job->fetch->userData);
            emscripten_fetch_close(job->fetch);
            delete context;
        }
    }
}

#endif

WebFetch::WebFetch() : impl_(std::make_unique<Impl>()) {}

// Refusals take the same way as real results: the job goes into the map already finished, and the
// next Deliver reports it.
WebFetchId WebFetch::Start(WebRequest request, Done done) {
    auto job = std::make_shared<Impl::Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    std::string why;
    const bool allowed =
        WebAddress::Parse(job->request.url, &why, job->request.allowLocalNetwork).has_value();
    {
        const std::lock_guard lock(impl_->mutex);
        job->id = impl_->nextId++;
        if (!allowed) {
            job->result = Failure(job->request.url + ": " + why);
            // With MaxInFlight at 8, a ninth job fails while eight are in the map, including
            // finished ones still waiting for Deliver.
            job->finished = true;
        } else if (impl_->jobs.size() >= MaxInFlight) {
            job->result = Failure("too many fetches at once");
            job->finished = true;
        }
        impl_->jobs[job->id] = job;
    }
    // Run is called without the lock. Reading finished here is fine, as no transfer has been
    // started for this job yet.
    if (!job->finished) {
        impl_->Run(job);
    }
    return job->id;
}

// The job stays in the map, and in the InFlight count, until its transfer has ended and Deliver
// removes it. An unknown or already delivered id is ignored.
void WebFetch::Cancel(WebFetchId id) {
    const std::lock_guard lock(impl_->mutex);
    if (auto found = impl_->jobs.find(id); found != impl_->jobs.end()) {
        found->second->cancelled = true;
        found->second->done = nullptr;
    }
}

void WebFetch::Deliver() {
    std::vector<std::shared_ptr<Impl::Job>> finished;
    {
        const std::lock_guard lock(impl_->mutex);
        for (auto it = impl_->jobs.begin(); it != impl_->jobs.end();) {
            if (it->second->finished) {
                finished.push_back(it->second);
                it = impl_->jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The callbacks run without the lock, so one may call Start or Cancel; with the mutex held,
    // that would deadlock.
    for (const auto& job : finished) {
#ifndef __EMSCRIPTEN__
        if (job->worker.joinable()) {
            // The worker has set finished and is about to return, so this join is short. It must
            // come before the job is released, as destroying a joinable thread ends the program.
            job->worker.join();
        }
#endif
        if (job->done && !job->cancelled) {
            job->done(job->result);
        }
    }
}

void WebFetch::WaitForTransfers() {
#ifndef __EMSCRIPTEN__
    std::unique_lock lock(impl_->mutex);
    // Counts a refused job as finished and returns at once on an empty map. Results stay in place
    // until Deliver.
    impl_->changed.wait(lock, [this] {
        for (const auto& [id, job] : impl_->jobs) {
            if (!job->finished) {
                return false;
            }
        }
        return true;
    });
#endif
}

size_t WebFetch::InFlight() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->jobs.size();
}

} // namespace Engine
