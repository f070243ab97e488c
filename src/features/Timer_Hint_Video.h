// The timed offer of a free hint letter for watching a rewarded video.
#pragma once

#include "engine/core/Component.h"

namespace Lexilink {

class Timer_Hint_Video : public engine::ComponentBase<Timer_Hint_Video> {};

}  // namespace Lexilink
