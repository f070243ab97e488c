/*
 * Shares the store page by building an address for the mail, text message or WhatsApp handler and
 * passing it to the platform. Text placed in an address goes through MyEscapeURL first. Two small
 * popup components follow, one of which fills a label from the preference store.
 */
#include "services/Invite_Friends.h"

#include <cstdio>

#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace Lexilink {

namespace {

void SetActive(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

// The platform's escaping of a query value: unreserved bytes as they are, a space as "+",
// every other byte of the UTF-8 text as %XX.
std::string EscapeQueryValue(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // The cast keeps bytes above 127 positive; a negative char would be widened and print as
        // more than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
            byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

}  // namespace

void Invite_Friends::Awake() {
    if (engine::Platform* platform = engine::Platform::Current()) platform->device().AllowScheme("whatsapp");
}

void Invite_Friends::Open_Invite_PopUp() { SetActive(invite_PopUp, true); }
void Invite_Friends::Close_Invite_PopUp() { SetActive(invite_PopUp, false); }

std::string Invite_Friends::MyEscapeURL(std::string_view url) {
    std::string escaped = EscapeQueryValue(url);
    std::string out;
    // A "+" here can only be an escaped space, because a real plus has already become "%2B": "a
    // b+c" turns into "a+b%2Bc" and then "a%20b%2Bc".
    for (const char c : escaped) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

void Invite_Friends::Open(const std::string& address) {
    if (engine::Platform* platform = engine::Platform::Current()) platform->device().OpenURL(address);
}

void Invite_Friends::E_Mail() {
    const std::string email;  // the player picks the recipient in the mail app
    Open("mailto:" + email + "?subject=" + MyEscapeURL("Awesome game!") + "&body=" + MyEscapeURL(storePageUrl));
}

void Invite_Friends::sendText() {
    const std::string recipient;
    Open("sms:" + recipient + "?body=" + MyEscapeURL(storePageUrl));
}

void Invite_Friends::Whatsapp() { Open("whatsapp://send?text=" + MyEscapeURL(storePageUrl)); }

// A cloned popup must point at its own copy of the element, not at the one in the source.
void Invite_Friends::OnCloned(const engine::CloneMap& map) { invite_PopUp = map.Remap(invite_PopUp); }

void FbLogin_Button::click() { SetActive(popUp, true); }
void FbLogin_Button::close() { SetActive(popUp, false); }
void FbLogin_Button::OnCloned(const engine::CloneMap& map) { popUp = map.Remap(popUp); }

void FB_Click::click_bttn() {
    if (!text__) return;
    std::string text = " ";
    if (engine::Platform* platform = engine::Platform::Current())
        for (const char* key : {"name", "birthday", "email", "gender"})
            if (platform->prefs().HasKey(key)) text += platform->prefs().GetString(key);
    text__->SetText(text);
}

void FB_Click::OnCloned(const engine::CloneMap& map) { text__ = map.Remap(text__); }

}  // namespace Lexilink
