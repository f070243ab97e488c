/*
 * Turns typed operations into JSON posts and sorts each answer into either a typed result or a
 * BackendError. Every public operation builds a body and a small reader for the answer's data,
 * then hands both to Call, which runs the checks, sends the request and judges the answer. A
 * successful login stores the session ticket that the other operations need, so it has to come
 * first. Work that finishes later reaches the client through a weak copy of self_ and does nothing
 * once the client is gone.
 */
#include "engine/backend/BackendClient.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

namespace {

BackendError InvalidResponse(long status, const std::string& why) {
    return {status, "InvalidResponse", BackendError::kErrorInvalidResponse, why};
}

// The error of an answer that is not a success, from its envelope when it has one.
BackendError ErrorOfAnswer(const HttpResponse& response, const std::optional<JsonValue>& envelope) {
    BackendError error;
    error.httpStatus = response.status;
    // Only an object with an "error" member counts as an error envelope. A 502 whose body is an
    // HTML page becomes "HttpError" with code -4 and the message "HTTP status 502 without an error
    // envelope".
    if (envelope && envelope->is_object() && Json::Has(*envelope, "error")) {
        error.error = Json::GetString(*envelope, "error");
        error.errorCode = Json::GetInt(*envelope, "errorCode");
        error.errorMessage = Json::GetString(*envelope, "errorMessage");
    } else {
        error.error = "HttpError";
        error.errorCode = BackendError::kErrorInvalidResponse;
        error.errorMessage = "HTTP status " + std::to_string(response.status) + " without an error envelope";
    }
    return error;
}

JsonValue StringMap(const std::map<std::string, std::string>& data) {
    // Starting from object() keeps an empty map an object, {}, in the request.
    JsonValue object = JsonValue::object();
    for (const auto& [key, value] : data) object[key] = value;
    return object;
}

}  // namespace

// Parts that are zero or empty are left out. Calling GetUserData before a login reports
// "NotLoggedIn (-5): GetUserData needs a login first", with no HTTP part because the status is 0.
std::string BackendError::GenerateErrorReport() const {
    std::string report = error.empty() ? "Error" : error;
    if (errorCode != 0) report += " (" + std::to_string(errorCode) + ")";
    if (httpStatus != 0) report += ", HTTP " + std::to_string(httpStatus);
    if (!errorMessage.empty()) report += ": " + errorMessage;
    return report;
}

// The address is checked on settings_, not on the parameter, which has been moved from by then.
// This relies on settings_ being declared before addressProblem_ in the class.
BackendClient::BackendClient(HttpClient* http, MainThreadQueue& queue, BackendSettings settings)
    : http_(http),
      queue_(queue),
      settings_(std::move(settings)),
      addressProblem_(BackendSettings::AddressProblem(settings_.baseUrl)),
      self_(std::make_shared<BackendClient*>(this)) {
    // A problem with the address itself is kept, as it says more than the lack of an HTTP client.
    if (!http_ && !addressProblem_) addressProblem_ = "no HTTP client";
}

// Setting the pointer to null matters even though self_ is released too: a callback that is
// running holds its own shared copy, and must still see that the client is gone.
BackendClient::~BackendClient() { *self_ = nullptr; }

// The failure is known at once but is delivered through the queue, so onError does not run inside
// the call that caused it. Until then it counts as pending, like a request that was sent.
void BackendClient::Fail(ErrorCallback onError, BackendError error) {
    ++pending_;
    std::weak_ptr<BackendClient*> self = self_;
    queue_.Post([self, onError = std::move(onError), error = std::move(error)] {
        auto client = self.lock();
        if (!client || !*client) return;
        --(*client)->pending_;
        if (onError) onError(error);
    });
}

void BackendClient::Call(const std::string& operation, JsonValue body, bool authenticated, DataCallback onData,
                         ErrorCallback onError) {
    // Checked before the login, so a client without a usable address reports NotConfigured rather
    // than asking for a login that could not work.
    if (addressProblem_) {
        Fail(std::move(onError), {0, "NotConfigured", BackendError::kErrorNotConfigured, *addressProblem_});
        return;
    }
    std::vector<std::pair<std::string, std::string>> headers;
    if (authenticated) {
        if (sessionTicket_.empty()) {
            Fail(std::move(onError), {0, "NotLoggedIn", BackendError::kErrorNotLoggedIn, operation + " needs a login first"});
            return;
        }
        // The ticket is copied into this request now; a later login changes only the calls made
        // after it.
        headers.emplace_back("X-Authorization", sessionTicket_);
    }
    ++pending_;
    std::weak_ptr<BackendClient*> self = self_;
    const std::string what = "/Client/" + operation;
    http_->PostJson(
        settings_.baseUrl + what, body, std::move(headers),
        [self, what, onData = std::move(onData), onError = std::move(onError)](const HttpResponse& response) {
            auto client = self.lock();
            if (!client || !*client) return;
            // Counted down before any callback runs, so a callback that reads pending() no longer
            // finds its own request there. The callback may also destroy the client, so the client
            // is not touched afterwards.
            --(*client)->pending_;
            auto fail = [&](const BackendError& error) {
                if (onError) onError(error);
            };
            // Without an answer there is no HTTP status, so 0 is reported and the error code tells
            // a timeout (-3) from other connection failures (-2).
            if (!response.received()) {
                const bool timeout = response.error == HttpError::Timeout;
                fail({0, timeout ? "Timeout" : "ConnectionError",
                      timeout ? BackendError::kErrorTimeout : BackendError::kErrorConnection,
                      std::string(ToString(response.error)) +
                          (response.errorMessage.empty() ? "" : ": " + response.errorMessage)});
                return;
            }
            // Parsed before the status is judged, because a failed request may carry its reason in
            // an envelope as well.
            const std::optional<JsonValue> envelope = Json::Parse(response.body, "the answer to " + what);
            if (!response.succeeded()) {
                fail(ErrorOfAnswer(response, envelope));
                return;
            }
            // A success status alone is not enough: HTTP 200 with {"data": null} ends as
            // InvalidResponse. The readers can therefore count on getting an object.
            if (!envelope || !envelope->is_object() || !Json::Member(*envelope, "data").is_object()) {
                Log::Warning("[BackendClient] The answer to " + what + " is not an envelope with data");
                fail(InvalidResponse(response.status, "the answer to " + what + " is not an envelope with data"));
                return;
            }
            // The data belongs to the envelope parsed here, so a reader copies out whatever it
            // keeps. onData is called unchecked, so Call needs a real reader each time.
            onData(Json::Member(*envelope, "data"));
        },
        settings_.timeoutMs);
}

void BackendClient::LoginWithCustomID(const std::string& customId, bool createAccount,
                                      Callback<LoginResult> onSuccess, ErrorCallback onError) {
    JsonValue body{{"TitleId", settings_.titleId}, {"CustomId", customId}, {"CreateAccount", createAccount}};
    std::weak_ptr<BackendClient*> self = self_;
    // The one operation sent without a ticket. onError is copied rather than moved, since both the
    // reader below and Call may need it.
    Call(
        "LoginWithCustomID", std::move(body), false,
        [self, onSuccess, onError](const JsonValue& data) {
            LoginResult result{Json::GetString(data, "PlayFabId"), Json::GetString(data, "SessionTicket"),
                               Json::GetBool(data, "NewlyCreated")};
            // An answer lacking either value fails as a whole, and a ticket from an earlier login
            // stays in place. The status is given as 200 because the reader receives only the
            // data.
            if (result.PlayFabId.empty() || result.SessionTicket.empty()) {
                Log::Warning("[BackendClient] The login answer lacks the player id or the session ticket");
                if (onError) onError(InvalidResponse(200, "the login answer lacks the player id or the session ticket"));
                return;
            }
            // Stored before onSuccess runs, so that callback can already make calls that need the
            // login.
            if (auto client = self.lock(); client && *client) (*client)->sessionTicket_ = result.SessionTicket;
            if (onSuccess) onSuccess(result);
        },
        onError);
}

void BackendClient::GetTitleData(const std::vector<std::string>& keys, Callback<TitleData> onSuccess,
                                 ErrorCallback onError) {
    JsonValue body = JsonValue::object();
    // All keys are asked for by leaving "Keys" out, not by sending an empty list.
    if (!keys.empty()) body["Keys"] = keys;
    Call(
        "GetTitleData", std::move(body), true,
        [onSuccess](const JsonValue& data) {
            TitleData titleData;
            for (const auto& [key, value] : Json::GetObject(data, "Data").items())
                titleData.emplace_back(key, Json::AsString(value));
            if (onSuccess) onSuccess(titleData);
        },
        std::move(onError));
}

void BackendClient::GetUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                                Callback<UserData> onSuccess, ErrorCallback onError) {
    JsonValue body{{"PlayFabId", playFabId}};
    if (!keys.empty()) body["Keys"] = keys;
    Call(
        "GetUserData", std::move(body), true,
        [onSuccess](const JsonValue& data) {
            UserData userData;
            for (const auto& [key, record] : Json::GetObject(data, "Data").items()) {
                // User data values are text; anything else is read as empty text, which no
                // reader takes for a number.
                const JsonValue& value = Json::Member(record, "Value");
                // A null value becomes empty text quietly; a number such as 5 becomes empty text
                // too, but with a warning.
                if (!value.is_string() && !value.is_null())
                    Log::Warning("[BackendClient] The user data \"" + key + "\" is not text; read as empty");
                userData[key] = {value.is_string() ? value.get<std::string>() : std::string(),
                                 Json::GetString(record, "Permission")};
            }
            if (onSuccess) onSuccess(userData);
        },
        std::move(onError));
}

void BackendClient::UpdateUserData(const std::map<std::string, std::string>& data, const std::string& permission,
                                   std::function<void()> onSuccess, ErrorCallback onError) {
    // One permission covers all the keys of the call. The reader ignores the data, yet Call still
    // demands a data object, so a success without one goes to onError.
    Call(
        "UpdateUserData", JsonValue{{"Data", StringMap(data)}, {"Permission", permission}}, true,
        [onSuccess](const JsonValue&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void BackendClient::UpdateUserPublisherData(const std::map<std::string, std::string>& data,
                                            const std::string& permission, std::function<void()> onSuccess,
                                            ErrorCallback onError) {
    Call(
        "UpdateUserPublisherData", JsonValue{{"Data", StringMap(data)}, {"Permission", permission}}, true,
        [onSuccess](const JsonValue&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void BackendClient::UpdateUserTitleDisplayName(const std::string& displayName, Callback<std::string> onSuccess,
                                               ErrorCallback onError) {
    Call(
        "UpdateUserTitleDisplayName", JsonValue{{"DisplayName", displayName}}, true,
        [onSuccess](const JsonValue& data) {
            // Passes on the name from the answer, not the one that was asked for.
            if (onSuccess) onSuccess(Json::GetString(data, "DisplayName"));
        },
        std::move(onError));
}

}  // namespace engine
