// The game's own privacy notice popup, opened by Privacy Policy on the first-start notice and
// in the settings while the build sets no privacy page.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace Lexilink {

// Builds the popup above every panel of the scene and hands it to the first-start notice and
// the settings; run after the rewards (which build both).
void AssemblePrivacyPolicy(engine::Scene& scene, const std::string& languageCode);

}  // namespace Lexilink
