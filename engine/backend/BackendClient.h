// The hosted game back-end's client API, spoken over HTTPS: JSON POST requests to
// {base}/Client/<Operation>, answers in an envelope {"code", "status", "data"} or, on failure
// (HTTP status >= 400), {"code", "status", "error", "errorCode", "errorMessage"}.
// Requests run on the HTTP client's worker thread; every callback runs on the main thread.
// After a login the session ticket goes with every call in "X-Authorization"; it is never logged.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/BackendSettings.h"
#include "engine/platform/Json.h"

namespace engine {

class HttpClient;
class MainThreadQueue;

struct BackendError {
    long httpStatus = 0;       // 0: no answer arrived
    std::string error;         // "NotConfigured", "ConnectionError", "Timeout", "InvalidResponse", or the server's
    int errorCode = 0;         // the server's number, or one of the kError… values below
    std::string errorMessage;  // for the log

    static constexpr int kErrorNotConfigured = -1;
    static constexpr int kErrorConnection = -2;
    static constexpr int kErrorTimeout = -3;
    static constexpr int kErrorInvalidResponse = -4;
    static constexpr int kErrorNotLoggedIn = -5;

    // One line for the log: what failed and why, never a session ticket.
    std::string GenerateErrorReport() const;
};

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
};

// Title data in the order the answer lists it.
using TitleData = std::vector<std::pair<std::string, std::string>>;

struct UserDataRecord {
    std::string Value;
    std::string Permission;
};
using UserData = std::map<std::string, UserDataRecord>;

class BackendClient {
public:
    using ErrorCallback = std::function<void(const BackendError&)>;
    template <typename T>
    using Callback = std::function<void(const T&)>;

    // The HTTP client and the queue must outlive this client. No callback runs after it is gone.
    // Without an HTTP client (null, for settings that name no usable address) every call fails.
    BackendClient(HttpClient* http, MainThreadQueue& queue, BackendSettings settings);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // Whether requests can be sent at all (a usable base address); see BackendSettings::AddressProblem.
    bool configured() const { return !addressProblem_; }
    const std::optional<std::string>& addressProblem() const { return addressProblem_; }
    const std::string& titleId() const { return settings_.titleId; }
    void SetTitleId(std::string titleId) { settings_.titleId = std::move(titleId); }
    bool loggedIn() const { return !sessionTicket_.empty(); }

    void LoginWithCustomID(const std::string& customId, bool createAccount, Callback<LoginResult> onSuccess,
                           ErrorCallback onError);
    // All keys when `keys` is empty.
    void GetTitleData(const std::vector<std::string>& keys, Callback<TitleData> onSuccess, ErrorCallback onError);
    void GetUserData(const std::string& playFabId, const std::vector<std::string>& keys, Callback<UserData> onSuccess,
                     ErrorCallback onError);
    // `permission` "Private" or "Public".
    void UpdateUserData(const std::map<std::string, std::string>& data, const std::string& permission,
                        std::function<void()> onSuccess, ErrorCallback onError);
    void UpdateUserPublisherData(const std::map<std::string, std::string>& data, const std::string& permission,
                                 std::function<void()> onSuccess, ErrorCallback onError);
    void UpdateUserTitleDisplayName(const std::string& displayName, Callback<std::string> onSuccess,
                                    ErrorCallback onError);

    // Requests sent whose callback has not run yet.
    int pending() const { return pending_; }

private:
    using DataCallback = std::function<void(const JsonValue& data)>;
    // Posts `body` to {base}/Client/<operation>; `data` of a good answer goes to onData, anything
    // else becomes a BackendError.
    void Call(const std::string& operation, JsonValue body, bool authenticated, DataCallback onData,
              ErrorCallback onError);
    void Fail(ErrorCallback onError, BackendError error);

    HttpClient* http_;
    MainThreadQueue& queue_;
    BackendSettings settings_;
    std::optional<std::string> addressProblem_;
    std::string sessionTicket_;
    std::shared_ptr<BackendClient*> self_;  // reset on destruction, so late answers are dropped
    int pending_ = 0;
};

}  // namespace engine
