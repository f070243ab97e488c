// A pack of the catalogue: its title, colour, background picture and categories in play order.
#pragma once

#include <string>
#include <vector>

#include "core/CategoryInfo.h"
#include "engine/core/Math.h"

namespace Lexilink {

struct PackInfo {
    std::string packName;
    engine::Color color = engine::Color::White();
    // Resource path of the background picture; the category background lookup replaces it.
    std::string background;
    std::vector<CategoryInfo> categoryInfos;
};

}  // namespace Lexilink
