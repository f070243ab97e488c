/*
 * Builds three popups and wires each to the component that acts for it. The builders make the
 * popup layer first, then put its main component on an element of its own outside the popup, so
 * hiding the popup does not switch the component off. The buttons' callbacks keep a reference to
 * that component, so it must live as long as they do. The store address comes from the current
 * links, and an empty one takes the invite button out of use.
 */
#include "scenes/OnlineParts.h"

#include <functional>
#include <string>

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/Links.h"
#include "scenes/SceneKit.h"
#include "services/Invite_Friends.h"
#include "services/Update_Checker.h"
#include "ui/ScreenController.h"

namespace Lexilink {

using namespace SceneKit;

namespace {

// A wide button at the foot of a panel; answers its caption.
engine::Text& PanelButton(engine::Element& panel, const char* name, const char* picture, engine::Vec2 offset,
                          const std::string& caption, std::function<void()> onClick) {
    // Callers that stack these buttons space them by 170, which leaves 20 between buttons 150
    // high: the invite popup has them at 500, 330 and 160.
    engine::Button& button = WideButton(panel, name, picture, {0.5f, 0}, offset, {560, 150}, std::move(onClick));
    return Caption(button, caption, 56, 16, 0);
}

void CloseButton(engine::Element& panel, std::function<void()> onClick) {
    PictureButton(panel, "CloseButton", "UI/close", {1, 1}, {-40, -40}, {130, 130}, std::move(onClick));
}

void UpdateInvitation(engine::Element& canvas) {
    engine::Element* panel = nullptr;
    engine::Element& popup = PopupLayer(canvas, "UpdatePopup", {860, 1000}, panel);
    auto& checker = canvas.CreateChild("UpdateChecker").AddComponent<Update_Checker>();
    checker.popUp = &popup;
    checker.storePageUrl = Links::Current().storePage;
    checker.headText = &Label(Child(*panel, "HeadText", {0.5f, 1}, {0, -120}, {760, 110}), "New Update!", 70, kInk);
    // These are the addresses of the component's three pointers, so the loop can fill each in
    // turn, at heights -280, -410 and -540.
    engine::Text** notes[] = {&checker.note1, &checker.note2, &checker.note3};
    for (int line = 0; line < 3; ++line)
        *notes[line] = &Label(Child(*panel, "Note" + std::to_string(line + 1), {0.5f, 1}, {0, -280.0f - 130.0f * line},
                                    {740, 110}),
                              "", 44, kInk);
    checker.update_Button_Text =
        &PanelButton(*panel, "UpdateButton", "UI/button green", {0, 170}, "Update!", [&checker] { checker.update_Button(); });
    CloseButton(*panel, [&checker] { checker.close(); });
}

void InvitePopup(engine::Element& sceneRoot, engine::Element& canvas) {
    engine::Element* panel = nullptr;
    engine::Element& popup = PopupLayer(canvas, "InvitePopup", {860, 900}, panel);
    auto& invite = popup.parent()->CreateChild("InviteFriends").AddComponent<Invite_Friends>();
    invite.invite_PopUp = &popup;
    invite.storePageUrl = Links::Current().storePage;
    Label(Child(*panel, "Title", {0.5f, 1}, {0, -120}, {760, 110}), "Invite Friends", 70, kInk);
    PanelButton(*panel, "EmailButton", "UI/button blue", {0, 500}, "E-Mail", [&invite] { invite.E_Mail(); });
    PanelButton(*panel, "SmsButton", "UI/button orange", {0, 330}, "SMS", [&invite] { invite.sendText(); });
    PanelButton(*panel, "WhatsappButton", "UI/button green", {0, 160}, "WhatsApp", [&invite] { invite.Whatsapp(); });
    CloseButton(*panel, [&invite] { invite.Close_Invite_PopUp(); });

    // A scene without an invite button still gets the popup, but nothing here will open it.
    if (engine::Element* button = sceneRoot.Find("InviteButton")) {
        // The invitation carries the store page's address: without one there is nothing to send.
        if (invite.storePageUrl.empty()) {
            // The screen controller's pointer is cleared as well, so it cannot bring the hidden
            // button back through it.
            if (auto* screens = sceneRoot.GetComponentInChildren<ScreenController>(true)) screens->inviteButton = nullptr;
            button->SetActive(false);
        }
        // A button component already there is reused and keeps its listeners; one is added only
        // where none exists.
        engine::Button* press = button->GetComponent<engine::Button>();
        if (!press) press = &button->AddComponent<engine::Button>();
        press->onClick.AddListener([&invite] { invite.Open_Invite_PopUp(); });
    }
}

void SocialLoginPopup(engine::Element& canvas) {
    engine::Element* panel = nullptr;
    engine::Element& popup = PopupLayer(canvas, "SocialLoginPopup", {860, 1000}, panel);
    auto& social = popup.parent()->CreateChild("SocialLogin").AddComponent<FbLogin_Button>();
    social.popUp = &popup;
    // This component sits on the panel itself, unlike the popup's main one, so it is active only
    // while the panel is.
    auto& profile = panel->AddComponent<FB_Click>();
    profile.text__ = &Label(Child(*panel, "Profile", {0.5f, 1}, {0, -120}, {760, 110}), " ", 48, kInk);
    PanelButton(*panel, "LoginButton", "UI/button blue", {0, 640}, "Log in", [&social] { social.FBLoginButton(); });
    PanelButton(*panel, "GameRequestButton", "UI/button orange", {0, 470}, "Invite", [&social] { social.FB_Game_Request(); });
    PanelButton(*panel, "ShareButton", "UI/button green", {0, 300}, "Share", [&social] { social.FB_Share(); });
    PanelButton(*panel, "FriendsButton", "UI/button grey", {0, 130}, "Friends", [&social] { social.getFriends(); });
    CloseButton(*panel, [&social] { social.close(); });
}

}  // namespace

// Only the invite part needs the scene root, since the button that opens it lies outside its
// popup. That button must exist before this runs.
void AssembleOnlineParts(engine::Element& sceneRoot, engine::Element& canvas) {
    InvitePopup(sceneRoot, canvas);
    SocialLoginPopup(canvas);
    UpdateInvitation(canvas);
}

}  // namespace Lexilink
