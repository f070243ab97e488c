// Starts the social network's SDK so that app activations are counted, and stops game time
// while the SDK covers the screen. Lives across scene changes.
#pragma once

#include <memory>

#include "core/SingletonComponent.h"

namespace engine {
class SocialSdk;
}

namespace Lexilink {

class facebookActiveAppScript : public SingletonComponent<facebookActiveAppScript> {
public:
    // Set in the scene; none: the platform's own (on a desktop, one that never initialises).
    std::shared_ptr<engine::SocialSdk> sdk;

    void Awake() override;
    void InitCallback();
    // Game time runs while the game is shown and stands still while the SDK covers it.
    void OnHideUnity(bool isGameShown);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Lexilink
