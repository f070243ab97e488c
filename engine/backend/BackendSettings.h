// Where the hosted game back-end lives and which title the game is: read from a file the
// operator fills (content/online.json), each value overridable by an environment variable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct BackendSettings {
    static constexpr const char* kFileName = "online.json";
    static constexpr const char* kBaseUrlVariable = "LEXILINK_BACKEND_URL";
    static constexpr const char* kTitleIdVariable = "LEXILINK_TITLE_ID";

    std::string baseUrl;  // e.g. "https://1a2b3.playfabapi.com"; empty: no back-end, the game plays offline
    std::string titleId;
    long timeoutMs = 10000;  // per request, connection included

    // The members "backendBaseUrl", "titleId" and "backendTimeoutMs" of the file, then the
    // environment. A missing or broken file gives empty settings (with a warning when broken).
    static BackendSettings Load(const std::filesystem::path& file);

    // Why requests may not be sent to baseUrl, or nothing when they may: only https, except
    // plain http to this machine's loopback address (the development back-end).
    static std::optional<std::string> AddressProblem(std::string_view baseUrl);
    static bool IsLoopbackAddress(std::string_view url);
};

}  // namespace engine
