// The online parts of a game scene: the update invitation, the invite popup (opened by the main
// screen's invite button) and the social-login popup, each on its own top layer, hidden at first.
#pragma once

namespace engine {
class Element;
}

namespace Lexilink {

void AssembleOnlineParts(engine::Element& sceneRoot, engine::Element& canvas);

}  // namespace Lexilink
