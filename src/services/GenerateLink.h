// Notes when the app has been opened through a dynamic link of the short-link service.
// Lives across scene changes.
#pragma once

#include <string>

#include "core/SingletonComponent.h"

namespace engine {
class DynamicLinks;
}

namespace Lexilink {

class GenerateLink : public SingletonComponent<GenerateLink> {
public:
    // Set in the scene; none: the app's shared service.
    engine::DynamicLinks* links = nullptr;
    bool isUserCame = false;

    void Awake() override;
    void OnDestroy() override;
    void OnDynamicLink(const std::string& url);

private:
    int subscription_ = 0;
};

}  // namespace Lexilink
