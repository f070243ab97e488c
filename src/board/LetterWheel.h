// The letter wheel: the level's letters in a circle, spelled by dragging; reports the selection
// as it changes and the spelled word on release.
#pragma once

#include <string>

#include "core/ActiveLevel.h"
#include "core/Event.h"
#include "engine/core/Component.h"

namespace Lexilink {

class LetterWheel : public engine::ComponentBase<LetterWheel> {
public:
    Event<const std::string&> OnWordSelected;
    Event<const std::string&> OnSelectedLettersUpdated;

    virtual void Initialize();
    virtual void Setup(const ActiveLevel& level);
};

}  // namespace Lexilink
