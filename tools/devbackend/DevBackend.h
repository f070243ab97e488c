// The development back-end: the game back-end's client API on 127.0.0.1 over plain HTTP, with a
// JSON file as its store, plus an operator API under /Admin/ to create players, grant coins,
// publish title data, read what the game wrote and make chosen calls fail (for tests).
// The client calls and the admin calls are listed in docs/online.md.
#pragma once

#include <atomic>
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

namespace devbackend {

using engine::JsonValue;

class DevBackend {
public:
    struct Options {
        std::filesystem::path storeFile;  // created on the first change when missing
        std::string titleId;              // empty: any title id is accepted
        std::uint16_t port = 0;           // 0: a free port chosen by the system
    };

    // How a path answers while a fault is set on it.
    enum class Fault {
        None,
        Status500,  // HTTP 500 with an error envelope
        Garbage,    // HTTP 200 whose body is not JSON
        Silent,     // reads the request and never answers (until the client gives up or the server stops)
        Slow,       // answers normally after kSlowAnswerMs
    };
    static constexpr int kSlowAnswerMs = 400;

    struct Answer {
        int status = 200;
        std::string body;
    };

    explicit DevBackend(Options options);
    ~DevBackend();
    DevBackend(const DevBackend&) = delete;
    DevBackend& operator=(const DevBackend&) = delete;

    // Loads the store and listens on 127.0.0.1. False with `error` set when the store file is
    // unreadable or not a store (it is left as it is) or the port cannot be bound.
    bool Start(std::string* error = nullptr);
    void Stop();
    std::uint16_t port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // One request as the server handles it (also used by the connection threads).
    Answer Handle(const std::string& method, const std::string& path, const std::string& authorization,
                  const std::string& body);

    // Operator helpers, the same as the /Admin/ calls.
    void SetTitleData(const std::string& key, std::optional<std::string> value);
    // By player id or custom id; false when there is no such player.
    bool SetUserData(const std::string& player, const std::string& key, std::optional<std::string> value);
    std::optional<JsonValue> Player(const std::string& player) const;
    // `count` requests fail this way, then the path answers normally again; -1: until cleared.
    void SetFault(const std::string& path, Fault fault, int count = -1);
    // The session tickets handed out in this run (they are kept in memory only).
    std::vector<std::string> SessionTickets() const;
    // Requests received on a path so far.
    int RequestCount(const std::string& path) const;

private:
    struct FaultState {
        Fault fault = Fault::None;
        int remaining = -1;
    };
    Answer HandleLocked(const std::string& path, const std::string& authorization, const JsonValue& body);
    Answer HandleAdmin(const std::string& path, const JsonValue& body);
    JsonValue* FindPlayer(const std::string& player);
    std::optional<std::string> PlayerOfTicket(const std::string& ticket) const;
    Fault TakeFault(const std::string& path);
    void Persist();
    void AcceptLoop();
    void Serve(int socket);

    Options options_;
    mutable std::mutex mutex_;
    JsonValue store_;
    std::map<std::string, std::string> tickets_;  // session ticket -> player id; memory only
    std::map<std::string, FaultState> faults_;
    std::map<std::string, int> requestCounts_;
    std::uint64_t counter_ = 0;

    int listenSocket_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::mutex connectionsMutex_;
    struct Connection {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Connection> connections_;
    std::condition_variable stopSignal_;
    std::mutex stopMutex_;
};

const char* ToString(DevBackend::Fault fault);
std::optional<DevBackend::Fault> FaultFromString(const std::string& text);

}  // namespace devbackend
