// The privacy notice shown until the player confirms it once.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Element;
}

namespace Lexilink {

class PrivacyPolicyNotice;

class RequirementScript : public engine::ComponentBase<RequirementScript> {
public:
    engine::Element* bg_gObj = nullptr;  // the notice's panel; set in the scene
    // Shown by Privacy Policy when the build sets no privacy page; set in the scene.
    PrivacyPolicyNotice* ownPrivacyNotice = nullptr;

    void Awake() override;
    void Privacy_Policy();
    void confirm();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
