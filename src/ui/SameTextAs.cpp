/*
 * Copies the source label's text into its own element's label at start and again each frame.
 */
#include "ui/SameTextAs.h"

#include "engine/core/Element.h"
#include "engine/ui/Text.h"

namespace Lexilink {

void SameTextAs::Copy() {
    engine::Text* own = element().GetComponent<engine::Text>();
    if (!own || !source || own == source) return;
    // Writes only on a difference, so an unchanged label is not set every frame.
    if (own->text() != source->text()) own->SetText(source->text());
}

void SameTextAs::OnCloned(const engine::CloneMap& map) { source = map.Remap(source); }

}  // namespace Lexilink
