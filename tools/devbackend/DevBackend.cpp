#include "DevBackend.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/platform/Files.h"

namespace devbackend {

using engine::Json;

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;
constexpr int kPollMs = 50;
constexpr int kReadTimeoutMs = 10000;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 404: return "NotFound";
        case 405: return "MethodNotAllowed";
        case 413: return "PayloadTooLarge";
        case 500: return "InternalServerError";
        default: return "Unknown";
    }
}

DevBackend::Answer Ok(JsonValue data) {
    return {200, Json::Write(JsonValue{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}})};
}

DevBackend::Answer Failure(int status, const std::string& error, int errorCode, const std::string& message) {
    return {status, Json::Write(JsonValue{{"code", status},
                                          {"status", Reason(status)},
                                          {"error", error},
                                          {"errorCode", errorCode},
                                          {"errorMessage", message}})};
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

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

bool WantedKey(const JsonValue& keys, const std::string& key) {
    if (!keys.is_array() || keys.empty()) return true;
    return std::any_of(keys.begin(), keys.end(), [&](const JsonValue& k) { return k.is_string() && k == key; });
}

// Applies {"key": "value" | null} to a data store of records; answers an error text or "".
std::string ApplyData(JsonValue& records, const JsonValue& data, const std::string& permission) {
    if (!data.is_object()) return "Data must be an object of strings";
    for (const auto& [key, value] : data.items())
        if (!value.is_string() && !value.is_null()) return "the value of " + key + " is not a string";
    for (const auto& [key, value] : data.items()) {
        if (value.is_null()) {
            records.erase(key);
        } else {
            records[key] = JsonValue{{"Value", value}, {"LastUpdated", UtcNow()}, {"Permission", permission}};
        }
    }
    return {};
}

}  // namespace

const char* ToString(DevBackend::Fault fault) {
    switch (fault) {
        case DevBackend::Fault::None: return "none";
        case DevBackend::Fault::Status500: return "500";
        case DevBackend::Fault::Garbage: return "garbage";
        case DevBackend::Fault::Silent: return "silent";
        case DevBackend::Fault::Slow: return "slow";
    }
    return "none";
}

std::optional<DevBackend::Fault> FaultFromString(const std::string& text) {
    for (auto fault : {DevBackend::Fault::None, DevBackend::Fault::Status500, DevBackend::Fault::Garbage,
                       DevBackend::Fault::Silent, DevBackend::Fault::Slow})
        if (text == ToString(fault)) return fault;
    return std::nullopt;
}

DevBackend::DevBackend(Options options) : options_(std::move(options)) {
    store_ = JsonValue{{"titleData", JsonValue::object()}, {"players", JsonValue::object()}};
}

DevBackend::~DevBackend() { Stop(); }

bool DevBackend::Start(std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (!options_.storeFile.empty() && engine::Files::Exists(options_.storeFile)) {
        auto text = engine::Files::ReadText(options_.storeFile);
        if (!text) return fail("cannot read the store " + options_.storeFile.string());
        auto json = Json::Parse(*text, options_.storeFile.string());
        if (!json || !json->is_object() || !Json::GetObject(*json, "players").is_object())
            return fail("the store " + options_.storeFile.string() + " is not a back-end store; it is left as it is");
        store_ = JsonValue{{"titleData", Json::GetObject(*json, "titleData")},
                           {"players", Json::GetObject(*json, "players")}};
    }

    listenSocket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenSocket_ < 0) return fail("cannot open a socket");
    const int yes = 1;
    ::setsockopt(listenSocket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this machine only
    address.sin_port = htons(options_.port);
    if (::bind(listenSocket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenSocket_, 64) != 0) {
        ::close(listenSocket_);
        listenSocket_ = -1;
        return fail("cannot listen on 127.0.0.1:" + std::to_string(options_.port));
    }
    socklen_t length = sizeof address;
    ::getsockname(listenSocket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    stopping_ = false;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void DevBackend::Stop() {
    if (!acceptThread_.joinable()) return;
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    acceptThread_.join();
    std::vector<Connection> connections;
    {
        std::lock_guard lock(connectionsMutex_);
        connections.swap(connections_);
    }
    for (auto& connection : connections) connection.thread.join();
    ::close(listenSocket_);
    listenSocket_ = -1;
}

void DevBackend::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listenSocket_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const int socket = ::accept4(listenSocket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        std::lock_guard lock(connectionsMutex_);
        // Join the connections that have finished, so a long run does not pile up threads.
        std::erase_if(connections_, [](Connection& connection) {
            if (!*connection.done) return false;
            connection.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        connections_.push_back({std::thread([this, socket, done] {
                                    Serve(socket);
                                    *done = true;
                                }),
                                done});
    }
}

void DevBackend::Serve(int socket) {
    auto sendAll = [socket](const std::string& text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    };
    auto reply = [&](const Answer& answer) {
        sendAll("HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer.body.size()) +
                "\r\nConnection: close\r\n\r\n" + answer.body);
    };
    // Reads more bytes; false at the end of the stream, on an error, a stop or a long silence.
    std::string buffer;
    auto readMore = [&]() {
        for (int waited = 0; waited < kReadTimeoutMs && !stopping_; waited += kPollMs) {
            pollfd waiting{socket, POLLIN, 0};
            if (::poll(&waiting, 1, kPollMs) <= 0) continue;
            char chunk[16384];
            const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        return false;
    };

    std::size_t headerEnd;
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > kMaxHeaderBytes || !readMore()) {
            ::close(socket);
            return;
        }
    }
    const std::string head = buffer.substr(0, headerEnd);
    buffer.erase(0, headerEnd + 4);
    const std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    const std::string method = requestLine.substr(0, firstSpace);
    std::string path = firstSpace == std::string::npos ? "" : requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    path = path.substr(0, path.find('?'));

    std::size_t contentLength = 0;
    std::string authorization;
    bool expectContinue = false;
    for (std::size_t at = lineEnd; at != std::string::npos && at < head.size();) {
        const std::size_t start = at + 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        at = end;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = Lower(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        if (name == "content-length") {
            contentLength = static_cast<std::size_t>(std::strtoull(value.c_str(), nullptr, 10));
        } else if (name == "x-authorization") {
            authorization = value;
        } else if (name == "expect" && Lower(value) == "100-continue") {
            expectContinue = true;
        }
    }
    if (contentLength > kMaxBodyBytes) {
        reply(Failure(413, "InvalidParams", 1000, "the request body is too large"));
        ::close(socket);
        return;
    }
    if (expectContinue) sendAll("HTTP/1.1 100 Continue\r\n\r\n");
    while (buffer.size() < contentLength) {
        if (!readMore()) {
            ::close(socket);
            return;
        }
    }
    buffer.resize(contentLength);

    {
        std::lock_guard lock(mutex_);
        ++requestCounts_[path];
    }
    const Fault fault = path.rfind("/Admin/", 0) == 0 ? Fault::None : TakeFault(path);
    if (fault == Fault::Silent) {
        // Hold the connection until the client gives up or the server stops.
        std::unique_lock lock(stopMutex_);
        stopSignal_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_.load(); });
    } else if (fault == Fault::Status500) {
        reply(Failure(500, "InternalServerError", 1123, "the development back-end was told to fail"));
    } else if (fault == Fault::Garbage) {
        reply({200, "<html>not the envelope you are looking for"});
    } else {
        if (fault == Fault::Slow) {
            std::unique_lock lock(stopMutex_);
            stopSignal_.wait_for(lock, std::chrono::milliseconds(kSlowAnswerMs), [this] { return stopping_.load(); });
        }
        reply(Handle(method, path, authorization, buffer));
    }
    ::close(socket);
}

DevBackend::Fault DevBackend::TakeFault(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto found = faults_.find(path);
    if (found == faults_.end() || found->second.fault == Fault::None) return Fault::None;
    const Fault fault = found->second.fault;
    if (found->second.remaining > 0 && --found->second.remaining == 0) faults_.erase(found);
    return fault;
}

DevBackend::Answer DevBackend::Handle(const std::string& method, const std::string& path,
                                      const std::string& authorization, const std::string& body) {
    if (method == "GET" && path == "/Admin/GetStore") {
        std::lock_guard lock(mutex_);
        return Ok(store_);
    }
    if (method != "POST") return Failure(405, "InvalidParams", 1000, "only POST requests are served");
    const std::optional<JsonValue> json = body.empty() ? JsonValue::object() : Json::Parse(body, "a request to " + path);
    if (!json || !json->is_object()) return Failure(400, "InvalidParams", 1000, "the request body is not a JSON object");
    std::lock_guard lock(mutex_);
    if (path.rfind("/Admin/", 0) == 0) return HandleAdmin(path, *json);
    return HandleLocked(path, authorization, *json);
}

JsonValue* DevBackend::FindPlayer(const std::string& player) {
    JsonValue& players = store_["players"];
    if (auto found = players.find(player); found != players.end()) return &*found;
    for (auto& [id, record] : players.items())
        if (Json::GetString(record, "customId") == player) return &record;
    return nullptr;
}

std::optional<std::string> DevBackend::PlayerOfTicket(const std::string& ticket) const {
    auto found = tickets_.find(ticket);
    if (ticket.empty() || found == tickets_.end()) return std::nullopt;
    return found->second;
}

DevBackend::Answer DevBackend::HandleLocked(const std::string& path, const std::string& authorization,
                                            const JsonValue& body) {
    if (path == "/Client/LoginWithCustomID") {
        const std::string titleId = Json::GetString(body, "TitleId");
        const std::string customId = Json::GetString(body, "CustomId");
        if (!options_.titleId.empty() && titleId != options_.titleId)
            return Failure(400, "InvalidTitleId", 1004, "unknown title id");
        if (customId.empty()) return Failure(400, "InvalidParams", 1000, "CustomId is required");
        JsonValue* player = FindPlayer(customId);
        bool created = false;
        if (!player) {
            if (!Json::GetBool(body, "CreateAccount"))
                return Failure(400, "AccountNotFound", 1001, "no account has this custom id");
            std::string id;
            do id = RandomHex(16);
            while (store_["players"].contains(id));
            store_["players"][id] = JsonValue{{"customId", customId},
                                              {"created", UtcNow()},
                                              {"displayName", nullptr},
                                              {"userData", JsonValue::object()},
                                              {"publisherData", JsonValue::object()}};
            player = &store_["players"][id];
            created = true;
        }
        std::string playerId;
        for (const auto& [id, record] : store_["players"].items())
            if (&record == player) playerId = id;
        (*player)["lastLogin"] = UtcNow();
        Persist();
        const std::string ticket = playerId + "-" + RandomHex(32);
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
    if (!known) return Failure(404, "APINotFound", 1, "no such call: " + path);
    if (!caller) return Failure(401, "NotAuthenticated", 1074, "this call needs a valid X-Authorization session ticket");
    JsonValue& me = store_["players"][*caller];

    if (path == "/Client/GetTitleData") {
        JsonValue data = JsonValue::object();
        for (const auto& [key, value] : store_["titleData"].items())
            if (WantedKey(Json::Member(body, "Keys"), key)) data[key] = value;
        return Ok(JsonValue{{"Data", data}});
    }
    if (path == "/Client/GetUserData") {
        std::string target = Json::GetString(body, "PlayFabId");
        if (target.empty()) target = *caller;
        if (!store_["players"].contains(target)) return Failure(400, "AccountNotFound", 1001, "no such player");
        const bool self = target == *caller;
        JsonValue data = JsonValue::object();
        for (const auto& [key, record] : Json::GetObject(store_["players"][target], "userData").items())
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
        if (!records.is_object()) records = JsonValue::object();
        if (const std::string problem = ApplyData(records, Json::Member(body, "Data"), permission); !problem.empty())
            return Failure(400, "InvalidParams", 1000, problem);
        for (const JsonValue& key : Json::GetArray(body, "KeysToRemove"))
            if (key.is_string()) records.erase(key.get<std::string>());
        ++counter_;
        Persist();
        return Ok(JsonValue{{"DataVersion", counter_}});
    }
    // UpdateUserTitleDisplayName
    const std::string name = Json::GetString(body, "DisplayName");
    if (name.size() < 3 || name.size() > 25)
        return Failure(400, "InvalidParams", 1000, "DisplayName must have 3 to 25 characters");
    for (const auto& [id, record] : store_["players"].items())
        if (id != *caller && Json::GetString(record, "displayName") == name)
            return Failure(400, "NameNotAvailable", 1058, "the name is taken");
    me["displayName"] = name;
    Persist();
    return Ok(JsonValue{{"DisplayName", name}});
}

DevBackend::Answer DevBackend::HandleAdmin(const std::string& path, const JsonValue& body) {
    if (path == "/Admin/GetStore") return Ok(store_);
    if (path == "/Admin/SetTitleData") {
        JsonValue data = Json::GetObject(body, "Data");
        if (Json::Has(body, "Key")) data[Json::GetString(body, "Key")] = Json::Member(body, "Value");
        for (const auto& [key, value] : data.items()) {
            if (value.is_null()) {
                store_["titleData"].erase(key);
            } else {
                // Title data is text; an object given here is stored as its JSON text.
                store_["titleData"][key] = value.is_string() ? value.get<std::string>() : Json::Write(value);
            }
        }
        Persist();
        return Ok(JsonValue::object());
    }
    const std::string who = Json::Has(body, "PlayFabId") ? Json::GetString(body, "PlayFabId") : Json::GetString(body, "CustomId");
    if (path == "/Admin/CreatePlayer") {
        if (who.empty()) return Failure(400, "InvalidParams", 1000, "CustomId is required");
        if (!FindPlayer(who)) {
            std::string id = RandomHex(16);
            store_["players"][id] = JsonValue{{"customId", who},
                                              {"created", UtcNow()},
                                              {"displayName", nullptr},
                                              {"userData", JsonValue::object()},
                                              {"publisherData", JsonValue::object()}};
            Persist();
        }
        return Ok(*FindPlayer(who));
    }
    if (path == "/Admin/SetFault") {
        const auto fault = FaultFromString(Json::GetString(body, "Mode"));
        if (!fault) return Failure(400, "InvalidParams", 1000, "Mode is one of none, 500, garbage, silent, slow");
        const int count = Json::Has(body, "Count") ? Json::GetInt(body, "Count") : -1;
        faults_[Json::GetString(body, "Path")] = {*fault, count};
        return Ok(JsonValue::object());
    }
    JsonValue* player = FindPlayer(who);
    if (!player) return Failure(400, "AccountNotFound", 1001, "no such player");
    if (path == "/Admin/GetPlayer") return Ok(*player);
    if (path == "/Admin/SetUserData") {
        JsonValue& records = (*player)[Json::GetBool(body, "Publisher") ? "publisherData" : "userData"];
        const std::string permission = Json::Has(body, "Permission") ? Json::GetString(body, "Permission") : "Private";
        if (const std::string problem = ApplyData(records, Json::Member(body, "Data"), permission); !problem.empty())
            return Failure(400, "InvalidParams", 1000, problem);
        Persist();
        return Ok(*player);
    }
    return Failure(404, "APINotFound", 1, "no such call: " + path);
}

void DevBackend::Persist() {
    if (!options_.storeFile.empty()) engine::Files::WriteTextAtomic(options_.storeFile, Json::Write(store_, 1) + "\n");
}

void DevBackend::SetTitleData(const std::string& key, std::optional<std::string> value) {
    JsonValue body{{"Key", key}, {"Value", value ? JsonValue(*value) : JsonValue(nullptr)}};
    std::lock_guard lock(mutex_);
    HandleAdmin("/Admin/SetTitleData", body);
}

bool DevBackend::SetUserData(const std::string& player, const std::string& key, std::optional<std::string> value) {
    JsonValue data{{key, value ? JsonValue(*value) : JsonValue(nullptr)}};
    std::lock_guard lock(mutex_);
    return HandleAdmin("/Admin/SetUserData", JsonValue{{"PlayFabId", player}, {"Data", data}}).status == 200;
}

std::optional<JsonValue> DevBackend::Player(const std::string& player) const {
    std::lock_guard lock(mutex_);
    JsonValue* found = const_cast<DevBackend*>(this)->FindPlayer(player);
    if (!found) return std::nullopt;
    return *found;
}

void DevBackend::SetFault(const std::string& path, Fault fault, int count) {
    std::lock_guard lock(mutex_);
    faults_[path] = {fault, count};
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

}  // namespace devbackend
