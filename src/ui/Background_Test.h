// A designer aid: steps an image through a list of pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace Lexilink {

class Background_Test : public engine::ComponentBase<Background_Test> {
public:
    engine::Image* thisImage = nullptr;
    std::vector<std::string> spriteList;  // resource paths
    int i = 0;

    void next();
    void back();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowCurrent();
};

}  // namespace Lexilink
