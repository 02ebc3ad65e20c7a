/*
 * Runs the fetcher against a small local HTTP server and checks results, limits, redirects,
 * refusals and cancelling. Start hands over a request, and its callback runs later from Deliver,
 * which the tests must keep calling as a game would once a frame. FetchNow does that until the
 * result is there, and Request supplies small limits so that failures come quickly. The failure
 * table lets the server misbehave in a different way per row and expects a reason and no body.
 */
#include "engine/platform/WebFetch.h"

#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using TestSupport::HttpReply;

// Delivers like the runtime's frames do until the result arrives; also counts the frames.
std::optional<Engine::WebResult> FetchNow(Engine::WebFetch& web, Engine::WebRequest request,
                                          int* frames = nullptr) {
    // The callback writes to this local variable, so after giving up the caller must not deliver
    // from the same fetcher again. An empty result means that no callback came in time.
    std::optional<Engine::WebResult> result;
    web.Start(std::move(request), [&result](const Engine::WebResult& done) { result = done; });
    // Eight seconds is well above the 1.5 seconds a request from Request may take, so a slow
    // server shows up as the fetcher's own timeout and not as an empty result.
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(8);
    while (!result && Clock::now() < giveUp) {
        web.Deliver();
        if (frames) {
            ++*frames;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return result;
}

// The default of 1024 bytes lies below the 5000 characters some replies carry, and the short
// timeouts keep the failing cases within their three seconds.
Engine::WebRequest Request(const std::string& url, size_t maxBytes = 1024) {
    Engine::WebRequest request;
    request.url = url;
    request.maxBytes = maxBytes;
    request.connectTimeoutMs = 1000;
    request.totalTimeoutMs = 1500;
    return request;
}

TEST(WebFetchTest, FetchesTheBodyFromALoopbackServer) {
    TestSupport::TestHttpServer server;
    server.Serve("/list.json", HttpReply::Ok(R"({"games": []})"));
    Engine::WebFetch web;
    const auto result = FetchNow(web, Request(server.Url("/list.json")));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->Text(), R"({"games": []})");
}

TEST(WebFetchTest, FollowsACheckedRedirect) {
    TestSupport::TestHttpServer server;
    server.Serve("/old", HttpReply::Redirect(server.Url("/new")));
    server.Serve("/new", HttpReply::Ok("moved"));
    Engine::WebFetch web;
    const auto result = FetchNow(web, Request(server.Url("/old")));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->Text(), "moved");
    // The result names the address that finally answered, not the one asked for.
    EXPECT_EQ(result->finalUrl, server.Url("/new"));
}

// The expected text is only a part of the error, so the wording around it may change.
struct FailureCase {
    const char* name;
    HttpReply reply;
    const char* expected;
};

class WebFetchFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WebFetchFailureTest, EndsWithAReasonAndNoBody) {
    TestSupport::TestHttpServer server;
    HttpReply reply = GetParam().reply;
    // The server's address is known only once it runs, so the table says self and the loop back to
    // the same item is filled in here.
    if (reply.location == "self") {
        reply.location = server.Url("/item");
    }
    server.Serve("/item", reply);
    Engine::WebFetch web;
    const Clock::time_point start = Clock::now();
    const auto result = FetchNow(web, Request(server.Url("/item")));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    // Holds even where some bytes had arrived before the failure, as with the cut-off answer.
    EXPECT_TRUE(result->body.empty());
    EXPECT_NE(result->error.find(GetParam().expected), std::string::npos) << result->error;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

// The size limit is tested both ways: with a length the reply can be refused up front, without one
// the bytes must be counted as they arrive. The cut-off answer sends 8 characters but claims 500.
// The redirect to itself ends after the third hop.
INSTANTIATE_TEST_SUITE_P(
    Replies, WebFetchFailureTest,
    ::testing::Values(
        FailureCase{"NotFound", HttpReply::Status(404, "gone"), "HTTP status 404"},
        FailureCase{"LargerThanItsLength", HttpReply::Ok(std::string(5000, 'x')), "larger than 1024"},
        FailureCase{"LargerWithoutALength", HttpReply::Ok(std::string(5000, 'x')).WithoutLength(),
                    "larger than 1024"},
        FailureCase{"TrickledTooSlowly", HttpReply::Ok(std::string(200, 'x')).Trickled(50), "timed out"},
        FailureCase{"CutOffAnswer", HttpReply::Ok("{\"games\"").Claiming(500), "partial"},
        FailureCase{"RedirectLoop", HttpReply::Redirect("self"), "more than 3 redirects"},
        FailureCase{"RedirectToPlainHttpElsewhere", HttpReply::Redirect("http://games.example.com/x"),
                    "refused redirect"},
        FailureCase{"RedirectToAFile", HttpReply::Redirect("file:///etc/passwd"), "refused redirect"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST(WebFetchTest, ARedirectToAnotherHostIsRefusedBeforeItIsTaken) {
    TestSupport::TestHttpServer server;
    std::string elsewhere = server.Url("/x");
    // Replaces the 9 characters of the host and keeps the port. The new host is loopback too and
    // would be accepted as a first address, so only the change of host can be the reason for the
    // refusal.
    elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "127.0.0.2");
    server.Serve("/list.json", HttpReply::Redirect(elsewhere));
    Engine::WebFetch web;
    const auto result = FetchNow(web, Request(server.Url("/list.json")));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(
        result->error.find("refused redirect to " + elsewhere + ": a redirect to another host (127.0.0.2)"),
        std::string::npos)
        << result->error;
}

TEST(WebFetchTest, RefusedAddressAnswersInALaterDeliveryWithoutConnecting) {
    Engine::WebFetch web;
    bool called = false;
    std::string error;
    web.Start(Request("http://games.example.com/list.json"), [&](const Engine::WebResult& result) {
        called = true;
        error = result.error;
    });
    // Even a refusal known at once must not call back from inside Start, so callers can rely on
    // the callback coming from Deliver.
    EXPECT_FALSE(called);
    web.Deliver();
    EXPECT_TRUE(called);
    EXPECT_NE(error.find("only to this machine"), std::string::npos) << error;
}

TEST(WebFetchTest, CancelledFetchNeverCallsBackAndShutdownDoesNotWaitForTheServer) {
    TestSupport::TestHttpServer server;
    server.Serve("/slow", HttpReply::Ok(std::string(100, 'x')).Trickled(100));
    const Clock::time_point start = Clock::now();
    bool called = false;
    {
        Engine::WebFetch web;
        Engine::WebRequest request = Request(server.Url("/slow"));
        // With a timeout of a minute, a quick end of the test can only come from the shutdown
        // breaking off the fetch, not from the request running out of time.
        request.totalTimeoutMs = 60000;
        const Engine::WebFetchId cancelled =
            web.Start(request, [&](const Engine::WebResult&) { called = true; });
        web.Start(request, [&](const Engine::WebResult&) { called = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        web.Cancel(cancelled);
        web.Deliver();
        // A cancelled fetch still counts here until its transfer has really ended, so both are in
        // flight.
        EXPECT_EQ(web.InFlight(), 2u);
    }
    // Neither callback may run: the first fetch was cancelled, the second was cut off when the
    // fetcher was destroyed at the end of the scope.
    EXPECT_FALSE(called);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

} // namespace
