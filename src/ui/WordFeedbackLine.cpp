/*
 * Turns the outcome of a checked word into a reason key, the key into a text in the current
 * language, and shows that text for a limited time. One routine handle tracks the pending hide, so
 * a new word replaces the timer of the one before. Outcomes that need no explanation give an empty
 * key, which hides the line.
 */
#include "ui/WordFeedbackLine.h"

#include "engine/core/Element.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Text.h"
#include "ui/FeedbackTexts.h"

namespace Lexilink {

std::string WordFeedbackLine::ReasonKey(const std::string& word, WordOutcome outcome) const {
    switch (outcome) {
        case WordOutcome::AlreadyFound: return "already_found";
        case WordOutcome::Extra: return "extra_counted";
        case WordOutcome::ExtraAlreadyCounted: return "extra_already_counted";
        case WordOutcome::Wrong:
            // Counted in UTF-16 units, not bytes, so an accented letter does not inflate the
            // length. With a minimum of 3, "ab" is too short and "abc" is not in the word list.
            return static_cast<int>(engine::Locale::Utf16Length(word)) < minimumWordLetters ? "too_short" : "not_in_word_list";
        case WordOutcome::Correct:
        case WordOutcome::TooShort:  // one letter: a tap, not a word
        case WordOutcome::LevelFinished: return {};
    }
    return {};
}

std::string WordFeedbackLine::ReasonText(const std::string& reasonKey) const {
    const FeedbackTexts& texts = FeedbackTextsFor(languageCode);
    if (reasonKey == "already_found") return texts.alreadyFound;
    if (reasonKey == "extra_counted") return texts.extraCounted;
    if (reasonKey == "extra_already_counted") return texts.extraAlreadyCounted;
    if (reasonKey == "not_in_word_list") return texts.notInWordList;
    if (reasonKey == "too_short") return texts.tooShort;
    return {};
}

void WordFeedbackLine::OnWordChecked(const std::string& word, WordOutcome outcome) {
    const std::string key = ReasonKey(word, outcome);
    if (key.empty()) {
        Hide();
        return;
    }
    shownKey_ = key;
    shownText_ = ReasonText(key);
    shownWord_ = word;
    if (label) label->SetText(shownText_);
    if (container) container->SetActive(true);
    // Without this the previous word's timer would cut the new line short: at 2.5 s, a word
    // checked 2 s after another would lose its text after 0.5 s.
    if (hiding_) StopRoutine(hiding_);
    hiding_ = StartRoutine(HideLater());
}

void WordFeedbackLine::OnSelectionChanged(const std::string& letters) {
    if (!letters.empty()) Hide();
}

void WordFeedbackLine::Hide() {
    if (hiding_) StopRoutine(hiding_);
    hiding_ = {};
    shownKey_.clear();
    shownText_.clear();
    shownWord_.clear();
    if (container) container->SetActive(false);
}

engine::Routine WordFeedbackLine::HideLater() {
    co_await engine::WaitForSeconds(showSeconds);
    // Cleared first so that Hide does not stop the routine it is running in.
    hiding_ = {};
    Hide();
}

void WordFeedbackLine::OnCloned(const engine::CloneMap& map) {
    label = map.Remap(label);
    container = map.Remap(container);
}

}  // namespace Lexilink
