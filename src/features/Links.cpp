/*
 * Reads the outside addresses from a JSON file and passes them to the device on request. Current()
 * loads them once into a cache and returns that same object until Reload() empties it. An
 * environment variable replaces the store page after the file is read, so it wins even when the
 * file is missing. An empty string means "not configured" throughout: MailTo() passes it on and
 * OpenAddress() refuses it.
 */
#include "features/Links.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

// The optional tells "not loaded yet" from "loaded, but all addresses empty", so a missing file is
// not read and logged again at each call.
std::optional<Links>& Cached() {
    static std::optional<Links> links;
    return links;
}

}  // namespace

Links Links::Load(const std::filesystem::path& file) {
    Links links;
    if (const std::optional<std::string> text = engine::Files::ReadText(file)) {
        if (const std::optional<engine::JsonValue> json = engine::Json::Parse(*text, file.string())) {
            links.followAccount = engine::Json::GetString(*json, "followAccount");
            links.supportMail = engine::Json::GetString(*json, "supportMail");
            links.privacyPolicy = engine::Json::GetString(*json, "privacyPolicy");
            links.storePage = engine::Json::GetString(*json, "storePage");
        }
    } else {
        engine::Log::Warning("[Links] No " + file.string() + "; the game opens no outside address");
    }
    // The store page differs between builds for different stores, so a build can name its own.
    if (const char* storePage = std::getenv(kStorePageVariable)) links.storePage = storePage;
    return links;
}

const Links& Links::Current() {
    std::optional<Links>& cached = Cached();
    if (!cached) {
        engine::Platform* platform = engine::Platform::Current();
        // Empty links are cached as well, so the platform has to be running before the first call
        // or the addresses stay empty until Reload().
        cached = platform ? Load(platform->paths().ContentFile(kFileName)) : Links{};
    }
    return *cached;
}

// References handed out by Current() end here and must not be used afterwards.
void Links::Reload() { Cached().reset(); }

std::string Links::PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15. A space (0x20) becomes
    // "%20", and a two-byte UTF-8 letter such as 0xC3 0xA9 becomes "%C3%A9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string Links::MailTo(const std::string& subject) const {
    if (supportMail.empty()) return "";
    // The address is the operator's; only its characters that would end the address are escaped.
    std::string address;
    // A "%" passes unchanged, so an address that is already escaped is not escaped twice; a "?"
    // turns into "%3F" and cannot start the query early.
    for (char c : supportMail) address += (c == '?' || c == '&' || c == '#') ? PercentEncode(std::string(1, c)) : std::string(1, c);
    std::string url = "mailto:" + address;
    if (!subject.empty()) url += "?subject=" + PercentEncode(subject);
    return url;
}

bool OpenAddress(const std::string& address, const std::string& purpose) {
    if (address.empty()) {
        engine::Log::Warning("[Links] No address for the " + purpose + " in " + Links::kFileName + "; nothing opened");
        return false;
    }
    engine::Platform* platform = engine::Platform::Current();
    return platform && platform->device().OpenURL(address);
}

}  // namespace Lexilink
