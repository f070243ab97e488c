#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
    if (std::any_of(request.url.begin(), request.url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
        return "the address holds white space or control characters";
    if (request.method != "GET" && request.method != "POST") return "unsupported method " + request.method;
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); }))
            return "a header name is not a plain token";
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "the value of header " + name + " holds a line break";
    }
    return {};
}

HttpError ErrorOf(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::CouldNotConnect;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM: return HttpError::Tls;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::InvalidRequest;
        case CURLE_WRITE_ERROR: return tooLarge ? HttpError::TooLarge : HttpError::Other;
        default: return HttpError::Other;
    }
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

// One libcurl multi handle driven by one thread; the main thread only hands jobs over.
struct HttpClient::Worker {
    struct Job {
        HttpRequest request;
        std::function<void(HttpResponse)> complete;  // posts to the main thread
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        ~Job() {
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
        }
    };

    Worker() : multi(curl_multi_init()), thread([this] { Run(); }) {}

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [easy, job] : running) curl_multi_remove_handle(multi, easy);
        running.clear();
        curl_multi_cleanup(multi);
    }

    void Add(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        Job& job = *static_cast<Job*>(user);
        const size_t bytes = size * count;
        if (job.body.size() + bytes > kMaxResponseBytes) {
            job.tooLarge = true;
            return 0;
        }
        job.body.append(data, bytes);
        return bytes;
    }

    void Start(std::unique_ptr<Job> job) {
        CURL* easy = curl_easy_init();
        job->easy = easy;
        const HttpRequest& r = job->request;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.timeoutMs > 0 ? r.timeoutMs : 10000L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        if (r.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
        // No "Expect: 100-continue" round trip before larger bodies.
        job->headers = curl_slist_append(job->headers, "Expect:");
        for (const auto& [name, value] : r.headers)
            job->headers = curl_slist_append(job->headers, (name + ": " + value).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
        curl_multi_add_handle(multi, easy);
        running.emplace(easy, std::move(job));
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        std::unique_ptr<Job> job = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, easy);

        HttpResponse response;
        response.error = ErrorOf(code, job->tooLarge);
        if (response.received()) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(job->body);
        } else {
            response.errorMessage = job->tooLarge ? "the answer is larger than " + std::to_string(kMaxResponseBytes) + " bytes"
                                    : job->errorBuffer[0] ? job->errorBuffer
                                                          : curl_easy_strerror(code);
        }
        job->complete(std::move(response));
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> batch;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                batch.swap(incoming);
            }
            for (auto& job : batch) Start(std::move(job));
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM* multi;
    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> incoming;  // guarded by mutex
    bool stopping = false;                       // guarded by mutex
    std::map<CURL*, std::unique_ptr<Job>> running;  // worker thread only
    std::thread thread;                          // last: starts once the rest exists
};

HttpClient::HttpClient(MainThreadQueue& queue) : queue_(queue), alive_(std::make_shared<bool>(true)) {
    InitCurlOnce();
    worker_ = std::make_unique<Worker>();
}

HttpClient::~HttpClient() {
    // Callbacks already queued see the client gone and do nothing.
    alive_.reset();
    worker_.reset();
}

void HttpClient::Deliver(Callback callback, HttpResponse response, std::string what) {
    if (!response.received())
        Log::Warning("[HttpClient] " + what + " failed: " + ToString(response.error) + " (" + response.errorMessage + ")");
    --pending_;
    callback(response);
}

void HttpClient::Send(HttpRequest request, Callback callback) {
    ++pending_;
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
        deliverLater(std::move(refused));
        return;
    }
    auto job = std::make_unique<Worker::Job>();
    job->request = std::move(request);
    job->complete = std::move(deliverLater);
    worker_->Add(std::move(job));
}

namespace {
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
    Send({"POST", std::move(url), std::move(headers), Json::Write(body), timeoutMs}, std::move(callback));
}

void HttpClient::GetJson(std::string url, std::vector<std::pair<std::string, std::string>> headers, Callback callback,
                         long timeoutMs) {
    AddDefaultHeader(headers, "Accept", "application/json");
    Send({"GET", std::move(url), std::move(headers), {}, timeoutMs}, std::move(callback));
}

int HttpClient::pending() const { return pending_; }

}  // namespace engine
