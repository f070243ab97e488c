/*
 * Shows a level's words in three groups: its own, the attempted words that are not among them, and
 * the other accepted words its letters can spell. Open sorts the words into lists kept by the
 * panel, and Rebuild clears the scroll content and lays it out again from those lists, handing a
 * running top offset from one heading or block of words to the next. The third group starts as a
 * count with a button. Open has to come first, because ShowOtherWords and ShowMeaning do nothing
 * while the panel is closed.
 */
#include "ui/WordReviewPanel.h"

#include <algorithm>
#include <map>

#include "core/LevelData.h"
#include "core/WordSet.h"
#include "engine/core/Element.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/FeedbackTexts.h"
#include "ui/ScrollList.h"

namespace Lexilink {

namespace {

// Depth-first search over the letters, spending one on the way down and giving it back on the way
// up. Branching on distinct letters means that repeated ones give no duplicates: "aab" is held as
// a:2, b:1 and yields a, aa, aab, ab, aba, b, ba and baa once each.
struct Spelling {
    const WordSet& words;
    int minimumLetters;
    std::vector<std::pair<std::string, int>> letters;  // each distinct letter with its count
    std::vector<std::string> found;

    void Walk(std::string& prefix, int length) {
        if (length >= minimumLetters && words.Contains(prefix)) found.push_back(prefix);
        for (auto& [letter, count] : letters) {
            if (count == 0) continue;
            --count;
            prefix += letter;
            Walk(prefix, length + 1);
            // A letter may take several bytes, so its full size is cut off, not one char.
            prefix.resize(prefix.size() - letter.size());
            ++count;
        }
    }
};

engine::Color KindColour(WordReviewPanel::WordKind kind) {
    switch (kind) {
        case WordReviewPanel::WordKind::Level: return {0.25f, 0.50f, 0.92f, 1};
        case WordReviewPanel::WordKind::Extra: return {0.22f, 0.68f, 0.36f, 1};
        case WordReviewPanel::WordKind::Other: return {0.52f, 0.55f, 0.66f, 1};
    }
    return engine::Color::White();
}

}  // namespace

std::vector<std::string> WordReviewPanel::SpellableWords(const std::string& letters, const WordSet& words, int minimumLetters) {
    std::map<std::string, int> counts;
    for (const std::string& letter : engine::Locale::SplitLetters(letters)) ++counts[letter];
    // The floor of 1 keeps the empty starting prefix from being looked up as a word.
    Spelling spelling{words, std::max(1, minimumLetters), {counts.begin(), counts.end()}, {}};
    std::string prefix;
    spelling.Walk(prefix, 0);
    // Shortest first, then in code order; each word's letters counted once, not at every comparison.
    std::vector<std::pair<size_t, std::string>> byLength;
    byLength.reserve(spelling.found.size());
    // The word is moved only when the pair is built, after both arguments are evaluated, so the
    // count still sees the full text.
    for (std::string& word : spelling.found) byLength.emplace_back(engine::Locale::SplitLetters(word).size(), std::move(word));
    std::sort(byLength.begin(), byLength.end());
    std::vector<std::string> sorted;
    sorted.reserve(byLength.size());
    for (auto& entry : byLength) sorted.push_back(std::move(entry.second));
    return sorted;
}

void WordReviewPanel::Open(const LevelData& level, const std::vector<std::string>& attemptWords) {
    levelWords_.clear();
    for (const WordData& word : level.Words()) levelWords_.push_back(word.Word);
    extraWords_.clear();
    // Attempts may repeat, so each extra word is kept once, in the order first tried.
    for (const std::string& word : attemptWords)
        if (!level.GetLevelWordData(word) && std::find(extraWords_.begin(), extraWords_.end(), word) == extraWords_.end())
            extraWords_.push_back(word);
    otherWords_.clear();
    // Needs extraWords_ complete, because words already listed there are left out. With no
    // acceptedWords source this group stays empty.
    if (acceptedWords)
        for (std::string& word : SpellableWords(level.Letters(), acceptedWords(), minimumWordLetters))
            if (!level.GetLevelWordData(word) && std::find(extraWords_.begin(), extraWords_.end(), word) == extraWords_.end())
                otherWords_.push_back(std::move(word));
    otherWordsShown_ = false;
    selectedWord_.clear();
    selectedMeaning_.reset();
    const FeedbackTexts& texts = FeedbackTextsFor(languageCode);
    if (titleText) titleText->SetText(texts.reviewTitle);
    if (closeText) closeText->SetText(texts.close);
    if (meaningBox) meaningBox->SetActive(false);
    open_ = true;
    element().SetActive(true);
    Rebuild();
    // Comes last, when Rebuild has set the content height for this level.
    if (scrollList) scrollList->ScrollToTop();
}

void WordReviewPanel::ShowOtherWords() {
    if (!open_ || otherWordsShown_) return;
    otherWordsShown_ = true;
    Rebuild();
}

void WordReviewPanel::ShowMeaning(const std::string& word) {
    if (!open_) return;
    selectedWord_ = word;
    // Without a dictionary for the language the list is all there is: nothing opens.
    selectedMeaning_ = hasMeanings ? meanings.Lookup(word) : std::nullopt;
    if (!hasMeanings) return;
    if (meaningWordText) meaningWordText->SetText(selectedMeaning_ && !selectedMeaning_->lemma.empty()
                                                      ? word + "  \u2192  " + selectedMeaning_->lemma
                                                      : word);
    std::string senses;
    // A word missing from the dictionary still opens the box, with a dash in place of the senses.
    if (selectedMeaning_)
        for (const std::string& sense : selectedMeaning_->senses) senses += (senses.empty() ? "" : "\n") + sense;
    else
        senses = "\u2014";
    if (meaningText) meaningText->SetText(senses);
    if (meaningBox) meaningBox->SetActive(true);
}

void WordReviewPanel::Close() {
    open_ = false;
    element().SetActive(false);
}

float WordReviewPanel::AddHeading(const std::string& text, float top) {
    if (!headingTemplate || !listContent) return top;
    engine::Element& heading = headingTemplate->Instantiate(listContent);
    heading.SetName("ReviewHeading");
    heading.SetActive(true);
    const float height = heading.sizeDelta().y;
    heading.SetAnchors({0.5f, 1}, {0.5f, 1});
    heading.SetPivot({0.5f, 0.5f});
    // top is a distance down from the upper edge of the content, while y grows upwards, hence the
    // minus. The pivot is the centre, so half the height is added.
    heading.SetAnchoredPosition({0, -(top + height / 2)});
    if (auto* label = heading.GetComponentInChildren<engine::Text>(true)) label->SetText(text);
    return top + height + gap;
}

float WordReviewPanel::AddWords(const std::vector<std::string>& words, WordKind kind, float top) {
    if (!wordTemplate || !listContent) return top;
    // The columns are centred on the content. With 3 columns of width 100 and a gap of 10, the
    // block is 320 wide and the column centres lie at -110, 0 and 110.
    const float width = columns * columnWidth + (columns - 1) * gap;
    for (size_t i = 0; i < words.size(); ++i) {
        // columns must be at least 1, as it is the divisor here and in the row count below.
        const int column = static_cast<int>(i % static_cast<size_t>(columns));
        const int row = static_cast<int>(i / static_cast<size_t>(columns));
        engine::Element& button = wordTemplate->Instantiate(listContent);
        button.SetName("ReviewWord_" + words[i]);
        button.SetActive(true);
        button.SetAnchors({0.5f, 1}, {0.5f, 1});
        button.SetPivot({0.5f, 0.5f});
        button.SetSizeDelta({columnWidth, rowHeight});
        button.SetAnchoredPosition({-width / 2 + columnWidth / 2 + column * (columnWidth + gap),
                                    -(top + row * (rowHeight + gap) + rowHeight / 2)});
        if (auto* picture = button.GetComponent<engine::Image>()) picture->SetColor(KindColour(kind));
        if (auto* label = button.GetComponentInChildren<engine::Text>(true)) label->SetText(words[i]);
        if (auto* press = button.GetComponent<engine::Button>()) {
            press->onClick.RemoveAllListeners();
            // The listener holds its own copy of the word, since the list it came from is refilled
            // by the next Open.
            press->onClick.AddListener([this, word = words[i]] { ShowMeaning(word); });
        }
    }
    // Rounds up, so a part-filled last row gets its full height: 7 words in 3 columns give (7 + 2)
    // / 3 = 3 rows. With no words there are 0 rows and only the gap is added.
    const size_t rows = (words.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    return top + static_cast<float>(rows) * (rowHeight + gap) + gap;
}

void WordReviewPanel::Rebuild() {
    if (!listContent) return;
    // Counts down so that a child leaving the list does not shift the indexes still to be visited.
    for (size_t i = listContent->childCount(); i-- > 0;) listContent->child(i)->Destroy();
    const FeedbackTexts& texts = FeedbackTextsFor(languageCode);
    float top = gap;
    top = AddHeading(texts.levelWords, top);
    top = AddWords(levelWords_, WordKind::Level, top);
    top = AddHeading(texts.extraWordsFound, top);
    top = extraWords_.empty() ? AddHeading(texts.noExtraWords, top) : AddWords(extraWords_, WordKind::Extra, top);
    top = AddHeading(FormatCount(texts.moreWords, static_cast<long long>(otherWords_.size())), top);
    if (otherWordsShown_) {
        top = AddWords(otherWords_, WordKind::Other, top);
    } else if (!otherWords_.empty() && showMoreTemplate) {
        engine::Element& more = showMoreTemplate->Instantiate(listContent);
        more.SetName("ReviewShowMoreButton");
        more.SetActive(true);
        more.SetAnchors({0.5f, 1}, {0.5f, 1});
        more.SetPivot({0.5f, 0.5f});
        more.SetAnchoredPosition({0, -(top + more.sizeDelta().y / 2)});
        if (auto* label = more.GetComponentInChildren<engine::Text>(true)) label->SetText(texts.showMoreWords);
        if (auto* press = more.GetComponent<engine::Button>()) {
            press->onClick.RemoveAllListeners();
            press->onClick.AddListener([this] { ShowOtherWords(); });
        }
        top += more.sizeDelta().y + gap;
    }
    // The width is kept; the height follows the last offset plus a closing gap.
    listContent->SetSizeDelta({listContent->sizeDelta().x, top + gap});
}

void WordReviewPanel::OnCloned(const engine::CloneMap& map) {
    listContent = map.Remap(listContent);
    scrollList = map.Remap(scrollList);
    wordTemplate = map.Remap(wordTemplate);
    headingTemplate = map.Remap(headingTemplate);
    showMoreTemplate = map.Remap(showMoreTemplate);
    meaningBox = map.Remap(meaningBox);
    meaningWordText = map.Remap(meaningWordText);
    meaningText = map.Remap(meaningText);
    titleText = map.Remap(titleText);
    closeText = map.Remap(closeText);
}

}  // namespace Lexilink
