// Navigation between the screens of a game scene: show by id, a back stack and the home action.
#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ScreenNavigator.h"
#include "core/SingletonComponent.h"

namespace engine {
class Element;
}

namespace Lexilink {

class Screen;

class ScreenController : public SingletonComponent<ScreenController>, public ScreenNavigator {
public:
    static constexpr const char* MainScreenId = "main";
    static constexpr const char* PackScreenId = "pack";
    static constexpr const char* LevelScreenId = "level";

    // Set in the scene.
    std::string homeScreenId;
    std::vector<Screen*> screens;
    engine::Element* bg1 = nullptr;           // backdrop active only on "pack" and "level"
    engine::Element* inviteButton = nullptr;  // active only on "main"

    std::vector<std::string> backStack;
    // The id most recently asked for, even when no screen has it.
    std::string currentScreenId = "main";
    Screen* currentScreen = nullptr;
    bool isAnimating = false;

    Event<const std::string& /*fromScreenId*/, const std::string& /*toScreenId*/> OnSwitchingScreens;
    Event<const std::string& /*screenId*/> OnShowingScreen;

    // The id of the screen showing now, or empty before the first show.
    std::string CurrentScreenId() const;

    // Forward navigation; the screen left goes on the back stack.
    void Show(const std::string& screenId) override;
    void Back() override;
    void Home() override;

    void Start() override;

private:
    void Show(const std::string& screenId, bool back, bool immediate);
    void ClearBackStack() { backStack.clear(); }
    Screen* GetScreenById(const std::string& id) const;
};

}  // namespace Lexilink
