/*
 * Decides on waking whether a notice still has to be shown, using the stored key "Requirement".
 * confirm() writes that key and hides the element, so the next Awake() turns the component's own
 * element off.
 */
#include "features/RequirementScript.h"

#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "features/Links.h"
#include "features/PrivacyPolicyNotice.h"

namespace Lexilink {

void RequirementScript::Awake() {
    engine::Platform* platform = engine::Platform::Current();
    // Only the key's presence counts, not its value. Without a platform the panel is shown.
    if (platform && platform->prefs().HasKey("Requirement")) {
        element().SetActive(false);
        return;
    }
    if (bg_gObj) bg_gObj->SetActive(true);
}

void RequirementScript::Privacy_Policy() { ShowPrivacyPolicy(Links::Current().privacyPolicy, ownPrivacyNotice); }

void RequirementScript::confirm() {
    if (engine::Platform* platform = engine::Platform::Current()) {
        platform->prefs().SetInt("Requirement", 1);
        platform->prefs().Save();
    }
    element().SetActive(false);
}

void RequirementScript::OnCloned(const engine::CloneMap& map) {
    bg_gObj = map.Remap(bg_gObj);
    ownPrivacyNotice = map.Remap(ownPrivacyNotice);
}

}  // namespace Lexilink
