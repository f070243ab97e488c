// Navigation between the screens of a game scene: a back stack and the home action.
#pragma once

#include "core/SingletonComponent.h"

namespace Lexilink {

class ScreenController : public SingletonComponent<ScreenController> {
public:
    virtual void Home();
    virtual void Back();
};

}  // namespace Lexilink
