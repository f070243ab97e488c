// The browser's HTTP transport: fetch on the page's main thread, redirects not followed, the
// answer capped at HttpClient::kMaxResponseBytes, the time limit through an abort. The browser
// verifies certificates and applies its own cross-origin rules, which it does not explain to the
// page: a refused request is reported as one that could not connect.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/HttpTransport.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

// The JavaScript below reports errors by these numbers.
static_assert(static_cast<int>(HttpError::None) == 0 && static_cast<int>(HttpError::CouldNotConnect) == 2 &&
              static_cast<int>(HttpError::Timeout) == 3 && static_cast<int>(HttpError::TooLarge) == 4 &&
              static_cast<int>(HttpError::Other) == 6);

// Runs one request on the page and reports its end through finish. The strings and the body are
// copied out of the heap before the first await, so the caller's pointers need to last only for
// the call. The page's map of controllers decides who may report: finish goes on only if it
// removes the id itself, so a request ends once at most and a cancelled one stays silent. The
// variable why tells the catch whether the timer caused the abort or the fetch failed by itself.
EM_JS(void, StartFetch,
      (int id, const char* methodText, const char* urlText, const char* headersJson, const char* bodyData,
       int bodyLength, int timeoutMs, int maxBytes),
      {
          const method = UTF8ToString(methodText);
          const url = UTF8ToString(urlText);
          const headers = JSON.parse(UTF8ToString(headersJson));
          const body = method === "POST" ? HEAPU8.slice(bodyData, bodyData + bodyLength) : undefined;
          const inFlight = Module.lexilinkHttp || (Module.lexilinkHttp = new Map());
          const controller = new AbortController();
          let why = "";
          const finish = (error, status, bytes, message) => {
              clearTimeout(timer);
              if (!inFlight.delete(id)) return;  // cancelled: nobody waits for it
              const length = bytes ? bytes.length : 0;
              const data = length ? Module._lexilink_http_buffer(length) : 0;
              if (length) HEAPU8.set(bytes, data);
              const messageSize = lengthBytesUTF8(message) + 1;
              const messageData = Module._lexilink_http_buffer(messageSize);
              stringToUTF8(message, messageData, messageSize);
              Module._lexilink_http_done(id, error, status, data, length, messageData);
          };
          const timer = setTimeout(() => { why = "timeout"; controller.abort(); }, timeoutMs);
          inFlight.set(id, controller);
          (async () => {
              const response = await fetch(url, {
                  method, headers, body, redirect: "manual", credentials: "omit", cache: "no-store",
                  signal: controller.signal
              });
              if (response.type === "opaqueredirect") {
                  // With manual redirects the browser hides the real status and target, so status
                  // 0 goes back with the error.
                  finish(6, 0, null, "the server answered with a redirect, which is not followed");
                  return;
              }
              const parts = [];
              let size = 0;
              if (response.body) {
                  const reader = response.body.getReader();
                  for (;;) {
                      const { done, value } = await reader.read();
                      if (done) break;
                      size += value.length;
                      // Counted before the chunk is kept, so the total held stays within the
                      // limit; an answer of exactly maxBytes passes.
                      if (size > maxBytes) {
                          why = "too large";
                          controller.abort();
                          finish(4, 0, null, "the answer is larger than " + maxBytes + " bytes");
                          return;
                      }
                      parts.push(value);
                  }
              }
              const bytes = new Uint8Array(size);
              let at = 0;
              for (const part of parts) { bytes.set(part, at); at += part.length; }
              finish(0, response.status, bytes, "");
          })().catch((e) => {
              if (why === "timeout") finish(3, 0, null, "no answer within " + timeoutMs + " ms");
              else if (why === "") finish(2, 0, null, "the browser could not reach the address or refused it (" + e + ")");
          });
      });

// The abort makes the pending fetch reject, and its catch still calls finish; with the id already
// removed, finish only clears the timer and returns. An id that has ended or is unknown is
// ignored.
EM_JS(void, CancelFetch, (int id), {
    const inFlight = Module.lexilinkHttp;
    const controller = inFlight && inFlight.get(id);
    if (!controller) return;
    inFlight.delete(id);
    controller.abort();
});

class WebTransport;

// Requests in flight by their number, on the browser's main thread.
struct InFlight {
    // Compared only, so that a transport being destroyed can find its own requests.
    WebTransport* owner;
    // Moved out and called when the request ends, or dropped uncalled when the owner is destroyed
    // first.
    HttpTransport::Completion complete;
};
// Guards inFlight and lastId, since Start may run on any thread while answers arrive on the main
// one.
std::mutex inFlightMutex;
std::map<int, InFlight> inFlight;
// Shared by all transports, as the page keeps a single map of ids for them too.
int lastId = 0;

// Carries a request to the main thread; it is allocated on the heap because Start may return
// before it is read.
struct PendingStart {
    int id;
    HttpRequest request;
};

// Takes ownership of start and deletes it once StartFetch has made its copies.
void StartOnMainThread(PendingStart* start) {
    JsonValue headers = JsonValue::object();
    for (const auto& [name, value] : start->request.headers) headers[name] = value;
    const HttpRequest& r = start->request;
    // A time limit of zero or less becomes 10000 ms.
    StartFetch(start->id, r.method.c_str(), r.url.c_str(), Json::Write(headers).c_str(), r.body.data(), static_cast<int>(r.body.size()),
               static_cast<int>(r.timeoutMs > 0 ? r.timeoutMs : 10000), static_cast<int>(HttpClient::kMaxResponseBytes));
    delete start;
}

// Keeps no state in the object itself: its requests sit in the shared inFlight table under its
// address. Completions run on the browser's main thread, whichever thread called Start.
class WebTransport final : public HttpTransport {
public:
    // Removes this transport's entries first, so an answer that arrives later finds no id and is
    // discarded, and then aborts the fetches with the lock released.
    ~WebTransport() override {
        std::vector<int> cancelled;
        {
            std::lock_guard lock(inFlightMutex);
            for (auto it = inFlight.begin(); it != inFlight.end();) {
                if (it->second.owner != this) {
                    ++it;
                    continue;
                }
                cancelled.push_back(it->first);
                it = inFlight.erase(it);
            }
        }
        for (const int id : cancelled) {
            // Off the main thread the abort is only posted, and the destructor does not wait for
            // it.
            if (emscripten_is_main_browser_thread()) CancelFetch(id);
            else MAIN_THREAD_ASYNC_EM_ASM({ const c = Module.lexilinkHttp && Module.lexilinkHttp.get($0); if (c) { Module.lexilinkHttp.delete($0); c.abort(); } }, id);
        }
    }

    void Start(HttpRequest request, Completion complete) override {
        int id;
        {
            std::lock_guard lock(inFlightMutex);
            id = ++lastId;
            // Registered before the fetch is started, so that lexilink_http_done finds the entry
            // however soon the answer comes.
            inFlight.emplace(id, InFlight{this, std::move(complete)});
        }
        auto* start = new PendingStart{id, std::move(request)};
        // On the main thread the fetch begins within this call; from another thread it is queued
        // and Start returns at once.
        if (emscripten_is_main_browser_thread()) StartOnMainThread(start);
        else emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &StartOnMainThread, start);
    }
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::Make() { return std::make_unique<WebTransport>(); }

}  // namespace engine

extern "C" {

// Called from finish for the body and the message; the memory belongs to lexilink_http_done once
// it is passed there.
EMSCRIPTEN_KEEPALIVE char* lexilink_http_buffer(int size) { return static_cast<char*>(std::malloc(static_cast<size_t>(size))); }

// The end of one request, with the buffers lexilink_http_buffer gave; they are freed here.
EMSCRIPTEN_KEEPALIVE void lexilink_http_done(int id, int error, int status, char* body, int bodyLength, char* message) {
    engine::HttpResponse response;
    response.error = static_cast<engine::HttpError>(error);
    response.status = status;
    // An empty answer comes as a null body. The explicit length keeps zero bytes inside the data.
    if (body) response.body.assign(body, static_cast<size_t>(bodyLength));
    response.errorMessage = message ? message : "";
    // Freed before the lookup, so the early return for a request that is gone leaks neither
    // buffer.
    std::free(body);
    std::free(message);
    engine::HttpTransport::Completion complete;
    {
        std::lock_guard lock(engine::inFlightMutex);
        auto it = engine::inFlight.find(id);
        // The owner was destroyed while the answer was on its way.
        if (it == engine::inFlight.end()) return;
        complete = std::move(it->second.complete);
        engine::inFlight.erase(it);
    }
    // Called after the lock is released: a completion that starts another request locks the same
    // mutex, which would deadlock if it were still held here.
    complete(std::move(response));
}

}  // extern "C"
