// The settings popup: the music, sound and tap-by-tap spelling switches, the seeing options
// (letter size, high contrast, reduced motion), and the links to the makers' social account,
// the support mail, the privacy page and the store page.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "features/SeeingOptions.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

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
    engine::Element* highContrast_Open_Obj = nullptr;
    engine::Element* highContrast_Close_Obj = nullptr;
    engine::Element* reducedMotion_Open_Obj = nullptr;
    engine::Element* reducedMotion_Close_Obj = nullptr;
    // The faces of the normal, large and largest letter size buttons; the chosen one is green.
    std::array<engine::Image*, 3> letterSize_Faces{};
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
    // Each stores the option and shows it at once on the whole scene.
    void SetLetterSize(LetterSize size);
    void SetHighContrast(bool on);
    void SetReducedMotion(bool on);
    void follow_Instagram();
    void send_Email();
    void privacy_Policy();
    void rate_Us();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowSeeingOptions(const SeeingOptions& options);
    void ApplySeeing(const SeeingOptions& options);
};

}  // namespace Lexilink
