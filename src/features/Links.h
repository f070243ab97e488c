// The addresses the game opens outside itself (the makers' social account, the support mail,
// the privacy page and the store page). Their values are the operator's: they are read from
// "links.json" in the content folder (the store page may come from the environment), and none
// is built into the game.
#pragma once

#include <filesystem>
#include <string>

namespace Lexilink {

struct Links {
    static constexpr const char* kFileName = "links.json";
    // Overrides "storePage" of the file when set.
    static constexpr const char* kStorePageVariable = "LEXILINK_STORE_URL";

    std::string followAccount;  // an app link to the social account, e.g. of the "instagram" scheme
    std::string supportMail;    // the bare mail address
    std::string privacyPolicy;
    std::string storePage;

    // Reads the file; a missing or broken file logs a line and gives empty addresses.
    static Links Load(const std::filesystem::path& file);
    // The links of the running platform's content folder, read once.
    static const Links& Current();
    // Forgets the cached file (tests that write their own).
    static void Reload();

    // A new mail to the support address, with the subject when it is not empty; empty when no
    // support address is set.
    std::string MailTo(const std::string& subject) const;
    static std::string PercentEncode(const std::string& text);
};

// Opens an address through the device; an empty one (not configured) is logged by its purpose.
bool OpenAddress(const std::string& address, const std::string& purpose);

}  // namespace Lexilink
