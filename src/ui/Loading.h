// The start-up scene's loading bar: fills in 501 frames, then opens the language page on the
// first start or the stored language's game scene.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

namespace Lexilink {

class Loading : public engine::ComponentBase<Loading> {
public:
    static constexpr const char* kLanguagePageScene = "LanguagePage";

    engine::Element* Language_PopUp = nullptr;  // kept for the scene; the code does not use it
    engine::Image* progressbar = nullptr;

    void Start() override;
    // The scene that follows the bar for the stored preferences.
    static std::string NextSceneName();

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Fill();
};

}  // namespace Lexilink
