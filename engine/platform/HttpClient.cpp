/*
 * Checks outgoing HTTP requests, hands them to the platform's transport and brings each answer
 * back through the queue. PostJson and GetJson add default headers and call Send, which either
 * passes the request to the transport or makes up a refusal itself. Both outcomes take the same
 * route: a completion posts to the queue, and the posted task calls Deliver, which logs a failure
 * and runs the callback. The alive_ token links the two ends, letting a task that outlives the
 * client notice and do nothing.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/HttpTransport.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 0x7F would be where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The address without its query or fragment, which may carry secrets.
std::string UrlForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Why a request cannot be sent as it stands, or "" when it can.
std::string Problem(const HttpRequest& request) {
    const std::string url = Lower(request.url.substr(0, 8));
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return "only http and https addresses are sent";
    // Without the cast, bytes above 0x7F would be negative where char is signed and be refused as
    // control characters.
    if (std::any_of(request.url.begin(), request.url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
        return "the address holds white space or control characters";
    // The comparison is case-sensitive, so "get" is refused.
    if (request.method != "GET" && request.method != "POST") return "unsupported method " + request.method;
    for (const auto& [name, value] : request.headers) {
        // The empty name needs its own test because all_of is true for an empty range.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); }))
            return "a header name is not a plain token";
        // The explicit length 3 keeps the NUL in the search set; a view built from the bare
        // literal would end before it.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "the value of header " + name + " holds a line break";
    }
    return {};
}

}  // namespace

const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::InvalidRequest: return "invalid request";
        case HttpError::CouldNotConnect: return "could not connect";
        case HttpError::Timeout: return "timeout";
        case HttpError::TooLarge: return "answer too large";
        case HttpError::Tls: return "TLS failure";
        case HttpError::Other: return "transfer failed";
    }
    return "?";
}

// The bool inside alive_ is not read; only whether the shared object still exists counts.
HttpClient::HttpClient(MainThreadQueue& queue)
    : queue_(queue), alive_(std::make_shared<bool>(true)), transport_(HttpTransport::Make()) {}

HttpClient::~HttpClient() {
    // Callbacks already queued see the client gone and do nothing.
    alive_.reset();
    // Completions reach queue_ through this from the transport's thread, so the transport must be
    // gone before the members are.
    transport_.reset();
}

// An HTTP error status such as 404 counts as received, so it reaches the callback without a
// warning here.
void HttpClient::Deliver(Callback callback, HttpResponse response, std::string what) {
    if (!response.received())
        Log::Warning("[HttpClient] " + what + " failed: " + ToString(response.error) + " (" + response.errorMessage + ")");
    // Counted down before the callback, which therefore sees its own request as finished. No
    // member is touched after the callback.
    --pending_;
    callback(response);
}

// pending_ is a plain int that Deliver changes on the main thread, so Send belongs on that thread
// too.
void HttpClient::Send(HttpRequest request, Callback callback) {
    ++pending_;
    // Built before the request is moved into the transport, since the log line needs its method
    // and address later.
    std::string what = request.method + " " + UrlForLog(request.url);
    // Delivery checks the client on the main thread, where the client is also destroyed.
    auto deliverLater = [this, alive = std::weak_ptr<bool>(alive_), callback = std::move(callback),
                         what](HttpResponse response) mutable {
        queue_.Post([this, alive, callback, what, response = std::move(response)]() mutable {
            if (alive.lock()) Deliver(std::move(callback), std::move(response), std::move(what));
        });
    };
    if (std::string problem = Problem(request); !problem.empty()) {
        HttpResponse refused;
        refused.error = HttpError::InvalidRequest;
        refused.errorMessage = std::move(problem);
        // A refusal is queued like an answer, so the caller need not expect its callback from
        // within Send.
        deliverLater(std::move(refused));
        return;
    }
    transport_->Start(std::move(request), std::move(deliverLater));
}

namespace {
// A header the caller has set wins, whatever its letter case: "content-type" already present keeps
// "Content-Type" from being added twice.
void AddDefaultHeader(std::vector<std::pair<std::string, std::string>>& headers, const char* name, const char* value) {
    const std::string lower = Lower(name);
    for (const auto& header : headers)
        if (Lower(header.first) == lower) return;
    headers.emplace_back(name, value);
}
}  // namespace

void HttpClient::PostJson(std::string url, const JsonValue& body, std::vector<std::pair<std::string, std::string>> headers,
                          Callback callback, long timeoutMs) {
    AddDefaultHeader(headers, "Content-Type", "application/json");
    AddDefaultHeader(headers, "Accept", "application/json");
    // Json::Write replaces invalid UTF-8, so a bad string in the body does not throw here.
    Send({"POST", std::move(url), std::move(headers), Json::Write(body), timeoutMs}, std::move(callback));
}

void HttpClient::GetJson(std::string url, std::vector<std::pair<std::string, std::string>> headers, Callback callback,
                         long timeoutMs) {
    AddDefaultHeader(headers, "Accept", "application/json");
    Send({"GET", std::move(url), std::move(headers), {}, timeoutMs}, std::move(callback));
}

int HttpClient::pending() const { return pending_; }

}  // namespace engine
