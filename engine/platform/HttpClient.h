// Asynchronous HTTP and HTTPS requests: sent off the main thread (libcurl's worker on the
// desktop, the browser's fetch on the web), answered on the main thread when the owner's
// MainThreadQueue is drained.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"

namespace engine {

class HttpTransport;
class MainThreadQueue;

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;             // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    long timeoutMs = 10000;  // the whole exchange, connection included
};

enum class HttpError {
    None,             // an answer arrived (its status may still be an error status)
    InvalidRequest,   // refused before sending: bad scheme, method or header
    CouldNotConnect,  // refused, unreachable or name not found
    Timeout,
    TooLarge,         // the answer passed kMaxResponseBytes
    Tls,              // certificate or handshake failure
    Other,
};

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;  // HTTP status, 0 when no answer arrived
    std::string body;
    std::string errorMessage;  // what went wrong, for the log

    bool received() const { return error == HttpError::None; }
    bool succeeded() const { return received() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr std::size_t kMaxResponseBytes = 8 * 1024 * 1024;

    // Results are posted to the queue, which must outlive the client.
    explicit HttpClient(MainThreadQueue& queue);
    // Cancels what is still in flight; no callback of this client runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request at once; the callback runs on the main thread at a drain of the
    // queue, exactly once (unless the client is destroyed first). Certificates are verified,
    // redirects are not followed. Header values are never logged.
    void Send(HttpRequest request, Callback callback);
    void PostJson(std::string url, const JsonValue& body, std::vector<std::pair<std::string, std::string>> headers,
                  Callback callback, long timeoutMs = 10000);
    void GetJson(std::string url, std::vector<std::pair<std::string, std::string>> headers, Callback callback,
                 long timeoutMs = 10000);

    // Requests sent whose callback has not run yet.
    int pending() const;

private:
    void Deliver(Callback callback, HttpResponse response, std::string what);

    MainThreadQueue& queue_;
    std::shared_ptr<bool> alive_;
    int pending_ = 0;
    std::unique_ptr<HttpTransport> transport_;
};

const char* ToString(HttpError error);

}  // namespace engine
