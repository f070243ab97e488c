// The review of a finished level: every word of the level, the extra words the player found in
// that attempt, and how many more accepted words the wheel could spell, listed on a second tap.
// A tap on a word shows what it means, where the language has a dictionary.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/WordMeanings.h"
#include "engine/core/Component.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class LevelData;
class ScrollList;
class WordSet;

class WordReviewPanel : public engine::ComponentBase<WordReviewPanel> {
public:
    enum class WordKind { Level, Extra, Other };

    // ---- Set in the scene ----
    // The list's content element (inside the scroll list's viewport) and the list itself.
    engine::Element* listContent = nullptr;
    ScrollList* scrollList = nullptr;
    // A word's button, copied for each word: a picture, a button and a text label below it.
    engine::Element* wordTemplate = nullptr;
    // Section headings, copied: a text label.
    engine::Element* headingTemplate = nullptr;
    // The "show them" button that the count of other words carries.
    engine::Element* showMoreTemplate = nullptr;
    engine::Element* meaningBox = nullptr;
    engine::Text* meaningWordText = nullptr;
    engine::Text* meaningText = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* closeText = nullptr;
    std::string languageCode = "EN";
    WordMeanings meanings;
    // Whether the language has a meanings file at all: without one the words are listed alone.
    bool hasMeanings = false;
    // The accepted words of the language.
    std::function<const WordSet&()> acceptedWords;
    float columnWidth = 290, rowHeight = 86, gap = 14;
    int columns = 3;
    int minimumWordLetters = 3;

    void Open(const LevelData& level, const std::vector<std::string>& attemptWords);
    void ShowOtherWords();
    void ShowMeaning(const std::string& word);
    void Close();

    bool isOpen() const { return open_; }
    const std::vector<std::string>& levelWords() const { return levelWords_; }
    const std::vector<std::string>& extraWords() const { return extraWords_; }
    const std::vector<std::string>& otherWords() const { return otherWords_; }
    bool otherWordsShown() const { return otherWordsShown_; }
    const std::string& selectedWord() const { return selectedWord_; }
    const std::optional<WordMeaning>& selectedMeaning() const { return selectedMeaning_; }

    // Every accepted word of minimumLetters or more that the letters spell, each letter used at
    // most as often as it stands on the wheel, sorted by length then bytes.
    static std::vector<std::string> SpellableWords(const std::string& letters, const WordSet& words, int minimumLetters);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Rebuild();
    float AddHeading(const std::string& text, float top);
    float AddWords(const std::vector<std::string>& words, WordKind kind, float top);

    bool open_ = false;
    std::vector<std::string> levelWords_, extraWords_, otherWords_;
    bool otherWordsShown_ = false;
    std::string selectedWord_;
    std::optional<WordMeaning> selectedMeaning_;
};

}  // namespace Lexilink
