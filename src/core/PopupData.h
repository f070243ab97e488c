// The values a popup is shown with and closed with, and the answer to its closing.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace Lexilink {

// The values handed to a popup and back, by position.
using PopupData = std::vector<std::any>;
// Called when the popup closes: cancelled (closed by its back control) and the data it returns.
using PopupClosedHandler = std::function<void(bool cancelled, const std::optional<PopupData>& outData)>;

}  // namespace Lexilink
