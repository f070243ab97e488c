// How an HttpClient's requests travel: libcurl on a worker thread on the desktop
// (CurlHttpClient.cpp), the browser's fetch on the web (WebHttpClient.cpp).
#pragma once

#include <functional>
#include <memory>

#include "engine/platform/HttpClient.h"

namespace engine {

class HttpTransport {
public:
    using Completion = std::function<void(HttpResponse)>;

    // The platform's transport.
    static std::unique_ptr<HttpTransport> Make();

    // Cancels what is still in flight; no completion runs afterwards.
    virtual ~HttpTransport() = default;

    // Sends a request that has passed the client's checks; `complete` runs exactly once, on the
    // transport's own thread, with the answer or the reason none came.
    virtual void Start(HttpRequest request, Completion complete) = 0;
};

}  // namespace engine
