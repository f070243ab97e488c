/*
 * Passes the label and indicator pointers through the clone map when a letter is copied.
 */
#include "board/LetterUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

void LetterUI::OnCloned(const engine::CloneMap& map) {
    letterText = map.Remap(letterText);
    selectedIndicator = map.Remap(selectedIndicator);
}

}  // namespace Lexilink
