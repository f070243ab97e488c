/*
 * Looks up captions by their English wording in one text group and swaps in another language's
 * text. Apply walks the labels under a root and asks CaptionIn for each, which tries Translate on
 * the whole text and then on the part before a trailing amount. A text that has no translation is
 * left alone.
 */
#include "ui/SceneCaptions.h"

#include <string>

#include "core/GameTexts.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Lexilink::SceneCaptions {
namespace {

constexpr std::string_view kGroup = "captions";

// The index is the language's position in LanguageTable::All(); callers here only test whether
// there is one.
std::optional<size_t> LanguageIndex(std::string_view code) {
    const auto& languages = LanguageTable::All();
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == code) return i;
    return std::nullopt;
}

bool IsCaption(std::string_view english) {
    const TextGroup* captions = FindTextGroup(kGroup);
    return captions && captions->Find(english);
}

// A whole caption, or a caption ending in "+" followed by the amount the builder wrote.
std::optional<std::string> CaptionIn(const std::string& text, std::string_view code) {
    if (const auto whole = Translate(text, code)) return std::string(*whole);
    // For "Reward: +50" this finds the "+" at index 8, so "Reward: +" is looked up and "50" is put
    // back after the translation.
    const size_t digits = text.find_last_not_of("0123456789");
    // Rejects a text that is all digits or empty, one with no digits at its end, and one whose
    // digits do not follow a "+".
    if (digits == std::string::npos || digits + 1 == text.size() || text[digits] != '+') return std::nullopt;
    const auto lead = Translate(std::string_view(text).substr(0, digits + 1), code);
    if (!lead) return std::nullopt;
    return std::string(*lead) + text.substr(digits + 1);
}

}  // namespace

std::vector<Caption> All() {
    const GameTexts& texts = GameTexts::Current();
    const auto& languages = LanguageTable::All();
    std::vector<Caption> captions;
    for (const TextKey& key : FindTextGroup(kGroup)->keys) {
        Caption& caption = captions.emplace_back();
        caption.english = key.key;
        // The slot number is the language's index, so texts keeps the order of the language table.
        for (size_t i = 0; i < languages.size(); ++i)
            caption.texts[i] = texts.Text(languages[i].code, kGroup, key.key).value_or(key.key);
    }
    return captions;
}

std::optional<std::string_view> Translate(std::string_view english, std::string_view code) {
    if (!LanguageIndex(code) || !IsCaption(english)) return std::nullopt;
    return GameTexts::Current().Text(code, kGroup, english);
}

size_t Apply(engine::Element& root, std::string_view code) {
    if (!LanguageIndex(code)) {
        engine::Log::Warning("[SceneCaptions] Unknown language code \"" + std::string(code) +
                             "\"; captions keep their design");
        return 0;
    }
    size_t rewritten = 0;
    for (engine::Text* label : root.GetComponentsInChildren<engine::Text>(true)) {
        std::optional<std::string> text = CaptionIn(label->text(), code);
        // Matching goes by the English wording, so a label already in another language is normally
        // not matched by a second call.
        if (!text || *text == label->text()) continue;
        label->SetText(std::move(*text));
        ++rewritten;
    }
    return rewritten;
}

}  // namespace Lexilink::SceneCaptions
