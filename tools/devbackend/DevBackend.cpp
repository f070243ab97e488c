#include "DevBackend.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <tuple>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace devbackend {

using engine::Json;

namespace {

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "NoContent";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 405: return "MethodNotAllowed";
        case 413: return "PayloadTooLarge";
        case 500: return "InternalServerError";
        default: return "Unknown";
    }
}

// The third field holds extra headers and stays empty here; Handle adds the cross-origin ones
// afterwards.
DevBackend::Answer Ok(JsonValue data) {
    return {200, Json::Write(JsonValue{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}), {}};
}

// The envelope carries two names: "status" follows from the HTTP code, while "error" is the
// caller's own. A 401 with "NotAuthenticated" thus has the status "Unauthorized" and the error
// "NotAuthenticated".
DevBackend::Answer Failure(int status, const std::string& error, int errorCode, const std::string& message) {
    return {status,
            Json::Write(JsonValue{{"code", status},
                                  {"status", Reason(status)},
                                  {"error", error},
                                  {"errorCode", errorCode},
                                  {"errorMessage", message}}),
            {}};
}

// gmtime_r fills the local tm, so threads do not share the static buffer that gmtime uses. The
// text has 20 characters, well within the 32 given.
std::string UtcNow() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Each turn adds 16 digits, padded with zeros, and the surplus is cut at the end: 32 digits take
// two turns, 20 would take two and drop 12. The lock is needed because the workers share one
// generator.
std::string RandomHex(std::size_t digits) {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard lock(mutex);
    std::string out;
    while (out.size() < digits) {
        char chunk[17];
        std::snprintf(chunk, sizeof chunk, "%016llX", static_cast<unsigned long long>(generator()));
        out += chunk;
    }
    out.resize(digits);
    return out;
}

// No list, or an empty one, asks for all keys. Entries that are not strings match nothing.
bool WantedKey(const JsonValue& keys, const std::string& key) {
    if (!keys.is_array() || keys.empty()) return true;
    return std::any_of(keys.begin(), keys.end(), [&](const JsonValue& k) { return k.is_string() && k == key; });
}

// Applies {"key": "value" | null} to a data store of records; answers an error text or "".
std::string ApplyData(JsonValue& records, const JsonValue& data, const std::string& permission) {
    if (!data.is_object()) return "Data must be an object of strings";
    // All values are checked before the first one is applied, so a bad value leaves the records
    // untouched.
    for (const auto& [key, value] : data.items())
        if (!value.is_string() && !value.is_null()) return "the value of " + key + " is not a string";
    if (!records.is_object()) records = JsonValue::object();
    for (const auto& [key, value] : data.items()) {
        if (value.is_null()) {
            records.erase(key);
        } else {
            // The record is replaced whole, so its time and permission are renewed even if the
            // value is the same. Keys absent from data keep their old records.
            records[key] = JsonValue{{"Value", value}, {"LastUpdated", UtcNow()}, {"Permission", permission}};
        }
    }
    return {};
}

// The player's user and publisher data within the per-player limit.
bool WithinPlayerLimit(const JsonValue& player) {
    // Measures the JSON text of both parts together, so keys, timestamps and permissions count
    // towards the limit as well as the values. It is called after a change has been applied and
    // relies on Call to undo one that is too large.
    return Json::Write(Json::GetObject(player, "userData")).size() +
               Json::Write(Json::GetObject(player, "publisherData")).size() <=
           DevBackend::kMaxPlayerDataBytes;
}

// Comparison whose time does not depend on where the texts differ.
bool SameSecret(const std::string& given, const std::string& secret) {
    // A wrong length is noted first, because the wrapped index alone would let a repetition pass:
    // "abcabc" against "abc" gives no differing byte but still fails. An empty secret matches
    // nothing, and the max keeps the modulo from dividing by zero.
    unsigned char difference = given.size() == secret.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ secret[i % std::max<std::size_t>(secret.size(), 1)]);
    return difference == 0 && !secret.empty();
}

// The host of a Host header, without its port.
std::string HostName(const std::string& host) {
    // An IPv6 address has colons of its own, so it is cut after the bracket: "[::1]:8080" gives
    // "[::1]". Without a closing bracket npos + 1 wraps to 0 and the result is empty, which is no
    // loopback name.
    if (!host.empty() && host[0] == '[') return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

bool IsLoopbackHost(const std::string& host) {
    const std::string name = HostName(host);
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

// Names the exceptions, so a path not listed here, even an unknown one, takes the course in Call
// that copies the store and can write the file. SetFault is listed because faults are not part of
// the store. Add new read-only calls here to spare them that work.
bool IsMutating(const std::string& path) {
    return path != "/Client/GetTitleData" && path != "/Client/GetUserData" && path != "/Admin/GetPlayer" &&
           path != "/Admin/GetStore" && path != "/Admin/SetFault";
}

// A fixed set of workers with a bounded queue of accepted connections: when the queue is full
// the accepting thread waits, and further connections wait in the kernel's backlog instead of
// each taking a thread.
class BoundedPool : public httplib::TaskQueue {
public:
    // The threads start in the constructor's body, when all members they use have been
    // initialized.
    BoundedPool(int workers, int maxWaiting) : maxWaiting_(static_cast<std::size_t>(maxWaiting)) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }
    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(mutex_);
        // Stopping also ends the wait, and the job is then queued even above the limit, so the
        // accepting thread cannot stay blocked here during a stop.
        room_.wait(lock, [this] { return jobs_.size() < maxWaiting_ || stopping_; });
        jobs_.push_back(std::move(fn));
        work_.notify_one();
    }
    // Both conditions are notified because idle workers wait on one and the accepting thread on
    // the other. The lock is released before the joins, as workers need it to leave.
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        room_.notify_all();
        for (auto& thread : threads_) thread.join();
    }
    // Lets a waiting accept go on so the server can stop.
    void Stopping() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        room_.notify_all();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
                // The queue can be empty here only when stopping, so workers finish the jobs
                // already queued before they leave.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // The job has left the queue, so there is room for another while this one runs. It
            // runs without the lock, or the workers would take turns.
            room_.notify_one();
            job();
        }
    }
    std::size_t maxWaiting_;
    std::mutex mutex_;
    std::condition_variable work_, room_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace

// The HTTP side: cpp-httplib's server with the limits, and a watchdog that ends connections
// that outlive their deadline. The library's timeouts bound each read and write; a client that
// trickles a byte at a time would otherwise hold a worker for as long as it likes.
class DevBackend::HttpServer {
public:
    explicit HttpServer(DevBackend& owner) : owner_(owner) {
        // The server owns the pool it gets from here; pool_ is a second pointer to it, kept so
        // Stop can release an accept that waits for room.
        server_.new_task_queue = [this] {
            auto* pool = new BoundedPool(kWorkerThreads, kMaxWaitingConnections);
            pool_.store(pool);
            return pool;
        };
        server_.set_read_timeout(kIoTimeoutSeconds, 0);
        server_.set_write_timeout(kIoTimeoutSeconds, 0);
        server_.set_keep_alive_timeout(kIoTimeoutSeconds);
        // A connection is closed after 16 requests, so a client that keeps it open gives its
        // worker back in time.
        server_.set_keep_alive_max_count(16);
        server_.set_payload_max_length(kMaxBodyBytes);
        auto handler = [this](const httplib::Request& in, httplib::Response& out) {
            Request request;
            request.method = in.method;
            request.path = in.path;
            request.body = in.body;
            for (const auto& [name, value] : in.headers) {
                std::string lower = name;
                std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
                // Header names are case-insensitive in HTTP, and Handle looks them up in lower
                // case. If a name occurs twice, the later one in the iteration wins.
                request.headers[lower] = value;
            }
            Answer answer;
            owner_.ServeHttp(request, answer);
            out.status = answer.status;
            for (const auto& [name, value] : answer.headers) out.set_header(name, value);
            if (!answer.body.empty()) out.set_content(answer.body, "application/json");
        };
        // Each method is routed to the same handler, so a PUT, for instance, gets the JSON
        // envelope with 405 from Handle instead of the library's own answer.
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        server_.Options(".*", handler);
        server_.Put(".*", handler);
        server_.Delete(".*", handler);
        server_.Patch(".*", handler);
    }

    // Answers the port in use, or -1 on failure. Port 0 lets the system choose one, which is why
    // the caller must take the port from the result.
    int Bind(std::uint16_t port) {
        if (port == 0) return server_.bind_to_any_port("127.0.0.1");
        return server_.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    void Listen(std::uint16_t port) {
        // Set before the watchdog starts, since EndConnections picks out connections by this port.
        // The call then blocks until the server is stopped.
        port_ = port;
        watchdog_ = std::thread([this] { Watch(); });
        server_.listen_after_bind();
    }
    bool Running() const { return server_.is_running(); }
    void Stop() {
        stopping_ = true;
        // Comes before server_.stop(), because the accepting thread may be waiting in enqueue and
        // could not notice the stop.
        if (BoundedPool* pool = pool_.load()) pool->Stopping();
        server_.stop();
        {
            std::lock_guard lock(watchdogMutex_);
            // An age of zero matches all connections found, so workers blocked in a read or write
            // return at once. Taking the mutex also means the watchdog is either waiting or yet to
            // check the flag, so the notify below is not missed.
            EndConnections(std::chrono::seconds(0));
        }
        watchdogWake_.notify_all();
        if (watchdog_.joinable()) watchdog_.join();
    }

private:
    // Shuts down this server's accepted connections older than `age`. They are found among the
    // process's sockets by their local port; shutdown (not close) leaves the descriptor to its
    // worker, which then sees the connection end. Called with watchdogMutex_ held.
    void EndConnections(std::chrono::seconds age) {
        const auto now = std::chrono::steady_clock::now();
        std::map<std::tuple<int, ino_t>, std::chrono::steady_clock::time_point> seen;
        DIR* fds = ::opendir("/proc/self/fd");
        if (!fds) return;
        while (const dirent* entry = ::readdir(fds)) {
            const int fd = std::atoi(entry->d_name);
            if (fd <= 2 || fd == ::dirfd(fds)) continue;
            struct stat info {};
            if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
            sockaddr_in local{}, peer{};
            socklen_t length = sizeof local;
            // An accepted connection has the server's port as its local port. A client socket in
            // the same process has it as its peer port, so it is passed over.
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET ||
                ntohs(local.sin_port) != port_)
                continue;
            length = sizeof peer;
            if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;  // the listener
            // Descriptor numbers are reused, so the inode is part of the key; a new connection
            // under an old number starts with a fresh age.
            const auto key = std::make_tuple(fd, info.st_ino);
            auto known = firstSeen_.find(key);
            // Age counts from the first pass that saw the connection, not from the accept, so it
            // can lag by about one watchdog interval.
            const auto since = known == firstSeen_.end() ? now : known->second;
            seen[key] = since;
            if (now - since >= age) ::shutdown(fd, SHUT_RDWR);
        }
        ::closedir(fds);
        // Only sockets seen in this pass are carried over, which drops closed connections and
        // keeps the map from growing.
        firstSeen_ = std::move(seen);
    }
    void Watch() {
        std::unique_lock lock(watchdogMutex_);
        while (!stopping_) {
            // The wait releases the mutex, so Stop can take it in between. A spurious wake merely
            // brings the next pass forward.
            watchdogWake_.wait_for(lock, std::chrono::milliseconds(250));
            if (!stopping_) EndConnections(std::chrono::seconds(kConnectionDeadlineSeconds));
        }
    }

    DevBackend& owner_;
    httplib::Server server_;
    std::atomic<BoundedPool*> pool_{nullptr};
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread watchdog_;
    std::mutex watchdogMutex_;
    std::condition_variable watchdogWake_;
    std::map<std::tuple<int, ino_t>, std::chrono::steady_clock::time_point> firstSeen_;
};

// These texts are also the modes that SetFault accepts, since FaultFromString compares against
// them. A new fault has to be added here and to the list there.
const char* ToString(DevBackend::Fault fault) {
    switch (fault) {
        case DevBackend::Fault::None: return "none";
        case DevBackend::Fault::Status500: return "500";
        case DevBackend::Fault::Garbage: return "garbage";
        case DevBackend::Fault::Silent: return "silent";
        case DevBackend::Fault::Slow: return "slow";
        case DevBackend::Fault::Lost: return "lost";
    }
    return "none";
}

std::optional<DevBackend::Fault> FaultFromString(const std::string& text) {
    for (auto fault : {DevBackend::Fault::None, DevBackend::Fault::Status500, DevBackend::Fault::Garbage,
                       DevBackend::Fault::Silent, DevBackend::Fault::Slow, DevBackend::Fault::Lost})
        if (text == ToString(fault)) return fault;
    return std::nullopt;
}

DevBackend::Request DevBackend::Request::Client(const std::string& path, const std::string& body,
                                                const std::string& ticket) {
    Request request;
    request.path = path;
    request.body = body;
    // Handle refuses a request without a loopback host, so one built in-process must carry it. The
    // keys are in lower case because Handle looks them up that way.
    request.headers["host"] = "127.0.0.1";
    if (!ticket.empty()) request.headers["x-authorization"] = ticket;
    return request;
}

DevBackend::DevBackend(Options options) : options_(std::move(options)) {
    // Both objects exist from the start; PlayFabIdOf reads "players" with at(), which throws if
    // the key is absent.
    store_ = JsonValue{{"titleData", JsonValue::object()}, {"players", JsonValue::object()}};
}

DevBackend::~DevBackend() { Stop(); }

bool DevBackend::Start(std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (!options_.storeFile.empty()) {
        // A bare file name has an empty parent path, so the current directory is named explicitly.
        const std::filesystem::path directory =
            options_.storeFile.has_parent_path() ? options_.storeFile.parent_path() : std::filesystem::path(".");
        engine::Files::RemoveLeftoverTemporaries(directory, options_.storeFile.filename().string());
    }
    if (!options_.storeFile.empty() && engine::Files::Exists(options_.storeFile)) {
        auto text = engine::Files::ReadText(options_.storeFile);
        if (!text) return fail("cannot read the store " + options_.storeFile.string());
        auto json = Json::Parse(*text, options_.storeFile.string());
        // Starting with an empty store instead would let the first change overwrite the user's
        // file.
        if (!json || !json->is_object() || !Json::GetObject(*json, "players").is_object())
            return fail("the store " + options_.storeFile.string() + " is not a back-end store; it is left as it is");
        // Only these two parts are taken over; anything else at the top level of the file is gone
        // after the next save.
        store_ = JsonValue{{"titleData", Json::GetObject(*json, "titleData")},
                           {"players", Json::GetObject(*json, "players")}};
    }

    // A client that hangs up before its answer is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    server_ = std::make_unique<HttpServer>(*this);
    const int bound = server_->Bind(options_.port);
    if (bound <= 0) {
        server_.reset();
        return fail("cannot listen on 127.0.0.1:" + std::to_string(options_.port));
    }
    // Set before the thread is created, because the thread passes it to Listen. With port 0 in the
    // options this holds the port that was actually chosen.
    port_ = static_cast<std::uint16_t>(bound);
    stopping_ = false;
    listenThread_ = std::thread([this] { server_->Listen(port_); });
    // A stop before the server has begun to listen would not reach it.
    for (int waited = 0; !server_->Running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DevBackend::Stop() {
    // Makes a stop before Start, or a second stop, do nothing; the destructor depends on this.
    if (!listenThread_.joinable()) return;
    {
        std::lock_guard lock(stopMutex_);
        // Set under the mutex, so an answer that has just checked the flag and is about to wait
        // cannot miss the notification.
        stopping_ = true;
    }
    stopSignal_.notify_all();
    // The held answers were woken first, so their workers can finish. The server object is
    // destroyed only after the listening thread, which uses it, has been joined.
    server_->Stop();
    listenThread_.join();
    server_.reset();
}

void DevBackend::ServeHttp(const Request& request, Answer& answer) {
    {
        std::lock_guard lock(mutex_);
        // Counts what arrives over this path before any check, so refused requests, preflights and
        // those lost to a fault are included.
        ++requestCounts_[request.path];
    }
    const bool clientCall = request.path.rfind("/Client/", 0) == 0 && request.method == "POST";
    // Only POST calls to client paths can use up a fault; a preflight to the same path leaves the
    // count alone, and operator calls are not affected.
    const FaultState taken = clientCall ? TakeFault(request.path) : FaultState{};
    const Fault fault = taken.fault;
    // Holds the answer back past the connection's deadline, so the connection ends without one.
    auto holdPastDeadline = [this] {
        std::unique_lock lock(stopMutex_);
        // The extra second gives the watchdog time to cut the connection first. Meanwhile the
        // answer occupies a worker, and stopping the back-end ends the wait early.
        stopSignal_.wait_for(lock, std::chrono::seconds(kConnectionDeadlineSeconds + 1),
                             [this] { return stopping_.load(); });
    };
    switch (fault) {
        case Fault::Silent: holdPastDeadline(); answer = {}; return;
        case Fault::Status500:
            answer = Failure(500, "InternalServerError", 1123, "the development back-end was told to fail");
            return;
        case Fault::Garbage: answer = {200, "<html>not the envelope you are looking for", {}}; return;
        case Fault::Slow: {
            std::unique_lock lock(stopMutex_);
            // The delay is kept between 0 and one minute: -5 waits for nothing and 120000 becomes
            // 60000. The request is handled normally afterwards.
            stopSignal_.wait_for(lock, std::chrono::milliseconds(std::clamp(taken.slowMs, 0, 60000)),
                                 [this] { return stopping_.load(); });
            break;
        }
        case Fault::Lost:
            // Unlike Silent, the call is carried out and its change is stored before the answer is
            // withheld, so a client that retries repeats something already done.
            answer = Handle(request);
            holdPastDeadline();
            return;
        case Fault::None: break;
    }
    answer = Handle(request);
}

DevBackend::FaultState DevBackend::TakeFault(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto found = faults_.find(path);
    if (found == faults_.end() || found->second.fault == Fault::None) return {};
    const FaultState fault = found->second;
    // A count of 2 goes to 1 on the first call and to 0 on the second, which removes the entry.
    // Zero or a negative count is not reduced, so that fault stays until it is replaced.
    if (found->second.remaining > 0 && --found->second.remaining == 0) faults_.erase(found);
    return fault;
}

DevBackend::Answer DevBackend::Handle(const Request& request) {
    auto header = [&](const char* name) {
        auto found = request.headers.find(name);
        return found == request.headers.end() ? std::string() : found->second;
    };
    // A page whose name was made to point at 127.0.0.1 still sends its own name as the host.
    if (!IsLoopbackHost(header("host")))
        return Failure(403, "Forbidden", 1002, "requests must be addressed to 127.0.0.1 or localhost");
    const std::string origin = header("origin");
    const bool admin = request.path.rfind("/Admin/", 0) == 0;
    // Operator calls are settled before the origin list is consulted, so an allowed origin does
    // not open them to a page.
    if (admin) {
        if (!origin.empty()) return Failure(403, "Forbidden", 1002, "operator calls are not served to web pages");
        if (options_.adminToken.empty())
            return Failure(403, "Forbidden", 1002, "operator calls are off: no operator token is set");
        if (!SameSecret(header("x-admin-token"), options_.adminToken))
            return Failure(401, "NotAuthenticated", 1074, "operator calls need the operator token in X-Admin-Token");
        // Store locks mutex_ itself, so it is called here and not from a handler, which runs with
        // that lock already held.
        if (request.method == "GET" && request.path == "/Admin/GetStore") return Ok(Store());
        if (request.method != "POST") return Failure(405, "InvalidParams", 1000, "only POST requests are served");
        return Call(request.path, "", request.body);
    }

    std::map<std::string, std::string> cors;
    // Programs that are not browsers usually send no Origin; they pass without the list and get no
    // cross-origin headers.
    if (!origin.empty()) {
        const auto& allowed = options_.allowedOrigins;
        if (std::find(allowed.begin(), allowed.end(), origin) == allowed.end())
            return Failure(403, "Forbidden", 1002, "this origin may not call the back-end");
        // The answer names the one origin that asked, and Vary keeps a cache from giving it to
        // another.
        cors = {{"Access-Control-Allow-Origin", origin}, {"Vary", "Origin"}};
    }
    // Browsers send this preflight before a POST with a JSON type or a custom header. Without an
    // Origin the request falls through to the 405 below.
    if (request.method == "OPTIONS" && !cors.empty()) {
        cors["Access-Control-Allow-Methods"] = "POST";
        cors["Access-Control-Allow-Headers"] = "Content-Type, X-Authorization";
        cors["Access-Control-Max-Age"] = "600";
        return {204, "", cors};
    }
    Answer answer = request.method == "POST" ? Call(request.path, header("x-authorization"), request.body)
                                             : Failure(405, "InvalidParams", 1000, "only POST requests are served");
    // Failures get these headers too; otherwise the browser would hide the error envelope from the
    // page.
    answer.headers.insert(cors.begin(), cors.end());
    return answer;
}

DevBackend::Answer DevBackend::Call(const std::string& path, const std::string& authorization,
                                    const std::string& body) {
    // In-process calls come here without passing the HTTP server's own limit, so the size is
    // checked again.
    if (body.size() > kMaxBodyBytes) return Failure(413, "InvalidParams", 1000, "the request body is too large");
    const std::optional<JsonValue> json = body.empty() ? JsonValue::object() : Json::Parse(body, "a request to " + path);
    if (!json || !json->is_object()) return Failure(400, "InvalidParams", 1000, "the request body is not a JSON object");
    // Parsing is done before the lock, so a large body does not hold up other calls. From here to
    // the return the lock is held, which makes the change, its save and a rollback one step for
    // other threads.
    std::lock_guard lock(mutex_);
    const bool admin = path.rfind("/Admin/", 0) == 0;
    if (!IsMutating(path)) return admin ? HandleAdmin(path, *json) : HandleClient(path, authorization, *json);
    // A change is answered 200 only once it is on disk; one that fails or cannot be stored
    // leaves the store as it was.
    JsonValue before = store_;
    // Tickets are restored along with the store, or a login that could not be saved would leave a
    // ticket for a player that does not exist.
    const auto ticketsBefore = tickets_;
    Answer answer = admin ? HandleAdmin(path, *json) : HandleClient(path, authorization, *json);
    if (answer.status == 200 && !Persist()) {
        answer = Failure(500, "InternalServerError", 1123, "the change could not be stored; nothing was changed");
    }
    if (answer.status != 200) {
        store_ = std::move(before);
        tickets_ = ticketsBefore;
        return answer;
    }
    // Reached only by changes that succeeded and were stored.
    ++appliedCounts_[path];
    return answer;
}

// The pointer leads into store_, so use it only with mutex_ held and while the record is still
// there.
JsonValue* DevBackend::FindById(const std::string& playFabId) {
    JsonValue& players = store_["players"];
    if (auto found = players.find(playFabId); found != players.end()) return &*found;
    return nullptr;
}

JsonValue* DevBackend::FindByCustomId(const std::string& customId) {
    if (customId.empty()) return nullptr;
    for (auto& [id, record] : store_["players"].items())
        if (Json::GetString(record, "customId") == customId) return &record;
    return nullptr;
}

// Draws again if the id is taken. It does not look for the custom id among the players, so callers
// do that first.
std::string DevBackend::NewPlayer(const std::string& customId) {
    std::string id;
    do id = RandomHex(16);
    while (store_["players"].contains(id));
    store_["players"][id] = JsonValue{{"customId", customId},
                                      {"created", UtcNow()},
                                      {"displayName", nullptr},
                                      {"userData", JsonValue::object()},
                                      {"publisherData", JsonValue::object()}};
    return id;
}

// Takes no lock itself; HandleClient calls it with mutex_ held by Call.
std::optional<std::string> DevBackend::PlayerOfTicket(const std::string& ticket) const {
    auto found = tickets_.find(ticket);
    if (ticket.empty() || found == tickets_.end()) return std::nullopt;
    return found->second;
}

DevBackend::Answer DevBackend::HandleClient(const std::string& path, const std::string& authorization,
                                            const JsonValue& body) {
    if (path == "/Client/LoginWithCustomID") {
        const std::string titleId = Json::GetString(body, "TitleId");
        const std::string customId = Json::GetString(body, "CustomId");
        if (!options_.titleId.empty() && titleId != options_.titleId)
            return Failure(400, "InvalidTitleId", 1004, "unknown title id");
        if (customId.empty()) return Failure(400, "InvalidParams", 1000, "CustomId is required");
        // Custom ids only: a custom id that happens to be another player's id is a new account.
        std::string playerId;
        bool created = false;
        for (const auto& [id, record] : store_["players"].items())
            if (Json::GetString(record, "customId") == customId) playerId = id;
        if (playerId.empty()) {
            // The flag must be set for an unknown custom id to become an account; for a known one
            // it makes no difference.
            if (!Json::GetBool(body, "CreateAccount"))
                return Failure(400, "AccountNotFound", 1001, "no account has this custom id");
            playerId = NewPlayer(customId);
            created = true;
        }
        store_["players"][playerId]["lastLogin"] = UtcNow();
        const std::string ticket = playerId + "-" + RandomHex(32);
        // Each login adds a ticket and leaves earlier ones valid. Tickets are not part of store_,
        // so they are not saved to the file.
        tickets_[ticket] = playerId;
        return Ok(JsonValue{{"SessionTicket", ticket},
                            {"PlayFabId", playerId},
                            {"NewlyCreated", created},
                            {"SettingsForUser", JsonValue::object()}});
    }

    const std::optional<std::string> caller = PlayerOfTicket(authorization);
    const bool known = path == "/Client/GetTitleData" || path == "/Client/GetUserData" ||
                       path == "/Client/UpdateUserData" || path == "/Client/UpdateUserPublisherData" ||
                       path == "/Client/UpdateUserTitleDisplayName";
    // An unknown path is reported before the ticket is looked at, so a misspelled call gives 404
    // even without a login.
    if (!known) return Failure(404, "APINotFound", 1, "no such call: " + path);
    // The ticket's player must also be in the store, which is what allows the lookup below to be
    // dereferenced without a check.
    if (!caller || !FindById(*caller))
        return Failure(401, "NotAuthenticated", 1074, "this call needs a valid X-Authorization session ticket");
    JsonValue& me = *FindById(*caller);

    if (path == "/Client/GetTitleData") {
        JsonValue data = JsonValue::object();
        for (const auto& [key, value] : store_["titleData"].items())
            if (WantedKey(Json::Member(body, "Keys"), key)) data[key] = value;
        return Ok(JsonValue{{"Data", data}});
    }
    if (path == "/Client/GetUserData") {
        std::string target = Json::GetString(body, "PlayFabId");
        if (target.empty()) target = *caller;
        const JsonValue* player = FindById(target);
        if (!player) return Failure(400, "AccountNotFound", 1001, "no such player");
        const bool self = target == *caller;
        JsonValue data = JsonValue::object();
        // Another player's private records are left out without an error, so the caller cannot
        // tell a private key from a missing one.
        for (const auto& [key, record] : Json::GetObject(*player, "userData").items())
            if (WantedKey(Json::Member(body, "Keys"), key) && (self || Json::GetString(record, "Permission") == "Public"))
                data[key] = record;
        return Ok(JsonValue{{"Data", data}, {"DataVersion", counter_}});
    }
    if (path == "/Client/UpdateUserData" || path == "/Client/UpdateUserPublisherData") {
        std::string permission = Json::GetString(body, "Permission");
        if (permission.empty()) permission = "Private";
        if (permission != "Private" && permission != "Public")
            return Failure(400, "InvalidParams", 1000, "Permission must be Private or Public");
        JsonValue& records = me[path == "/Client/UpdateUserData" ? "userData" : "publisherData"];
        if (const std::string problem = ApplyData(records, Json::Member(body, "Data"), permission); !problem.empty())
            return Failure(400, "InvalidParams", 1000, problem);
        // Removal comes after writing, so a key that is in both Data and KeysToRemove ends up
        // removed.
        for (const JsonValue& key : Json::GetArray(body, "KeysToRemove"))
            if (key.is_string()) records.erase(key.get<std::string>());
        if (!WithinPlayerLimit(me))
            return Failure(400, "DataTooLarge", 1017,
                           "a player's data may hold " + std::to_string(kMaxPlayerDataBytes) + " bytes at most");
        // One counter serves all players, so a player's versions rise but may skip numbers: 5 can
        // be followed by 7 if someone else wrote in between.
        ++counter_;
        return Ok(JsonValue{{"DataVersion", counter_}});
    }
    // UpdateUserTitleDisplayName
    const std::string name = Json::GetString(body, "DisplayName");
    if (name.size() < 3 || name.size() > 25)
        return Failure(400, "InvalidParams", 1000, "DisplayName must have 3 to 25 characters");
    // The caller is left out of the search, so setting the name one already has succeeds. Names
    // are compared exactly, so a difference in case makes another name.
    for (const auto& [id, record] : store_["players"].items())
        if (id != *caller && Json::GetString(record, "displayName") == name)
            return Failure(400, "NameNotAvailable", 1058, "the name is taken");
    me["displayName"] = name;
    return Ok(JsonValue{{"DisplayName", name}});
}

DevBackend::Answer DevBackend::HandleAdmin(const std::string& path, const JsonValue& body) {
    if (path == "/Admin/GetStore") return Ok(store_);
    if (path == "/Admin/SetTitleData") {
        JsonValue data = Json::GetObject(body, "Data");
        // A single Key and Value is merged into Data and replaces an entry of the same key; either
        // form can be used, or both together.
        if (Json::Has(body, "Key")) data[Json::GetString(body, "Key")] = Json::Member(body, "Value");
        for (const auto& [key, value] : data.items()) {
            if (value.is_null()) {
                store_["titleData"].erase(key);
            } else {
                // Title data is text; an object given here is stored as its JSON text.
                store_["titleData"][key] = value.is_string() ? value.get<std::string>() : Json::Write(value);
            }
        }
        return Ok(JsonValue::object());
    }
    if (path == "/Admin/SetFault") {
        const auto fault = FaultFromString(Json::GetString(body, "Mode"));
        if (!fault) return Failure(400, "InvalidParams", 1000, "Mode is one of none, 500, garbage, silent, slow, lost");
        // Without a Count the fault has no end, as TakeFault does not reduce -1.
        const int count = Json::Has(body, "Count") ? Json::GetInt(body, "Count") : -1;
        const int slowMs = Json::Has(body, "SlowMs") ? Json::GetInt(body, "SlowMs") : kSlowAnswerMs;
        // Mode "none" is stored like the others, and TakeFault treats such an entry as no fault,
        // which is how a lasting one is switched off.
        faults_[Json::GetString(body, "Path")] = {*fault, count, slowMs};
        return Ok(JsonValue::object());
    }
    // A player is named by exactly one of its two identities, never one taken for the other.
    const bool byId = Json::Has(body, "PlayFabId");
    const std::string who = byId ? Json::GetString(body, "PlayFabId") : Json::GetString(body, "CustomId");
    if (path == "/Admin/CreatePlayer") {
        if (byId || who.empty()) return Failure(400, "InvalidParams", 1000, "CustomId is required");
        // Creating a player twice returns the existing one unchanged, so a test may call this
        // without checking first.
        if (!FindByCustomId(who)) NewPlayer(who);
        return Ok(*FindByCustomId(who));
    }
    JsonValue* player = byId ? FindById(who) : FindByCustomId(who);
    if (!player) return Failure(400, "AccountNotFound", 1001, "no such player");
    if (path == "/Admin/GetPlayer") return Ok(*player);
    if (path == "/Admin/SetUserData") {
        JsonValue& records = (*player)[Json::GetBool(body, "Publisher") ? "publisherData" : "userData"];
        const std::string permission = Json::Has(body, "Permission") ? Json::GetString(body, "Permission") : "Private";
        if (const std::string problem = ApplyData(records, Json::Member(body, "Data"), permission); !problem.empty())
            return Failure(400, "InvalidParams", 1000, problem);
        if (!WithinPlayerLimit(*player))
            return Failure(400, "DataTooLarge", 1017,
                           "a player's data may hold " + std::to_string(kMaxPlayerDataBytes) + " bytes at most");
        return Ok(*player);
    }
    return Failure(404, "APINotFound", 1, "no such call: " + path);
}

bool DevBackend::Persist() {
    // Without a store file the data lives in memory only, and each change counts as stored.
    if (options_.storeFile.empty()) return true;
    return engine::Files::WriteTextAtomic(options_.storeFile, Json::Write(store_, 1) + "\n");
}

// No value becomes a JSON null, which removes the key. Going straight to Call skips the token
// check in Handle, so this works with operator calls switched off.
void DevBackend::SetTitleData(const std::string& key, std::optional<std::string> value) {
    Call("/Admin/SetTitleData",
         "", Json::Write(JsonValue{{"Key", key}, {"Value", value ? JsonValue(*value) : JsonValue(nullptr)}}));
}

// True means that the change is also on disk if a store file is set. An unknown player, too much
// data or a failed write gives false.
bool DevBackend::SetUserData(const std::string& playFabId, const std::string& key, std::optional<std::string> value) {
    JsonValue data{{key, value ? JsonValue(*value) : JsonValue(nullptr)}};
    return Call("/Admin/SetUserData", "", Json::Write(JsonValue{{"PlayFabId", playFabId}, {"Data", data}})).status == 200;
}

std::string DevBackend::CreatePlayer(const std::string& customId) {
    Call("/Admin/CreatePlayer", "", Json::Write(JsonValue{{"CustomId", customId}}));
    // Call has released mutex_ by now, so PlayFabIdOf can take it. The id is empty if the player
    // could not be created.
    return PlayFabIdOf(customId).value_or("");
}

std::optional<JsonValue> DevBackend::Player(const std::string& playFabId) const {
    std::lock_guard lock(mutex_);
    // The cast is needed because the lookup is shared with code that changes records; here it is
    // only read. A copy is returned, since a pointer would outlive the lock.
    const JsonValue* found = const_cast<DevBackend*>(this)->FindById(playFabId);
    if (!found) return std::nullopt;
    return *found;
}

std::optional<JsonValue> DevBackend::PlayerWithCustomId(const std::string& customId) const {
    std::lock_guard lock(mutex_);
    const JsonValue* found = const_cast<DevBackend*>(this)->FindByCustomId(customId);
    if (!found) return std::nullopt;
    return *found;
}

std::optional<std::string> DevBackend::PlayFabIdOf(const std::string& customId) const {
    std::lock_guard lock(mutex_);
    // An empty custom id finds nobody, as in FindByCustomId.
    for (const auto& [id, record] : store_.at("players").items())
        if (!customId.empty() && Json::GetString(record, "customId") == customId) return id;
    return std::nullopt;
}

JsonValue DevBackend::Store() const {
    std::lock_guard lock(mutex_);
    return store_;
}

// Counts work as in the operator call: a positive one is used up call by call, any other lasts
// until replaced.
void DevBackend::SetFault(const std::string& path, Fault fault, int count, int slowMs) {
    std::lock_guard lock(mutex_);
    faults_[path] = {fault, count, slowMs};
}

std::vector<std::string> DevBackend::SessionTickets() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> tickets;
    for (const auto& [ticket, player] : tickets_) tickets.push_back(ticket);
    return tickets;
}

int DevBackend::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = requestCounts_.find(path);
    return found == requestCounts_.end() ? 0 : found->second;
}

// Compare with RequestCount to see what a fault did: a Lost change that was stored raises both, a
// Silent one only the other. Read-only calls stay at 0, while in-process setters are counted here
// but not there.
int DevBackend::AppliedCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = appliedCounts_.find(path);
    return found == appliedCounts_.end() ? 0 : found->second;
}

}  // namespace devbackend
