// The settings popup: the music and sound switches, and the links to the makers' social
// account, the support mail, the privacy page and the store page.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Element;
}

namespace Lexilink {

class PrivacyPolicyNotice;

class Settings : public engine::ComponentBase<Settings> {
public:
    // ---- Set in the scene ----
    engine::Element* settings_PopUp = nullptr;
    engine::Element* music_Open_Obj = nullptr;   // the music switch shown as on
    engine::Element* musi_Close_Obj = nullptr;   // ... as off
    engine::Element* sound_Open_Obj = nullptr;
    engine::Element* sound_Close_Obj = nullptr;
    engine::Element* tapSpelling_Open_Obj = nullptr;
    engine::Element* tapSpelling_Close_Obj = nullptr;
    // Shown by Privacy Policy when the build sets no privacy page.
    PrivacyPolicyNotice* ownPrivacyNotice = nullptr;

    // The preference of tap-by-tap spelling: 1 on; off when missing.
    static constexpr const char* kTapSpellingKey = "tapSpelling_Pref";

    void Awake() override;

    void open_();
    void close_();
    void close_Music_Method();
    void open_Music_Method();
    void close_Sound_Method();
    void open_Sound_Method();
    // Stores the choice and hands it to the wheel at once.
    void SetTapSpelling(bool on);
    void follow_Instagram();
    void send_Email();
    void privacy_Policy();
    void rate_Us();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
