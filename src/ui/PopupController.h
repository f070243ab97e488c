// Shows popups by id ("level_complete", "not_enough_coins") and reports how they were closed.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"

namespace Lexilink {

// The values handed to a popup and back, by position.
using PopupData = std::vector<std::any>;
// Called when the popup closes: cancelled (closed by its back control) and the data it returns.
using PopupClosedHandler = std::function<void(bool cancelled, const std::optional<PopupData>& outData)>;

class PopupController : public SingletonComponent<PopupController> {
public:
    virtual void Show(const std::string& id);
    virtual void Show(const std::string& id, PopupData inData, PopupClosedHandler onClosed);
};

}  // namespace Lexilink
