#include "engine/platform/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {

std::string NewUuid() {
    std::random_device device;
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const unsigned int r = device();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

bool SystemOpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("[Device] The system could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

Device::Device(Preferences& preferences) : preferences_(preferences), opener_(SystemOpenUrl) {}

std::string Device::UniqueIdentifier() {
    std::string id = preferences_.GetString(kIdentifierKey);
    if (!id.empty()) return id;
    id = NewUuid();
    preferences_.SetString(kIdentifierKey, id);
    preferences_.Save();
    return id;
}

bool Device::IsInternetReachable() const {
    if (const char* env = std::getenv("LEXILINK_ONLINE"); env && *env) return std::string_view(env) == "1";
    if (preferences_.HasKey(kOnlineKey)) return preferences_.GetInt(kOnlineKey) == 1;
    return reachableOverride_.value_or(false);
}

std::optional<std::string> Device::SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid || c >= 0x80) return std::nullopt;
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

void Device::AllowScheme(std::string_view scheme) {
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(allowedSchemes_.begin(), allowedSchemes_.end(), lower) == allowedSchemes_.end())
        allowedSchemes_.push_back(std::move(lower));
}

bool Device::OpenURL(std::string_view url) {
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
    const std::optional<std::string> scheme = SchemeOf(url);
    if (!clean || !scheme ||
        std::find(allowedSchemes_.begin(), allowedSchemes_.end(), *scheme) == allowedSchemes_.end()) {
        Log::Warning("[Device] Refused to open an address with scheme \"" + scheme.value_or("") +
                     (clean ? "\"" : "\" holding white space or control characters"));
        return false;
    }
    if ((*scheme == "http" || *scheme == "https") && url.substr(scheme->size(), 3) != "://") {
        Log::Warning("[Device] Refused to open a web address without a host");
        return false;
    }
    Log::Info("[Device] Opening a " + *scheme + " address");
    return opener_(std::string(url));
}

}  // namespace engine
