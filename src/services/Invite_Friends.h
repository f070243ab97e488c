// The invite popup: shares the app's store page by e-mail, text message or WhatsApp, through the
// system's handler of each address.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Lexilink {

class Invite_Friends : public engine::ComponentBase<Invite_Friends> {
public:
    // Set in the scene.
    engine::Element* invite_PopUp = nullptr;
    std::string storePageUrl;

    // Lets the platform open WhatsApp addresses.
    void Awake() override;
    void Open_Invite_PopUp();
    void Close_Invite_PopUp();
    void E_Mail();
    void sendText();
    void Whatsapp();

    // UTF-8 percent-encoding for a query value, spaces as "%20".
    static std::string MyEscapeURL(std::string_view url);

    void OnCloned(const engine::CloneMap& map) override;

private:
    static void Open(const std::string& address);
};

// The social-login popup of this version only opens and closes; its action buttons do nothing.
class FbLogin_Button : public engine::ComponentBase<FbLogin_Button> {
public:
    engine::Element* popUp = nullptr;  // set in the scene

    void click();
    void close();
    void FBLoginButton() {}
    void FB_Game_Request() {}
    void FB_Share() {}
    void getFriends() {}

    void OnCloned(const engine::CloneMap& map) override;
};

// Shows the social profile kept in the preference store (nothing stores it in this version).
class FB_Click : public engine::ComponentBase<FB_Click> {
public:
    engine::Text* text__ = nullptr;  // set in the scene

    void click_bttn();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
