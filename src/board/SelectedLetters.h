// The strip above the wheel that shows the letters being spelled and how the word ended.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Element;
}

namespace Lexilink {

class SelectedLetters : public engine::ComponentBase<SelectedLetters> {
public:
    virtual void SetSelectedLetters(const std::string& letters, engine::Color color);
    virtual void SetCorrect();
    // The letters fly to the extra-words counter.
    virtual void SetExtraWord(engine::Element* target);
    virtual void SetWrong();
    virtual void SetAlreadyFound();
};

}  // namespace Lexilink
