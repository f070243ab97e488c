// The development back-end's request handling: any bytes as one request (the first bytes pick
// the path, the method and which headers it carries; the rest is the body) to a back-end with
// players of its own. Whatever arrives, every answer is a JSON envelope (or an empty preflight
// answer), an operator call without the token or from a web page changes nothing, no answer
// carries CORS headers for an origin outside the list, and no player's data grows past its limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DevBackend.h"
#include "FuzzSupport.h"
#include "engine/platform/Json.h"

using devbackend::DevBackend;
using engine::Json;

namespace {

constexpr const char* kToken = "fuzz-operator-token-0123";
constexpr const char* kAllowedOrigin = "http://localhost:8080";

const char* const kPaths[] = {"/Client/LoginWithCustomID", "/Client/GetTitleData",        "/Client/GetUserData",
                              "/Client/UpdateUserData",    "/Client/UpdateUserPublisherData",
                              "/Client/UpdateUserTitleDisplayName",                         "/Admin/CreatePlayer",
                              "/Admin/SetUserData",        "/Admin/SetTitleData",         "/Admin/GetPlayer",
                              "/Admin/GetStore",           "/Admin/SetFault",             "/Client/Unknown"};
const char* const kMethods[] = {"POST", "GET", "OPTIONS", "PUT"};
const char* const kHosts[] = {"127.0.0.1:8787", "localhost", "[::1]:1", "rebound.example", ""};
const char* const kOrigins[] = {"", kAllowedOrigin, "https://elsewhere.example"};

DevBackend& TheBackend(std::string& ticket) {
    static std::string firstTicket;
    static DevBackend* backend = [] {
        DevBackend::Options options;  // no store file: nothing is written to disk
        options.adminToken = kToken;
        options.allowedOrigins = {kAllowedOrigin};
        auto* made = new DevBackend(options);
        const auto answer = made->Handle(DevBackend::Request::Client(
            "/Client/LoginWithCustomID", R"({"CustomId":"fuzz-device","CreateAccount":true})"));
        firstTicket = Json::GetString(Json::GetObject(*Json::Parse(answer.body), "data"), "SessionTicket");
        return made;
    }();
    ticket = firstTicket;
    return *backend;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzzing::QuietLog(), true);
    (void)quiet;
    if (size < 2) return 0;
    std::string ticket;
    DevBackend& backend = TheBackend(ticket);

    const uint8_t pick = data[0], headers = data[1];
    DevBackend::Request request;
    request.path = kPaths[pick % std::size(kPaths)];
    request.method = kMethods[(pick / std::size(kPaths)) % std::size(kMethods)];
    request.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    if (const char* host = kHosts[headers % std::size(kHosts)]; *host) request.headers["host"] = host;
    if (const char* origin = kOrigins[(headers / 5) % std::size(kOrigins)]; *origin) request.headers["origin"] = origin;
    const bool withToken = (headers / 15) % 2;
    if (withToken) request.headers["x-admin-token"] = kToken;
    if ((headers / 30) % 2) request.headers["x-authorization"] = ticket;

    const engine::JsonValue before = backend.Store();
    const DevBackend::Answer answer = backend.Handle(request);
    if (answer.status == 204) {
        if (!answer.body.empty()) fuzzing::Fail("a preflight answer has a body");
    } else {
        const auto envelope = Json::Parse(answer.body, "the answer");
        if (!envelope || !envelope->is_object() || Json::GetInt(*envelope, "code") != answer.status)
            fuzzing::Fail("an answer is not an envelope with its status");
    }
    if (auto cors = answer.headers.find("Access-Control-Allow-Origin"); cors != answer.headers.end())
        if (cors->second != kAllowedOrigin || request.path.rfind("/Admin/", 0) == 0)
            fuzzing::Fail("a CORS answer for an origin outside the list or for an operator call");
    const engine::JsonValue after = backend.Store();
    const bool admin = request.path.rfind("/Admin/", 0) == 0;
    if (admin && (!withToken || request.headers.count("origin")) && after != before)
        fuzzing::Fail("an operator call without the token or from a web page changed the store");
    for (const auto& [id, player] : Json::GetObject(after, "players").items())
        if (Json::Write(Json::GetObject(player, "userData")).size() + Json::Write(Json::GetObject(player, "publisherData")).size() >
            DevBackend::kMaxPlayerDataBytes)
            fuzzing::Fail("a player's data grew past its limit");
    return 0;
}
