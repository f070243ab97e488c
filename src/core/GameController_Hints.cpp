// Hints: the single letter, the multi-hint and the target hint.
#include "core/GameController.h"

#include <climits>

#include "core/PlayerStatistics.h"

namespace Lexilink {

namespace {

}  // namespace

// Finds hidden letters and reveals them, for coins or for free. The paid paths check that a level
// is running and the balance covers the price, and end in ShowLetterForHint, which marks the
// letter in the save record, updates the board and completes the level if nothing is left to find.
// GetHintIndex supplies the position of a word's first hidden letter, or -1 when it has none. The
// target hint works in two steps: a mode is switched on first, and the tap on a square pays.
int32_t GameController::GetHintIndex(const ActiveLevel& level, const WordData& word) const {
    const LevelSaveData& record = *level.levelSaveData;
    if (record.IsFound(word.Word)) return -1;
    int32_t i = 0;
    // The first unset flag is the start: flags of true, true, false give 2. A word without an
    // entry starts at 0.
    if (const std::vector<bool>* flags = record.HintFlags(word.Word)) {
        auto it = std::find(flags->begin(), flags->end(), false);
        if (it == flags->end()) return -1;
        i = static_cast<int32_t>(it - flags->begin());
    }
    // In a crossword a letter may already be visible through a crossing word, so the index moves
    // on past squares that are no longer blank. If it runs off the end of the word, nothing is
    // hidden and the answer is -1.
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        while (i < word.Length() && record.Square(word.RowOf(i), word.ColOf(i)) != u' ') ++i;
    }
    return i < word.Length() ? i : -1;
}

// Asked before a sale, so that no coins are taken when there is nothing to reveal.
bool GameController::HasHiddenLetter(const ActiveLevel& level) const {
    for (const WordData& word : level.levelData->Words())
        if (GetHintIndex(level, word) != -1) return true;
    return false;
}

// Chooses the word whose first hidden letter stands earliest. With first hidden positions 2, 0 and
// 0, the second word wins with its letter 0; the strict comparison keeps the earlier word on a
// tie.
void GameController::ShowHint(const ActiveLevel& level) {
    const WordData* best = nullptr;
    int32_t bestIndex = INT32_MAX;
    for (const WordData& word : level.levelData->Words()) {
        const int32_t i = GetHintIndex(level, word);
        if (i != -1 && i < bestIndex) {
            best = &word;
            bestIndex = i;
        }
    }
    if (best) ShowLetterForHint(level, *best, bestIndex);
    PlaySound("Hint_Sound_");
}

// True gives the hint for free, false sells it. Both count in the statistics, but only the sale
// stores progress and reports spending here.
void GameController::ShowHint(bool a) {
    if (!currentActiveLevel_ || levelFinished_) return;
    // A copy, so that the reference handed down stays valid whatever the completion of the level
    // sets off.
    const ActiveLevel level = *currentActiveLevel_;
    if (a) {
        ShowHint(level);
        PlayerStatistics::Add(PlayerStatistics::Counter::Hints, 1);
        return;
    }
    if (!HasHiddenLetter(level)) return;
    const int32_t price = PriceOf(CoinPrice::Hint);
    if (Coins < price) {
        ShowNotEnoughCoins();
        return;
    }
    // Paid before the reveal: the letter may finish the level, and CompleteLevel then stores a
    // balance that already has the price taken off.
    TakeCoins(price);
    ShowHint(level);
    PlayerStatistics::Add(PlayerStatistics::Counter::Hints, 1);
    StoreProgress();
    if (GameAnalytics* report = analytics.get()) report->SpendCoin_Logs(static_cast<float>(price), "Hint");
}

// Coins are stored the moment they change, so whatever they paid for or paid out is written with
// them: a game killed before its next pause would otherwise keep a payment and forget the hint,
// or forget the word and pay it again.
void GameController::StoreProgress() {
    // An unregistered controller writes nothing here.
    if (registered_) SaveForScene();
}

void GameController::watch_Video() { ShowHint(true); }

void GameController::ShowNotEnoughCoins() {
    if (PopupOpener* opener = popups.get()) opener->Show("not_enough_coins");
}

// Follows the same order as the single paid hint: something must be hidden, then the balance must
// suffice, then the coins go before the letters appear. However many letters are shown, it is one
// purchase and counts as one hint.
void GameController::ShowMultiHint() {
    if (!currentActiveLevel_ || levelFinished_) return;
    const ActiveLevel level = *currentActiveLevel_;
    if (!HasHiddenLetter(level)) return;
    const int32_t price = PriceOf(CoinPrice::MultiHint);
    if (Coins < price) {
        ShowNotEnoughCoins();
        return;
    }
    TakeCoins(price);
    ShowMultiHint(level, numToShowForMultiHint);
    PlayerStatistics::Add(PlayerStatistics::Counter::Hints, 1);
    StoreProgress();
    if (GameAnalytics* report = analytics.get()) report->SpendCoin_Logs(static_cast<float>(price), "MultiHint");
}

// The number of hints matters to list levels only.
void GameController::ShowMultiHint(const ActiveLevel& level, int32_t numberOfHints) {
    switch (level.levelData->LevelType()) {
        case LevelData::Type::List: ShowMultiHintForList(level, numberOfHints); break;
        case LevelData::Type::Grid: ShowMultiHintForGrid(level, numberOfHints); break;
    }
}

void GameController::ShowMultiHintForGrid(const ActiveLevel& level, int32_t numberOfHints) {
    (void)numberOfHints;  // a crossword reveals as many letters as it has words
    // The blank squares are gathered first because each reveal changes the grid being scanned.
    std::vector<std::pair<int32_t, int32_t>> squares;
    const auto& grid = level.levelSaveData->characterGrid;
    for (size_t row = 0; row < grid.size(); ++row)
        for (size_t col = 0; col < grid[row].size(); ++col)
            if (grid[row][col] == u' ') squares.emplace_back(static_cast<int32_t>(row), static_cast<int32_t>(col));

    const size_t wordCount = level.levelData->Words().size();
    // Stops at the word count or when the blanks run out: 8 words with 5 blank squares reveal 5
    // letters. Each drawn square is removed, so none is drawn twice, and a square without a word
    // still uses up its turn.
    for (size_t n = 0; n < wordCount && !squares.empty(); ++n) {
        const int r = RandomRange(0, static_cast<int>(squares.size()));
        const auto [row, col] = squares[static_cast<size_t>(r)];
        squares.erase(squares.begin() + r);
        int32_t letterIndex = 0;
        const WordData* word = level.levelData->GetLevelWordData(row, col, letterIndex);
        if (word) ShowLetterForHint(level, *word, letterIndex);
    }
}

// Collects the unfound words with their unrevealed positions, then draws a word first and a letter
// of it second. Letters of nearly finished words are therefore likelier: with one word missing 1
// letter and another missing 4, the single letter has a chance of 1 in 2, each of the others 1 in
// 8.
void GameController::ShowMultiHintForList(const ActiveLevel& level, int32_t numberOfHints) {
    struct Candidate {
        const WordData* word;
        std::vector<int32_t> positions;
    };
    std::vector<Candidate> candidates;
    for (const WordData& word : level.levelData->Words()) {
        if (level.levelSaveData->IsFound(word.Word)) continue;
        const std::vector<bool>* flags = level.levelSaveData->HintFlags(word.Word);
        Candidate candidate{&word, {}};
        for (int32_t i = 0; i < word.Length(); ++i)
            if (!flags || static_cast<size_t>(i) >= flags->size() || !(*flags)[static_cast<size_t>(i)])
                candidate.positions.push_back(i);
        if (!candidate.positions.empty()) candidates.push_back(std::move(candidate));
    }
    for (int32_t n = 0; n < numberOfHints && !candidates.empty(); ++n) {
        const int r = RandomRange(0, static_cast<int>(candidates.size()));
        Candidate& candidate = candidates[static_cast<size_t>(r)];
        const int j = RandomRange(0, static_cast<int>(candidate.positions.size()));
        const int32_t letterIndex = candidate.positions[static_cast<size_t>(j)];
        // The word and the index are copied out before the erasures, because removing the
        // candidate leaves the reference to it unusable.
        const WordData* word = candidate.word;
        candidate.positions.erase(candidate.positions.begin() + j);
        if (candidate.positions.empty()) candidates.erase(candidates.begin() + r);
        ShowLetterForHint(level, *word, letterIndex);
    }
}

// Switching the mode on only checks the balance; the coins are taken when a square is chosen. A
// second call switches it off without charge.
void GameController::TogglePlayerSelectingHint() {
    if (!currentActiveLevel_) return;
    if (PlayerSelectingHint) {
        EndPlayerSelectingHint();
        return;
    }
    if (Coins < coinCostPerTargetHint) {
        ShowNotEnoughCoins();
        return;
    }
    PlayerSelectingHint = true;
    if (LevelMenu* menu = levelMenu.get()) menu->UpdatePlayerSelectingHint();
}

// Does nothing when the mode is off, so callers need not check first and the menu hears of real
// changes only.
void GameController::EndPlayerSelectingHint() {
    if (!PlayerSelectingHint) return;
    PlayerSelectingHint = false;
    if (LevelMenu* menu = levelMenu.get()) menu->UpdatePlayerSelectingHint();
}

// Spends the target hint on the tapped square. A tap on a letter already shown, or outside the
// words, returns early and leaves the mode on, so the player can tap again.
void GameController::OnWordGridCellClicked(int32_t row, int32_t col) {
    if (!currentActiveLevel_ || levelFinished_ || !PlayerSelectingHint) return;
    const ActiveLevel level = *currentActiveLevel_;
    const LevelSaveData& record = *level.levelSaveData;
    const WordData* word = nullptr;
    int32_t letterIndex = 0;
    // In a list the row is the word's index and the column the letter's position in it; in a grid
    // they are board coordinates, which GetLevelWordData turns into a word and a letter index.
    if (level.levelData->LevelType() == LevelData::Type::List) {
        const auto& words = level.levelData->Words();
        if (row < 0 || static_cast<size_t>(row) >= words.size()) return;
        word = &words[static_cast<size_t>(row)];
        const std::vector<bool>* flags = record.HintFlags(word->Word);
        if (col < 0 || col >= word->Length() || record.IsFound(word->Word)) return;
        if (flags && static_cast<size_t>(col) < flags->size() && (*flags)[static_cast<size_t>(col)]) return;
        letterIndex = col;
    } else if (level.levelData->LevelType() == LevelData::Type::Grid) {
        if (record.Square(row, col) != u' ') return;
        word = level.levelData->GetLevelWordData(row, col, letterIndex);
        if (!word) return;
    } else {
        return;
    }
    // The price is checked at the tap: other spending may have come between switching the mode
    // on and choosing the square.
    if (Coins < coinCostPerTargetHint) {
        EndPlayerSelectingHint();
        ShowNotEnoughCoins();
        return;
    }
    ShowLetterForHint(level, *word, letterIndex);
    TakeCoins(coinCostPerTargetHint);
    PlayerStatistics::Add(PlayerStatistics::Counter::Hints, 1);
    // Stored after the payment, so the last write holds the lowered balance even if the letter
    // finished the level and CompleteLevel has already stored once.
    StoreProgress();
    EndPlayerSelectingHint();
}

// The one place where all hints reveal their letter. An index outside the word's flags changes
// neither the board nor the found words.
void GameController::ShowLetterForHint(const ActiveLevel& level, const WordData& word, int32_t letterIndex) {
    LevelSaveData& record = *level.levelSaveData;
    std::vector<bool>* flags = record.HintFlags(word.Word);
    if (!flags) {
        // Records always hold an entry per level word; one read from an older file may not.
        record.hintIndicesUsed.emplace_back(word.Word, std::vector<bool>(static_cast<size_t>(word.Length()), false));
        flags = &record.hintIndicesUsed.back().second;
    }
    if (letterIndex < 0 || static_cast<size_t>(letterIndex) >= flags->size()) return;
    (*flags)[static_cast<size_t>(letterIndex)] = true;

    LevelBoard* board = BoardFor(*level.levelData);
    if (level.levelData->LevelType() == LevelData::Type::List) {
        // A list word counts as found once hints have shown all its letters: for a five-letter
        // word with four flags set, the fifth hint adds it to the found words.
        if (std::all_of(flags->begin(), flags->end(), [](bool f) { return f; })) {
            record.foundWords.push_back(word.Word);
            ShowWordOnBoard(level, word);
        }
    } else if (level.levelData->LevelType() == LevelData::Type::Grid) {
        // The letter goes into the grid first, since the checks that follow look for words it
        // completed, both this one and others.
        PlaceLetterOnCharacterGrid(level, word, letterIndex);
        if (CheckIsFoundWord(level, word)) ShowWordOnBoard(level, word);
        ShowWordsOnBoard(level, CheckForFoundWords(level, word));
    }
    if (board) board->ShowLetterForHint(word, letterIndex);
    // Must stay last: CompleteLevel resets the record that the steps above read and change.
    if (IsBoardComplete(level)) CompleteLevel(level);
}

}  // namespace Lexilink
