/*
 * Gathers the back-end settings and decides whether an address may be used. Load reads the file
 * first and lets the environment override it, but does not judge the result; AddressProblem does
 * that, using the host that HostOf cuts out of the address. No state is kept between calls.
 */
#include "engine/backend/BackendSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The host of "scheme://host[:port][/path]", with IPv6 brackets kept, lower-cased.
std::string HostOf(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.find('@') != std::string_view::npos) return {};  // no credentials in the address
    // An IPv6 host has colons of its own, so it ends at the bracket: "[::1]:8080" gives "[::1]".
    // Without a closing bracket, npos + 1 wraps to 0 and the host is empty.
    if (!rest.empty() && rest.front() == '[') return Lower(rest.substr(0, rest.find(']') + 1));
    return Lower(rest.substr(0, rest.find(':')));
}

}  // namespace

BackendSettings BackendSettings::Load(const std::filesystem::path& file) {
    BackendSettings settings;
    if (Files::Exists(file)) {
        if (auto text = Files::ReadText(file)) {
            if (auto json = Json::Parse(*text, file.filename().string()); json && json->is_object()) {
                settings.baseUrl = Json::GetString(*json, "backendBaseUrl");
                settings.titleId = Json::GetString(*json, "titleId");
                // Zero or a negative number keeps the default of 10000 ms.
                if (const int32_t timeout = Json::GetInt(*json, "backendTimeoutMs"); timeout > 0)
                    settings.timeoutMs = timeout;
            } else {
                Log::Warning("[BackendSettings] " + file.filename().string() +
                             " is not a JSON object; no back-end is used");
            }
        }
    }
    // A variable that is set but empty still replaces the file's value, which turns the back-end
    // off. Trailing slashes are cut after this, whichever source the address came from, because
    // the client appends "/Client/...".
    if (const char* url = std::getenv(kBaseUrlVariable)) settings.baseUrl = url;
    if (const char* title = std::getenv(kTitleIdVariable)) settings.titleId = title;
    while (!settings.baseUrl.empty() && settings.baseUrl.back() == '/') settings.baseUrl.pop_back();
    return settings;
}

bool BackendSettings::IsLoopbackAddress(std::string_view url) {
    const std::string host = HostOf(url);
    if (host == "localhost" || host == "[::1]") return true;
    // An IPv4 literal in 127.0.0.0/8, not a name that merely begins with "127."
    return host.rfind("127.", 0) == 0 &&
           std::all_of(host.begin(), host.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

std::optional<std::string> BackendSettings::AddressProblem(std::string_view baseUrl) {
    if (baseUrl.empty()) return "no back-end address is set";
    const std::string lower = Lower(baseUrl);
    // An address with credentials also ends here, since HostOf returns nothing for it.
    if (HostOf(lower).empty()) return "the back-end address has no host";
    if (lower.rfind("https://", 0) == 0) return std::nullopt;
    if (lower.rfind("http://", 0) == 0 && IsLoopbackAddress(lower)) return std::nullopt;
    return "the back-end address must be https (plain http only to 127.0.0.1)";
}

}  // namespace engine
