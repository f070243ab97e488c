/*
 * Keeps one current screen and a stack of the ids left behind. Start hides the listed screens and
 * shows the home screen; afterwards the public Show, Back and Home all lead to the private Show,
 * which hides the old screen, raises the switching event, shows the new screen and raises the
 * showing event. Only forward moves add to the stack.
 */
#include "ui/ScreenController.h"

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "features/Audio_DontDestroy.h"
#include "services/AdsController.h"
#include "ui/Screen.h"

namespace Lexilink {
namespace {

bool IsListScreen(const std::string& id) {
    return id == ScreenController::PackScreenId || id == ScreenController::LevelScreenId;
}

void PlayClick() {
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play("Click_Sound_");
}

}  // namespace

std::string ScreenController::CurrentScreenId() const { return currentScreen ? currentScreen->id : std::string(); }

void ScreenController::Start() {
    backStack.clear();
    for (Screen* screen : screens) {
        if (!screen) continue;
        screen->Initialize();
        screen->ScreenOpacityGroup();
        // Screens stay active and are hidden by opacity; the immediate hide leaves none visible
        // before home is shown.
        screen->element().SetActive(true);
        screen->Hide(false, true);
    }
    // With no current screen yet, nothing is hidden or pushed, and OnSwitchingScreens is not
    // raised.
    Show(homeScreenId, false, true);
}

void ScreenController::Show(const std::string& screenId) {
    // A screen already showing, or still sliding in, is where the player goes: pushing it again
    // would make Back land on the same screen.
    if (currentScreen && currentScreen->id == screenId) return;
    if (IsListScreen(screenId)) {
        if (AdsController* ads = AdsController::Instance()) ads->hidebannerads();
        PlayClick();
    }
    Show(screenId, false, false);
}

void ScreenController::Back() {
    if (backStack.empty()) {
        engine::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // Taken out before the pop destroys the entry. After main, pack, level the stack holds main
    // and pack; Back shows pack and leaves main.
    std::string id = std::move(backStack.back());
    backStack.pop_back();
    PlayClick();
    Show(id, true, false);
}

void ScreenController::Home() {
    // Passing back as true slides the way Back does and keeps the screen being left off the stack,
    // which is then emptied.
    Show(homeScreenId, true, false);
    ClearBackStack();
}

void ScreenController::Show(const std::string& screenId, bool back, bool immediate) {
    engine::Log::Info("[ScreenController] Showing screen " + screenId);
    currentScreenId = screenId;
    Screen* screen = GetScreenById(screenId);
    if (bg1) bg1->SetActive(IsListScreen(screenId));
    if (inviteButton) inviteButton->SetActive(screenId == MainScreenId);
    // An unknown id returns before the hide, so the screen on show stays visible and neither event
    // is raised.
    if (!screen) {
        engine::Log::Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
        return;
    }
    if (currentScreen) {
        currentScreen->Hide(back, immediate);
        if (!back) backStack.push_back(currentScreen->id);
        // The previous id is copied: a handler may navigate again and change currentScreen.
        const std::string fromId = currentScreen->id;
        OnSwitchingScreens.Invoke(fromId, screenId);
    }
    screen->Show(back, immediate);
    // Set after OnSwitchingScreens, whose handlers therefore still find the old screen in
    // currentScreen.
    currentScreen = screen;
    OnShowingScreen.Invoke(screenId);
}

Screen* ScreenController::GetScreenById(const std::string& id) const {
    for (Screen* screen : screens)
        if (screen && screen->id == id) return screen;
    engine::Log::Error("[ScreenTransitionController] No Screen exists with the id " + id);
    return nullptr;
}

}  // namespace Lexilink
