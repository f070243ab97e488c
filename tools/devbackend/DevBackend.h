// The development back-end: the game back-end's client API on 127.0.0.1 over plain HTTP, with a
// JSON file as its store, plus an operator API under /Admin/ to create players, grant coins,
// publish title data, read what the game wrote and make chosen calls fail (for tests).
// The client calls, the operator calls and the server's limits are listed in docs/online.md.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Json.h"

namespace httplib {
class Server;
}

namespace devbackend {

using engine::JsonValue;

class DevBackend {
public:
    struct Options {
        std::filesystem::path storeFile;  // created on the first change when missing
        std::string titleId;              // empty: any title id is accepted
        std::uint16_t port = 0;           // 0: a free port chosen by the system
        // The secret the operator calls over HTTP must carry in "X-Admin-Token". Empty: operator
        // calls over HTTP are refused (the in-process helpers below still work).
        std::string adminToken;
        // Web origins (e.g. "http://localhost:8080") whose pages may make the game's own calls;
        // they get CORS answers. Operator calls never do.
        std::vector<std::string> allowedOrigins;

        static Options Local(std::filesystem::path storeFile, std::string titleId = "") {
            Options options;
            options.storeFile = std::move(storeFile);
            options.titleId = std::move(titleId);
            return options;
        }
    };

    // How a path answers while a fault is set on it.
    enum class Fault {
        None,
        Status500,  // HTTP 500 with an error envelope, nothing applied
        Garbage,    // HTTP 200 whose body is not JSON, nothing applied
        Silent,     // reads the request and never answers, nothing applied
        Slow,       // answers normally after kSlowAnswerMs
        Lost,       // applies and stores the request, then never answers (a lost answer)
    };
    static constexpr int kSlowAnswerMs = 400;

    // Limits that keep one client from starving the others.
    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
    static constexpr std::size_t kMaxPlayerDataBytes = 64 * 1024;  // user and publisher data of one player
    static constexpr int kWorkerThreads = 16;                       // connections served at once
    static constexpr int kMaxWaitingConnections = 64;               // accepted, waiting for a worker
    static constexpr int kIoTimeoutSeconds = 2;                      // per read or write
    static constexpr int kConnectionDeadlineSeconds = 10;            // a whole connection

    struct Request {
        std::string method = "POST";
        std::string path;
        std::string body;
        // Header names in lower case.
        std::map<std::string, std::string> headers;
        // A request made by the game from this machine: Host 127.0.0.1, the session ticket if any.
        static Request Client(const std::string& path, const std::string& body, const std::string& ticket = "");
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
    };

    explicit DevBackend(Options options);
    ~DevBackend();
    DevBackend(const DevBackend&) = delete;
    DevBackend& operator=(const DevBackend&) = delete;

    // Loads the store, removes what writes of it cut short left behind, and listens on
    // 127.0.0.1. False with `error` set when the store file is unreadable or not a store (it is
    // left as it is) or the port cannot be bound.
    bool Start(std::string* error = nullptr);
    void Stop();
    std::uint16_t port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // One request as the HTTP server hands it on: the Host, Origin and operator-token checks,
    // CORS, and the call itself. Faults are not applied here.
    Answer Handle(const Request& request);

    // Operator helpers, the same as the /Admin/ calls without the HTTP checks.
    void SetTitleData(const std::string& key, std::optional<std::string> value);
    bool SetUserData(const std::string& playFabId, const std::string& key, std::optional<std::string> value);
    // Makes the account of a custom id if missing; answers its player id.
    std::string CreatePlayer(const std::string& customId);
    std::optional<JsonValue> Player(const std::string& playFabId) const;
    std::optional<JsonValue> PlayerWithCustomId(const std::string& customId) const;
    std::optional<std::string> PlayFabIdOf(const std::string& customId) const;
    JsonValue Store() const;
    // `count` requests fail this way, then the path answers normally again; -1: until cleared.
    // A slow answer waits `slowMs`.
    void SetFault(const std::string& path, Fault fault, int count = -1, int slowMs = kSlowAnswerMs);
    // The session tickets handed out in this run (they are kept in memory only).
    std::vector<std::string> SessionTickets() const;
    // Requests received on a path so far (counted before any fault).
    int RequestCount(const std::string& path) const;
    // Requests on a path that were applied and stored.
    int AppliedCount(const std::string& path) const;

private:
    struct FaultState {
        Fault fault = Fault::None;
        int remaining = -1;
        int slowMs = kSlowAnswerMs;
    };
    class HttpServer;
    Answer HandleClient(const std::string& path, const std::string& authorization, const JsonValue& body);
    Answer HandleAdmin(const std::string& path, const JsonValue& body);
    Answer Call(const std::string& path, const std::string& authorization, const std::string& body);
    JsonValue* FindById(const std::string& playFabId);
    JsonValue* FindByCustomId(const std::string& customId);
    std::string NewPlayer(const std::string& customId);
    std::optional<std::string> PlayerOfTicket(const std::string& ticket) const;
    FaultState TakeFault(const std::string& path);
    // Writes the store; false (and the log says why) when it is not on disk.
    bool Persist();
    void ServeHttp(const Request& request, Answer& answer);

    Options options_;
    mutable std::mutex mutex_;
    JsonValue store_;
    std::map<std::string, std::string> tickets_;  // session ticket -> player id; memory only
    std::map<std::string, FaultState> faults_;
    std::map<std::string, int> requestCounts_;
    std::map<std::string, int> appliedCounts_;
    std::uint64_t counter_ = 0;

    std::uint16_t port_ = 0;
    std::unique_ptr<HttpServer> server_;
    std::thread listenThread_;
    std::atomic<bool> stopping_{false};
    std::condition_variable stopSignal_;
    std::mutex stopMutex_;
};

const char* ToString(DevBackend::Fault fault);
std::optional<DevBackend::Fault> FaultFromString(const std::string& text);

}  // namespace devbackend
