/*
 * Connects the switches and links of a settings popup to stored preferences, audio, the letter
 * wheel and outside pages. Awake() sets the switch faces from what is stored; after that each
 * handler plays the click, makes its change and updates its own faces. The three seeing options
 * share one path: read the stored set, change one field, then let ApplySeeing() store it, apply it
 * to the whole tree and redraw the switches. Each switch is a pair of elements of which one is
 * shown at a time.
 */
#include "features/Settings.h"

#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "features/Audio_DontDestroy.h"
#include "features/Links.h"
#include "features/PopupWindow.h"
#include "features/PrivacyPolicyNotice.h"
#include "board/LetterWheel.h"
#include "core/GameController.h"
#include "services/PlayFabLogin.h"

namespace Lexilink {

namespace {

void Show(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

void Click() {
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play("Click_Sound_");
}

bool SwitchedOff(const char* key) {
    engine::Platform* platform = engine::Platform::Current();
    // Off means the key exists and holds 0. A missing key, or no platform, counts as on.
    return platform && platform->prefs().HasKey(key) && platform->prefs().GetInt(key) == 0;
}

}  // namespace

void Settings::Awake() {
    // Only the off state is set here; otherwise the faces stay as the scene has them, so the scene
    // should start with the on face showing.
    if (SwitchedOff("music_Pref")) {
        Show(music_Open_Obj, false);
        Show(musi_Close_Obj, true);
    }
    engine::Platform* platform = engine::Platform::Current();
    // Unlike music and sound, this option is off by default, so both faces are set in either case.
    const bool tapSpelling = platform && platform->prefs().GetInt(kTapSpellingKey, 0) != 0;
    Show(tapSpelling_Open_Obj, tapSpelling);
    Show(tapSpelling_Close_Obj, !tapSpelling);
    if (SwitchedOff("sound_Pref")) {
        Show(sound_Open_Obj, false);
        Show(sound_Close_Obj, true);
    }
    ShowSeeingOptions(SeeingOptions::Stored());
}

void Settings::ShowSeeingOptions(const SeeingOptions& options) {
    Show(highContrast_Open_Obj, options.highContrast);
    Show(highContrast_Close_Obj, !options.highContrast);
    Show(reducedMotion_Open_Obj, options.reducedMotion);
    Show(reducedMotion_Close_Obj, !options.reducedMotion);
    // The index of a face equals the value of its LetterSize: for Large, face 1 turns green and
    // faces 0 and 2 grey.
    for (size_t i = 0; i < letterSize_Faces.size(); ++i)
        if (letterSize_Faces[i])
            letterSize_Faces[i]->SetPicture(static_cast<size_t>(options.letterSize) == i ? "UI/button green"
                                                                                          : "UI/button grey");
}

void Settings::ApplySeeing(const SeeingOptions& options) {
    Click();
    // Stored first, because the next setter starts from the stored options and would otherwise
    // lose this change.
    options.Store();
    ApplySeeingOptionsAround(element(), options);
    ShowSeeingOptions(options);
}

void Settings::SetLetterSize(LetterSize size) {
    // Starts from the stored set, so the contrast and motion options keep their values when the
    // size changes.
    SeeingOptions options = SeeingOptions::Stored();
    options.letterSize = size;
    ApplySeeing(options);
}

void Settings::SetHighContrast(bool on) {
    SeeingOptions options = SeeingOptions::Stored();
    options.highContrast = on;
    ApplySeeing(options);
}

void Settings::SetReducedMotion(bool on) {
    SeeingOptions options = SeeingOptions::Stored();
    options.reducedMotion = on;
    ApplySeeing(options);
}

void Settings::SetTapSpelling(bool on) {
    Click();
    if (engine::Platform* platform = engine::Platform::Current()) {
        platform->prefs().SetInt(kTapSpellingKey, on ? 1 : 0);
        platform->prefs().Save();
    }
    // The wheel is reached only while a game controller exists and its wheel is a LetterWheel.
    // Elsewhere the stored preference is the only thing that changes besides the faces.
    if (GameController* game = GameController::Instance())
        if (auto* wheel = dynamic_cast<LetterWheel*>(game->letterWheel)) wheel->tapSpelling = on;
    Show(tapSpelling_Open_Obj, on);
    Show(tapSpelling_Close_Obj, !on);
}

void Settings::open_() {
    Click();
    if (!settings_PopUp) return;
    // A popup with a PopupWindow is opened through that component; a plain element is just
    // activated.
    if (PopupWindow* popup = settings_PopUp->GetComponent<PopupWindow>()) popup->Show();
    else settings_PopUp->SetActive(true);
}

void Settings::close_() {
    Click();
    if (!settings_PopUp) return;
    // Hide() is used only while the window reports itself as showing. In any other case the
    // element is switched off directly, so closing works for plain popups too.
    if (PopupWindow* popup = settings_PopUp->GetComponent<PopupWindow>(); popup && popup->showing()) popup->Hide(true);
    else settings_PopUp->SetActive(false);
}

// In this and the next three handlers "close" turns the sound or music off and "open" turns it on;
// neither opens or closes a popup.
void Settings::close_Music_Method() {
    Click();
    // The audio object does the switching. No preference is written here, though Awake() reads
    // "music_Pref" to choose the face.
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->close_Music();
    Show(music_Open_Obj, false);
    Show(musi_Close_Obj, true);
}

void Settings::open_Music_Method() {
    Click();
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->open_Music();
    Show(music_Open_Obj, true);
    Show(musi_Close_Obj, false);
}

void Settings::close_Sound_Method() {
    Click();
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->close_Sound();
    Show(sound_Open_Obj, false);
    Show(sound_Close_Obj, true);
}

void Settings::open_Sound_Method() {
    Click();
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->open_Sound();
    Show(sound_Open_Obj, true);
    Show(sound_Close_Obj, false);
}

void Settings::follow_Instagram() {
    Click();
    // The account opens in the social app: its scheme is the one app scheme this button may use.
    if (engine::Platform* platform = engine::Platform::Current()) platform->device().AllowScheme("instagram");
    // Opened only after the scheme has been allowed above; the order matters.
    OpenAddress(Links::Current().followAccount, "social account");
}

void Settings::send_Email() {
    Click();
    const PlayFabLogin* cloud = PlayFabLogin::Instance();
    // The player's id goes into the mail text. Without a login instance the mail still opens, with
    // nothing after the label.
    const std::string id = cloud ? cloud->playfabIdString : "";
    OpenAddress(Links::Current().MailTo("Id : " + id), "support mail");
}

void Settings::privacy_Policy() {
    Click();
    ShowPrivacyPolicy(Links::Current().privacyPolicy, ownPrivacyNotice);
}

void Settings::rate_Us() {
    Click();
    OpenAddress(Links::Current().storePage, "store page");
}

void Settings::OnCloned(const engine::CloneMap& map) {
    settings_PopUp = map.Remap(settings_PopUp);
    ownPrivacyNotice = map.Remap(ownPrivacyNotice);
    music_Open_Obj = map.Remap(music_Open_Obj);
    musi_Close_Obj = map.Remap(musi_Close_Obj);
    sound_Open_Obj = map.Remap(sound_Open_Obj);
    sound_Close_Obj = map.Remap(sound_Close_Obj);
    tapSpelling_Open_Obj = map.Remap(tapSpelling_Open_Obj);
    tapSpelling_Close_Obj = map.Remap(tapSpelling_Close_Obj);
    highContrast_Open_Obj = map.Remap(highContrast_Open_Obj);
    highContrast_Close_Obj = map.Remap(highContrast_Close_Obj);
    reducedMotion_Open_Obj = map.Remap(reducedMotion_Open_Obj);
    reducedMotion_Close_Obj = map.Remap(reducedMotion_Close_Obj);
    // The loop variable is a reference to the pointer, so the array's own entries are replaced; a
    // plain copy would leave them pointing at the original's faces.
    for (engine::Image*& face : letterSize_Faces) face = map.Remap(face);
}

}  // namespace Lexilink
