// What the game controller needs of the popups: to open one by id ("level_complete",
// "not_enough_coins"), with or without values and an answer to its closing.
#pragma once

#include <string>

#include "core/PopupData.h"

namespace Lexilink {

class PopupOpener {
public:
    virtual void Show(const std::string& id) = 0;
    virtual void Show(const std::string& id, PopupData inData, PopupClosedHandler onClosed) = 0;

protected:
    ~PopupOpener() = default;
};

}  // namespace Lexilink
