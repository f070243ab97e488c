// The parts of a game scene that its screens' builder makes and the builders after it complete:
// handed over, so no builder looks another's parts up by name or makes a stand-in for one.
#pragma once

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class LanguageController;
class PopupController;
class UIController;

struct GameSceneFrame {
    engine::Element* canvas = nullptr;
    // Holds the scene's controllers and the templates the lists and the board copy.
    engine::Element* controllers = nullptr;
    // Every popup's layer goes under it, in the order the builders make them.
    engine::Element* popupLayer = nullptr;
    // Where flying coins land.
    engine::Element* coinFrame = nullptr;
    engine::Element* topBar = nullptr;
    engine::Text* topBarLevelText = nullptr;

    engine::Element* mainScreen = nullptr;
    engine::Element* playButton = nullptr;
    engine::Text* gamePointsText = nullptr;
    engine::Element* packListContainer = nullptr;
    engine::Element* levelListContainer = nullptr;
    engine::Element* gameScreen = nullptr;
    engine::Element* boardArea = nullptr;
    engine::Element* wheelArea = nullptr;
    // The not-enough-coins popup's offer of coins for a video; the quick video plays it.
    engine::Element* coinsVideoButton = nullptr;

    LanguageController* language = nullptr;
    UIController* ui = nullptr;
    PopupController* popups = nullptr;
};

}  // namespace Lexilink
