/*
 * Gives the game a lasting random identifier, an answer on whether it may go online, and a
 * filtered way to open addresses. The identifier and one online setting live in Preferences;
 * IsInternetReachable asks its sources in a fixed order and the first one set decides. The route
 * check parses text that is passed in, with the reading of the kernel's tables kept apart. OpenURL
 * hands an address to the opener once its characters and scheme have passed.
 */
#include "engine/platform/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {

std::string NewUuid() {
    std::random_device device;
    unsigned char bytes[16];
    // Each draw supplies four bytes, lowest first: 0x11223344 gives 44, 33, 22, 11.
    for (int i = 0; i < 16; i += 4) {
        const unsigned int r = device();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    // The upper half of the byte is replaced: 0xAB becomes 0x4B, so the third group of the text
    // starts with 4.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

Device::Device(Preferences& preferences) : preferences_(preferences), opener_(SystemOpenUrl) {}

std::string Device::UniqueIdentifier() {
    std::string id = preferences_.GetString(kIdentifierKey);
    // An empty stored value counts as missing and is replaced.
    if (!id.empty()) return id;
    id = NewUuid();
    preferences_.SetString(kIdentifierKey, id);
    preferences_.Save();
    return id;
}

bool Device::IsInternetReachable() const {
    // An empty variable counts as unset, but any other text than "1" means offline, "true"
    // included.
    if (const char* env = std::getenv("LEXILINK_ONLINE"); env && *env) return std::string_view(env) == "1";
    if (preferences_.HasKey(kOnlineKey)) return preferences_.GetInt(kOnlineKey) == 1;
    if (reachableOverride_) return *reachableOverride_;
    return probe_ && probe_();
}

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: an "unreachable" route

bool UsableInterface(const std::string& name) { return !name.empty() && name != "lo"; }

// Iface Destination Gateway Flags RefCnt Use Metric Mask ... (hexadecimal, one route a line)
bool HasIpv4DefaultRoute(std::string_view table) {
    std::istringstream lines{std::string(table)};
    std::string line;
    std::getline(lines, line);  // the column names
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        // A line with fewer than eight columns is skipped, which covers blank ones.
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
        const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
        if (destination == "00000000" && mask == "00000000" && (bits & kRouteUp) && !(bits & kRouteReject) &&
            UsableInterface(iface))
            return true;
    }
    return false;
}

// Destination PrefixLength Source SourcePrefixLength NextHop Metric RefCount Use Flags Iface
bool HasIpv6DefaultRoute(std::string_view table) {
    std::istringstream lines{std::string(table)};
    std::string line;
    // This table has no line of column names, so the first line is already a route.
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >>
              flags >> iface))
            continue;
        const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
        // Linux may list an unreachable default route on the loopback; the reject flag and the
        // interface name both rule it out.
        if (destination == std::string(32, '0') && prefix == "00" && (bits & kRouteUp) && !(bits & kRouteReject) &&
            UsableInterface(iface))
            return true;
    }
    return false;
}

// A file that cannot be opened gives empty text, which the parsers take as no route. It is read to
// its end because files under /proc report a size of zero.
std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool Device::HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    return HasIpv4DefaultRoute(ipv4Routes) || HasIpv6DefaultRoute(ipv6Routes);
}

bool Device::SystemHasNetworkRoute() {
    return HasDefaultRoute(ReadSmallFile("/proc/net/route"), ReadSmallFile("/proc/net/ipv6_route"));
}

std::optional<std::string> Device::SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // The first character must be a letter; digits, plus, minus and dot may follow. "Mailto:x"
        // gives "mailto", while "1a:x" gives nothing.
        const bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        // Bytes from 0x80 up are refused separately, since isalpha may accept some of them in
        // certain locales.
        if (!valid || c >= 0x80) return std::nullopt;
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

void Device::AllowScheme(std::string_view scheme) {
    // Lower-cased because OpenURL compares it with what SchemeOf returns; an upper-case entry
    // would never match.
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(allowedSchemes_.begin(), allowedSchemes_.end(), lower) == allowedSchemes_.end())
        allowedSchemes_.push_back(std::move(lower));
}

bool Device::OpenURL(std::string_view url) {
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Covers the control characters, the space and DEL. Bytes above 0x7F pass, so UTF-8 text
        // in an address is not refused here.
        return u <= 0x20 || u == 0x7F;
    });
    const std::optional<std::string> scheme = SchemeOf(url);
    if (!clean || !scheme ||
        std::find(allowedSchemes_.begin(), allowedSchemes_.end(), *scheme) == allowedSchemes_.end()) {
        Log::Warning("[Device] Refused to open an address with scheme \"" + scheme.value_or("") +
                     (clean ? "\"" : "\" holding white space or control characters"));
        return false;
    }
    // "https:example" has an allowed scheme but no "://" at position 5, so it is turned away. The
    // position is within the text, because SchemeOf found a colon there.
    if ((*scheme == "http" || *scheme == "https") && url.substr(scheme->size(), 3) != "://") {
        Log::Warning("[Device] Refused to open a web address without a host");
        return false;
    }
    Log::Info("[Device] Opening a " + *scheme + " address");
    return opener_(std::string(url));
}

}  // namespace engine
