/*
 * Decides at scene start whether to invite the player to update, and fills and shows the popup if
 * so. The announced version and the notes come from the cloud controller, so the check has an
 * effect only when the login has already succeeded by then. The version last offered is kept in
 * the preference store, which is what stops a second invitation for it.
 */
#include "services/Update_Checker.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/GameTexts.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "services/PlayFabLogin.h"

namespace Lexilink {

namespace {

constexpr const char* kVersionKey = "Playfab_Version";

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

const char* RunningAppVersion() { return LEXILINK_VERSION_TEXT; }

void Update_Checker::Start() {
    PlayFabLogin* cloud = PlayFabLogin::Instance();
    if (!cloud || !cloud->isLogin) return;
    if (!load_Version()) return;
    // "1.0" is the value updateVersion holds until something replaces it, so it counts as no
    // announcement.
    if (cloud->updateVersion == runningVersion || cloud->updateVersion == "1.0") return;
    // Saved before the popup appears, so closing it or quitting also uses up the offer. With 1.2
    // running and 1.3 announced, this start stores 1.3 and the next one stops at load_Version.
    save_version(cloud->updateVersion);
    setUp();
    if (popUp) popUp->SetActive(true);
}

void Update_Checker::close() {
    if (popUp) popUp->SetActive(false);
}

void Update_Checker::update_Button() {
    if (popUp) popUp->SetActive(false);
    if (engine::Platform* platform = engine::Platform::Current(); platform && !storePageUrl.empty())
        platform->device().OpenURL(storePageUrl);
}

void Update_Checker::setUp() {
    engine::Platform* platform = engine::Platform::Current();
    // With no language chosen the labels keep their present text, and Start still shows the popup.
    if (!platform || !platform->prefs().HasKey("Language")) return;
    const std::string language = platform->prefs().GetString("Language");
    if (PlayFabLogin* cloud = PlayFabLogin::Instance()) {
        const std::pair<engine::Text*, int> lines[] = {{note1, 1}, {note2, 2}, {note3, 3}};
        for (const auto& [text, line] : lines)
            if (const std::string* note = cloud->Note(language, line)) SetText(text, *note);
    }
    const GameTexts& texts = GameTexts::Current();
    if (const auto head = texts.Text(language, "update", "head")) SetText(headText, std::string(*head));
    if (const auto button = texts.Text(language, "update", "button")) SetText(update_Button_Text, std::string(*button));
}

bool Update_Checker::load_Version() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return false;
    if (!platform->prefs().HasKey(kVersionKey)) return true;
    const PlayFabLogin* cloud = PlayFabLogin::Instance();
    // With a stored version but no cloud controller this answers true; Start has ruled that case
    // out before calling.
    return !cloud || platform->prefs().GetString(kVersionKey) != cloud->updateVersion;
}

void Update_Checker::save_version(const std::string& version) {
    if (engine::Platform* platform = engine::Platform::Current()) {
        platform->prefs().SetString(kVersionKey, version);
        platform->prefs().Save();
    }
}

void Update_Checker::OnCloned(const engine::CloneMap& map) {
    popUp = map.Remap(popUp);
    note1 = map.Remap(note1);
    note2 = map.Remap(note2);
    note3 = map.Remap(note3);
    headText = map.Remap(headText);
    update_Button_Text = map.Remap(update_Button_Text);
}

}  // namespace Lexilink
