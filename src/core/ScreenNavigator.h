// What the game controller needs of the screens of its scene: to show the game screen, to go
// back and to go home.
#pragma once

#include <string>

namespace Lexilink {

class ScreenNavigator {
public:
    static constexpr const char* GameScreenId = "game";

    // Forward navigation; the screen left goes on the back stack.
    virtual void Show(const std::string& screenId) = 0;
    virtual void Back() = 0;
    virtual void Home() = 0;

protected:
    ~ScreenNavigator() = default;
};

}  // namespace Lexilink
