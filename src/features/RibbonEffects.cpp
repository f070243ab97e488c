#include "features/RibbonEffects.h"

namespace Lexilink {

void RibbonEffects::choose_Ribbons_Type() {}
void RibbonEffects::Run_Animation(int32_t ribbonId) { (void)ribbonId; }

}  // namespace Lexilink
