// The update invitation of a game scene: once per version the back-end announces, when it is not
// the running one, a popup with the language's update notes leads to the app's store page.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Lexilink {

// The version text of this build.
const char* RunningAppVersion();

class Update_Checker : public engine::ComponentBase<Update_Checker> {
public:
    // Set in the scene.
    engine::Element* popUp = nullptr;
    engine::Text* note1 = nullptr;
    engine::Text* note2 = nullptr;
    engine::Text* note3 = nullptr;
    engine::Text* headText = nullptr;
    engine::Text* update_Button_Text = nullptr;
    std::string storePageUrl;                         // the app's page in the store (a setting)
    std::string runningVersion = RunningAppVersion();

    // The check runs once, when the scene starts.
    void Start() override;

    void close();
    void update_Button();
    void setUp();
    // True when "Playfab_Version" is missing or differs from the announced version.
    bool load_Version();
    void save_version(const std::string& version);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
