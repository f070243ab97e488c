// The short line under the selected-letters strip that says why a spelled word was not taken:
// already found, a word of another level (counted as extra, or already counted), not in the word
// list, too short. It takes no taps and goes away on its own or when the next word is begun.
#pragma once

#include <string>

#include "core/WordOutcome.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class WordFeedbackLine : public engine::ComponentBase<WordFeedbackLine> {
public:
    // ---- Set in the scene ----
    engine::Text* label = nullptr;
    // The element shown while a reason is given (the label's backing).
    engine::Element* container = nullptr;
    std::string languageCode = "EN";
    float showSeconds = 2.5f;
    // Accepted words are at least this long; shorter spelled words are "too short".
    int minimumWordLetters = 3;

    // What the outcome of a spelled word says, by key: "already_found", "extra_counted",
    // "extra_already_counted", "not_in_word_list", "too_short", or empty when nothing is said
    // (a word taken, a tap on a single letter, a finished level).
    std::string ReasonKey(const std::string& word, WordOutcome outcome) const;
    std::string ReasonText(const std::string& reasonKey) const;

    void OnWordChecked(const std::string& word, WordOutcome outcome);
    // The player began another word: the old reason goes.
    void OnSelectionChanged(const std::string& letters);
    void Hide();

    // The reason showing now, empty when none.
    const std::string& shownKey() const { return shownKey_; }
    const std::string& shownText() const { return shownText_; }
    const std::string& shownWord() const { return shownWord_; }

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine HideLater();

    std::string shownKey_, shownText_, shownWord_;
    engine::RoutineHandle hiding_;
};

}  // namespace Lexilink
