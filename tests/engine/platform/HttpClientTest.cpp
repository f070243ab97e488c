/*
 * Sends real requests to a loopback server and checks what a caller of HttpClient sees. Answers
 * are parked in a MainThreadQueue, and a callback runs only when the test calls Drain. Most tests
 * use the fixture's SendAndWait, which sends, waits for the queue and drains. Tests about order or
 * lifetime do those steps by hand, and the shared log capture shows what reached the log.
 */
#include "engine/platform/HttpClient.h"

#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "tests/engine/platform/LocalHttpServer.h"

namespace engine {
namespace {

using testing::LocalHttpServer;
using testing::ReceivedRequest;
using testing::Reply;

// Waits (generously: this is about order, not speed) until a result is queued.
bool WaitForQueued(const MainThreadQueue& queue, size_t count = 1) {
    // The deadline is set once, before the loop, so a result that never comes gives false after
    // about 20 seconds instead of hanging the test run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (queue.pending() < count) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Sends through the client and drains until the one callback has run.
    HttpResponse SendAndWait(HttpClient& client, HttpRequest request) {
        // The callback writes here by reference, which works because Drain runs it on this thread
        // while the local is still alive.
        std::optional<HttpResponse> result;
        client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
        // EXPECT rather than ASSERT, since ASSERT expands to a plain return and cannot be used in
        // a method that returns a value. After a failure value_or hands back an empty response.
        EXPECT_TRUE(WaitForQueued(queue));
        queue.Drain();
        EXPECT_TRUE(result.has_value());
        return result.value_or(HttpResponse{});
    }

    // As fixture members these outlive the client, which each test creates as a local. A new
    // fixture is built for each test, so neither queued results nor log lines carry over.
    MainThreadQueue queue;
    LogCapture log;
};

TEST_F(HttpClientTest, PostsJsonWithHeadersAndDeliversTheAnswerOnlyOnDrain) {
    // The request body is spliced in unquoted, so the echo is a nested JSON object and a lookup
    // inside it proves that the non-ASCII id survived both directions.
    LocalHttpServer server([](const ReceivedRequest& r) {
        return Reply{200, R"({"code":200,"status":"OK","data":{"echo":)" + r.body + "}}"};
    });
    HttpClient client(queue);
    JsonValue body = JsonValue::object();
    body["TitleId"] = "ABC";
    body["CustomId"] = "ğ-1";
    std::optional<HttpResponse> result;
    client.PostJson(server.Url("/Client/LoginWithCustomID"), body, {{"X-Authorization", "ticket-secret-123"}},
                    [&](const HttpResponse& r) { result = r; });
    // Must be 1 whether or not the server has answered yet; it is expected to fall to 0 once the
    // callback has run.
    EXPECT_EQ(client.pending(), 1);

    ASSERT_TRUE(WaitForQueued(queue));
    EXPECT_FALSE(result.has_value()) << "delivered before the main thread drained";
    EXPECT_EQ(queue.Drain(), 1u);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->succeeded());
    EXPECT_EQ(result->status, 200);
    auto answer = Json::Parse(result->body);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ((*answer)["data"]["echo"]["CustomId"], "ğ-1");
    EXPECT_EQ(client.pending(), 0);

    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/Client/LoginWithCustomID");
    // The server stores header names in lower case, so the lookup must use that form. A missing
    // header makes at() throw, which fails the test.
    EXPECT_EQ(received[0].headers.at("x-authorization"), "ticket-secret-123");
    EXPECT_EQ(received[0].headers.at("content-type"), "application/json");
    // Compared byte for byte, so this also pins the member order and the lack of spaces.
    EXPECT_EQ(received[0].body, R"({"TitleId":"ABC","CustomId":"ğ-1"})");
    EXPECT_FALSE(log.Contains("ticket-secret-123"));
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotAFailure) {
    LocalHttpServer server([](const ReceivedRequest&) { return Reply{500, R"({"code":500,"error":"Boom"})"}; });
    HttpClient client(queue);
    // The 500 counts as received but not as succeeded, and its body still reaches the caller
    // unchanged.
    const HttpResponse r = SendAndWait(client, {"GET", server.Url("/x"), {}, {}, 5000});
    EXPECT_TRUE(r.received());
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, R"({"code":500,"error":"Boom"})");
}

TEST_F(HttpClientTest, SlowServerTimesOutWithoutLoggingHeaders) {
    LocalHttpServer server([](const ReceivedRequest&) { return Reply{200, "{}", 5000}; });
    HttpClient client(queue);
    // The server holds its answer for 5000 ms while the request allows 200, so the timeout has to
    // end the wait.
    const HttpResponse r =
        SendAndWait(client, {"POST", server.Url("/slow?ticket=abc"), {{"X-Authorization", "secret-ticket"}}, "{}", 200});
    EXPECT_EQ(r.error, HttpError::Timeout);
    EXPECT_EQ(r.status, 0);
    // The expected line goes straight from the path to "failed", so the query string must have
    // been cut from the logged URL.
    EXPECT_TRUE(log.Contains("POST " + server.Url("/slow") + " failed: timeout", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("secret-ticket"));
    EXPECT_FALSE(log.Contains("ticket=abc"));
}

TEST_F(HttpClientTest, RefusedAndDroppedConnectionsAreFailures) {
    HttpClient client(queue);
    // The port was bound and released again, so connecting to it is refused.
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/";
    EXPECT_EQ(SendAndWait(client, {"GET", refusedUrl, {}, {}, 5000}).error, HttpError::CouldNotConnect);

    // Here the connection succeeds and the request is read, but the server closes without writing
    // a byte.
    LocalHttpServer server([](const ReceivedRequest&) { return Reply{200, "", 0, true}; });
    const HttpResponse dropped = SendAndWait(client, {"GET", server.Url("/"), {}, {}, 5000});
    EXPECT_FALSE(dropped.received());
    EXPECT_FALSE(dropped.errorMessage.empty());
}

TEST_F(HttpClientTest, UnsafeRequestsAreRefusedBeforeSending) {
    LocalHttpServer server([](const ReceivedRequest&) { return Reply{200, "{}"}; });
    HttpClient client(queue);
    // Each entry breaks one rule: two schemes other than http, an unsupported method, a space in
    // the URL, a line break in a header value and a space in a header name.
    const std::vector<HttpRequest> refused = {
        {"GET", "file:///etc/passwd", {}, {}, 1000},
        {"GET", "ftp://127.0.0.1/", {}, {}, 1000},
        {"DELETE", server.Url("/"), {}, {}, 1000},
        {"GET", server.Url("/ a"), {}, {}, 1000},
        {"GET", server.Url("/"), {{"X-Authorization", "t\r\nX-Evil: 1"}}, {}, 1000},
        {"GET", server.Url("/"), {{"Bad Name", "v"}}, {}, 1000},
    };
    for (const HttpRequest& request : refused) {
        // A refusal also arrives through the queue as a callback, so callers handle it like any
        // other result.
        const HttpResponse r = SendAndWait(client, request);
        EXPECT_EQ(r.error, HttpError::InvalidRequest) << request.url;
    }
    EXPECT_TRUE(server.received().empty());
    EXPECT_FALSE(log.Contains("X-Evil"));
}

TEST_F(HttpClientTest, ManyRequestsRunTogetherAndEachCallbackRunsOnce) {
    // The body is the request path, which lets one shared callback count answers per request. Only
    // "/0" is held back, for 1500 ms.
    LocalHttpServer server([](const ReceivedRequest& r) { return Reply{200, r.path, r.path == "/0" ? 1500 : 0}; });
    HttpClient client(queue);
    std::map<std::string, int> calls;
    for (int i = 0; i < 8; ++i)
        client.GetJson(server.Url("/" + std::to_string(i)), {}, [&](const HttpResponse& r) { ++calls[r.body]; });
    // The slow first request does not hold up the others.
    ASSERT_TRUE(WaitForQueued(queue, 7));
    queue.Drain();
    EXPECT_EQ(calls.count("/0"), 0u);
    ASSERT_TRUE(WaitForQueued(queue, 1));
    queue.Drain();
    ASSERT_EQ(calls.size(), 8u);
    // Eight keys with a count of 1 each rule out both lost and repeated callbacks.
    for (const auto& [path, count] : calls) EXPECT_EQ(count, 1) << path;
}

TEST_F(HttpClientTest, OversizedAnswerIsCut) {
    // One byte over the limit, the smallest answer that must be refused.
    LocalHttpServer server(
        [](const ReceivedRequest&) { return Reply{200, std::string(HttpClient::kMaxResponseBytes + 1, 'x')}; });
    HttpClient client(queue);
    EXPECT_EQ(SendAndWait(client, {"GET", server.Url("/big"), {}, {}, 10000}).error, HttpError::TooLarge);
}

TEST_F(HttpClientTest, NoCallbackRunsAfterTheClientIsGone) {
    LocalHttpServer server([](const ReceivedRequest& r) { return Reply{200, "{}", r.path == "/slow" ? 3000 : 0}; });
    bool called = false;
    {
        // The inner scope destroys the client while the queue, the server and the flag live on.
        HttpClient client(queue);
        client.GetJson(server.Url("/fast"), {}, [&](const HttpResponse&) { called = true; });
        client.GetJson(server.Url("/slow"), {}, [&](const HttpResponse&) { called = true; });
        // Makes sure one result is already queued when the client goes, while "/slow" is still in
        // flight. Both cases must stay silent in the later Drain.
        ASSERT_TRUE(WaitForQueued(queue));
    }
    queue.Drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
