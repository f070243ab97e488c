// A pack row of the pack list: the pack's name, picture, theme name and medal, holding the rows
// of its categories.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Element;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace Lexilink {

struct PackInfo;
class ObjectPool;

class PackItemUI : public engine::ComponentBase<PackItemUI> {
public:
    using CategorySelected = std::function<void(PackInfo& pack, int categoryIndex)>;

    engine::Text* displayNameText = nullptr;
    engine::Element* categoryListContainer = nullptr;
    std::vector<engine::Graphic*> coloredGraphics;
    engine::Image* backgroundImage = nullptr;
    engine::Element* madal_gObj = nullptr;
    engine::Text* categoryName = nullptr;
    CategorySelected OnCategorySelected;

    void Setup(PackInfo& packInfo, ObjectPool& categoryItemPool, bool isPackLocked, bool isPackCompleted,
               const std::string& nameOfBackground, const std::string& nameOfCategory);
    void OnCategoryListItemClicked(int index, PackInfo* pack);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
