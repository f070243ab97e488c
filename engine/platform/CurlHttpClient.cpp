// The desktop's HTTP transport: libcurl, certificates verified, on a thread of its own.
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/platform/HttpTransport.h"

namespace engine {
namespace {

void InitCurlOnce() {
    // libcurl's global set-up must precede its other calls; the flag lets several transports share
    // one run of it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Judges the transfer, not the HTTP status: a 404 that arrived whole is CURLE_OK and so None. A
// write error is ambiguous, because Write provokes it on purpose to stop an oversized answer;
// tooLarge tells the two apart.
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

// One libcurl multi handle driven by one thread; the main thread only hands jobs over.
class CurlTransport final : public HttpTransport {
public:
    // One transfer from Start to Finish. It stays behind a unique_ptr because libcurl holds raw
    // pointers to the job, its error buffer and its request body, so its address must not change
    // while ownership moves from incoming through batch to running.
    struct Job {
        HttpRequest request;
        Completion complete;  // posts to the main thread
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        // The easy handle goes first, since it still refers to the header list. It must have left
        // the multi handle by now.
        ~Job() {
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
        }
    };

    CurlTransport() : multi(curl_multi_init()), thread([this] { Run(); }) {}

    // The thread is joined before running is touched, because that map has no lock. Jobs still
    // queued or in flight are dropped without their completion being called. Each easy handle
    // leaves the multi handle before its job frees it.
    ~CurlTransport() override {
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

    // Touches nothing but the locked queue; the libcurl handle is set up later on the worker. The
    // wakeup cuts short the poll in Run, which could otherwise delay the request by up to a
    // second.
    void Start(HttpRequest request, Completion complete) override {
        auto job = std::make_unique<Job>();
        job->request = std::move(request);
        job->complete = std::move(complete);
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }

private:
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        Job& job = *static_cast<Job*>(user);
        const size_t bytes = size * count;
        // Tested before appending, so the body never exceeds the limit. Returning fewer bytes than
        // were offered makes libcurl abort with CURLE_WRITE_ERROR.
        if (job.body.size() + bytes > HttpClient::kMaxResponseBytes) {
            job.tooLarge = true;
            return 0;
        }
        job.body.append(data, bytes);
        return bytes;
    }

    void Begin(std::unique_ptr<Job> job) {
        CURL* easy = curl_easy_init();
        job->easy = easy;
        const HttpRequest& r = job->request;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed: a 302 comes back to the caller as the answer, with its own
        // status.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Limits the whole transfer, connecting included. Zero or a negative value means ten
        // seconds.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.timeoutMs > 0 ? r.timeoutMs : 10000L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransport::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        if (r.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // libcurl does not copy the body, so it has to stay in the job until the transfer
            // ends. The explicit size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
        // No "Expect: 100-continue" round trip before larger bodies.
        job->headers = curl_slist_append(job->headers, "Expect:");
        for (const auto& [name, value] : r.headers)
            job->headers = curl_slist_append(job->headers, (name + ": " + value).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
        curl_multi_add_handle(multi, easy);
        // The map now owns the job, and the easy handle is the key by which Finish finds it.
        running.emplace(easy, std::move(job));
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        // The job leaves the map but lives to the end of this function, so the handle is detached
        // from the multi handle before the destructor cleans it up.
        std::unique_ptr<Job> job = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, easy);

        HttpResponse response;
        response.error = ErrorOf(code, job->tooLarge);
        if (response.received()) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(job->body);
        } else {
            // The most specific text wins: the size limit, then the details libcurl wrote to the
            // buffer, then its general text for the code.
            response.errorMessage = job->tooLarge ? "the answer is larger than " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes"
                                    : job->errorBuffer[0] ? job->errorBuffer
                                                          : curl_easy_strerror(code);
        }
        job->complete(std::move(response));
    }

    // Each round takes new jobs, moves all transfers on, reports the finished ones and sleeps.
    // Every use of the easy handles happens here until the thread is joined, so they need no lock.
    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> batch;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                // Swapping empties the queue in one step, so Start never waits while handles are
                // being set up.
                batch.swap(incoming);
            }
            for (auto& job : batch) Begin(std::move(job));
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            // The result is read from the message before Finish removes the handle, as the removal
            // invalidates the message.
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            // Returns early on socket activity or a wakeup. A wakeup sent before the poll begins
            // still counts, so a job queued after the swap is not left waiting.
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

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::Make() {
    InitCurlOnce();
    return std::make_unique<CurlTransport>();
}

}  // namespace engine
