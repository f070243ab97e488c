#include "ui/Background_Test.h"

#include "engine/core/Element.h"
#include "engine/ui/Image.h"

namespace Lexilink {

void Background_Test::next() {
    ++i;
    ShowCurrent();
}

void Background_Test::back() {
    --i;
    ShowCurrent();
}

void Background_Test::ShowCurrent() {
    // Stepping past either end stays on the end picture rather than reading outside the list.
    if (spriteList.empty()) return;
    if (i < 0) i = 0;
    if (i >= static_cast<int>(spriteList.size())) i = static_cast<int>(spriteList.size()) - 1;
    if (thisImage) thisImage->SetPicture(spriteList[static_cast<size_t>(i)]);
}

void Background_Test::OnCloned(const engine::CloneMap& map) { thisImage = map.Remap(thisImage); }

}  // namespace Lexilink
