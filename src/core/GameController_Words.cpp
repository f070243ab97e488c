// Word checking, extra words and coins.
#include "core/GameController.h"

#include <algorithm>

#include "core/CoinAmounts.h"
#include "core/ExtraWords.h"
#include "core/PlayerStatistics.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

// At this stored count the extra words are full: counting stops and the reward popup opens, until
// get_ExtraWords_Reward sets the count back to 0.
constexpr int32_t kExtraWordsFull = 29;

// Null while no platform is running, so each caller tests the result before it reads or writes.
engine::Preferences* Prefs() {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? &platform->prefs() : nullptr;
}

}  // namespace

// The order matters: the word is judged before ApplyOutcome records it, since a recorded word
// would be judged as already found, and the coins are noted first so that a change can be seen
// afterwards. Listeners of OnWordChecked come last and meet the finished state.
WordOutcome GameController::OnWordSelected(const std::string& word) {
    const int32_t coinsBefore = Coins;
    const WordOutcome outcome = JudgeSpelledWord(word);
    ApplyOutcome(word, outcome);
    // The letters shown while the finger moved end the way the word did, and never stay into
    // the next level.
    if (selectedLetters)
        selectedLetters->ShowOutcome(outcome, extraWords && extraWords->attached() ? &extraWords->element() : nullptr);
    // Coin squares and the extra-words counter are stored the moment they move; the words that
    // moved them are written with them, so a game killed before its next pause cannot pay them
    // again. A completion has already written everything.
    if (!levelFinished_ && (Coins != coinsBefore || outcome == WordOutcome::Extra)) StoreProgress();
    OnWordChecked.Invoke(word, outcome);
    return outcome;
}

// Only decides and changes nothing; ApplyOutcome acts on the answer. The tests run from the most
// general to the most particular, and the first one also keeps the code below from dereferencing a
// missing level.
WordOutcome GameController::JudgeSpelledWord(const std::string& word) {
    if (!currentActiveLevel_ || levelFinished_) return WordOutcome::LevelFinished;
    // The length is taken from Utf16Length and not from the bytes of the string, so an accented
    // letter does not count as several. A length of 1 is too short, a length of 2 goes on to be
    // judged.
    if (engine::Locale::Utf16Length(word) < 2) return WordOutcome::TooShort;
    const ActiveLevel& level = *currentActiveLevel_;
    const bool levelWord = level.levelData->GetLevelWordData(word) != nullptr;
    // The record holds the extra words of the attempt beside its level words.
    if (level.levelSaveData->IsFound(word)) return levelWord ? WordOutcome::AlreadyFound : WordOutcome::ExtraAlreadyCounted;
    // Found words were answered above, so a level word that gets here is new. The wider word list
    // is asked last, and a level word is therefore never counted as an extra one.
    if (levelWord) return WordOutcome::Correct;
    return AllWords().Contains(word) ? WordOutcome::Extra : WordOutcome::Wrong;
}

// Expects the outcome JudgeSpelledWord gave for this same word while the level has not changed
// since. Correct and AlreadyFound are given only for words the level data knows, which is why
// wordData is dereferenced in those two cases without a test.
void GameController::ApplyOutcome(const std::string& word, WordOutcome outcome) {
    // LevelFinished is also the answer when there is no active level, so this return has to stay
    // ahead of the dereference below.
    if (outcome == WordOutcome::LevelFinished || outcome == WordOutcome::TooShort) return;
    // A copy rather than a reference: FoundWord goes on using the level after CompleteLevel has
    // run, and so does not depend on what currentActiveLevel_ holds by then.
    const ActiveLevel level = *currentActiveLevel_;
    const WordData* wordData = level.levelData->GetLevelWordData(word);
    switch (outcome) {
        case WordOutcome::Correct: FoundWord(level, *wordData); break;
        case WordOutcome::Extra:
            FoundExtraWord(level, word);
            Counter_ExtraWords();
            break;
        case WordOutcome::Wrong: PlaySound("Wrong_Word_Sound_"); break;
        case WordOutcome::ExtraAlreadyCounted:
            if (extraWords) extraWords->Shake();
            break;
        case WordOutcome::AlreadyFound:
            if (LevelBoard* board = BoardFor(*level.levelData)) board->ShakeWord(*wordData);
            break;
        case WordOutcome::TooShort:
        case WordOutcome::LevelFinished: break;
    }
}

void GameController::ClearSelectedLetters() {
    if (selectedLetters) selectedLetters->Clear();
}

void GameController::OnSelectedLettersUpdated(const std::string& letters) {
    if (!selectedLetters) return;
    // Taking every letter back (from the keyboard) leaves nothing to show.
    if (letters.empty()) {
        selectedLetters->Clear();
        return;
    }
    // Without an active level or its pack the letters are shown in white.
    const engine::Color color =
        currentActiveLevel_ && currentActiveLevel_->packInfo ? currentActiveLevel_->packInfo->color : engine::Color::White();
    selectedLetters->SetSelectedLetters(letters, color);
}

// The record comes first, then the board. On a grid the letters must be in the saved squares
// before CheckForFoundWords looks for crossing words they have filled, and all those words must be
// recorded before IsBoardComplete is asked.
void GameController::FoundWord(const ActiveLevel& level, const WordData& wordData) {
    level.levelSaveData->foundWords.push_back(wordData.Word);
    PlaySound("Correct_Word_Sound_");
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        PlaceWordOnCharacterGrid(level, wordData);
        ShowWordsOnBoard(level, CheckForFoundWords(level, wordData));
    }
    ShowWordOnBoard(level, wordData);
    if (IsBoardComplete(level)) CompleteLevel(level);
    // The ribbon runs when the list has an odd length. Extra words and filled crossing words are
    // on it too: going from 2 words to 3 runs it, while a word that also fills one crossing word
    // goes from 2 to 4 and does not.
    if (level.levelSaveData->foundWords.size() % 2 == 1 && ribbonEffects_Reference)
        ribbonEffects_Reference->Run_Animation(1);
}

// Writes the saved square only; drawing on the board is left to ShowWordOnBoard.
void GameController::PlaceLetterOnCharacterGrid(const ActiveLevel& level, const WordData& wordData, int32_t letterIndex) {
    level.levelSaveData->SetSquare(wordData.RowOf(letterIndex), wordData.ColOf(letterIndex), wordData.LetterAt(letterIndex));
}

void GameController::PlaceWordOnCharacterGrid(const ActiveLevel& level, const WordData& wordData) {
    for (int32_t i = 0; i < wordData.Length(); ++i) PlaceLetterOnCharacterGrid(level, wordData, i);
}

// Not a plain test: when no square of the word is blank any more, the word is added to the found
// words. Call it only for a word not yet found, or the list gets it twice.
bool GameController::CheckIsFoundWord(const ActiveLevel& level, const WordData& wordData) {
    for (int32_t i = 0; i < wordData.Length(); ++i)
        if (level.levelSaveData->Square(wordData.RowOf(i), wordData.ColOf(i)) == u' ') return false;
    level.levelSaveData->foundWords.push_back(wordData.Word);
    return true;
}

// Looks at each square of the new word for a word running the other way, which may have had its
// last blank filled just now.
std::vector<const WordData*> GameController::CheckForFoundWords(const ActiveLevel& level, const WordData& wordData) {
    std::vector<const WordData*> found;
    for (int32_t i = 0; i < wordData.Length(); ++i) {
        const WordData* crossing =
            level.levelData->GetLevelWordData(!wordData.IsVerticalOnBoard, wordData.RowOf(i), wordData.ColOf(i));
        // IsFound must stand before CheckIsFoundWord, whose success adds the word to the record.
        if (crossing && !level.levelSaveData->IsFound(crossing->Word) && CheckIsFoundWord(level, *crossing))
            found.push_back(crossing);
    }
    return found;
}

void GameController::ShowWordOnBoard(const ActiveLevel& level, const WordData& wordData) {
    if (LevelBoard* board = BoardFor(*level.levelData)) board->ShowWord(wordData);
}

void GameController::ShowWordsOnBoard(const ActiveLevel& level, const std::vector<const WordData*>& words) {
    for (const WordData* word : words) ShowWordOnBoard(level, *word);
}

// Putting the word on the found list is what makes JudgeSpelledWord answer ExtraAlreadyCounted
// next time. The display gets the old count here; Counter_ExtraWords, called next, raises it.
void GameController::FoundExtraWord(const ActiveLevel& level, const std::string& word) {
    level.levelSaveData->extraWords += 1;
    level.levelSaveData->foundWords.push_back(word);
    PlayerStatistics::Add(PlayerStatistics::Counter::ExtraWords, 1);
    if (extraWords) extraWords->SetNumExtraWordsFound(found_Extra_Words_Number);
}

// With 28 stored, a new extra word makes it 29. The next one finds 29, opens the popup and leaves
// the count alone, though FoundExtraWord has already recorded the word for the level.
void GameController::Counter_ExtraWords() {
    engine::Preferences* prefs = Prefs();
    if (prefs && prefs->HasKey("Founded_Extra_Words") && prefs->GetInt("Founded_Extra_Words") >= kExtraWordsFull) {
        if (ExtraWord_PopUp) ExtraWord_PopUp->SetActive(true);
        PlaySound("Bonus_Word_Opening_Sound_");
        return;
    }
    found_Extra_Words_Number += 1;
    save_Extra_Words_Method(found_Extra_Words_Number);
}

// The display is updated even when there are no preferences to write to.
void GameController::save_Extra_Words_Method(int32_t extraWords_Count) {
    if (engine::Preferences* prefs = Prefs()) {
        prefs->SetInt("Founded_Extra_Words", extraWords_Count);
        prefs->Save();
    }
    if (extraWords) extraWords->SetNumExtraWordsFound(extraWords_Count);
}

// Without a stored count the one in memory stays as it is. A count loaded as full opens the popup
// again, so a reward not yet collected is offered after a restart.
void GameController::load_Extra_Words_Method() {
    engine::Preferences* prefs = Prefs();
    if (!prefs || !prefs->HasKey("Founded_Extra_Words")) return;
    found_Extra_Words_Number = prefs->GetInt("Founded_Extra_Words");
    if (extraWords) extraWords->SetNumExtraWordsFound(found_Extra_Words_Number);
    if (found_Extra_Words_Number >= kExtraWordsFull && ExtraWord_PopUp) ExtraWord_PopUp->SetActive(true);
}

// True pays the plain reward, false three times as much: with a price of 10 that is 10 or 30
// coins. The count is saved as 0 before the coins are given, so an interruption between the two
// cannot leave a full count to be paid again.
void GameController::get_ExtraWords_Reward(bool a) {
    found_Extra_Words_Number = 0;
    save_Extra_Words_Method(0);
    const int32_t amount = PriceOf(CoinPrice::ExtraWord);
    if (a) GiveCoins(amount, "ExtraWord");
    else GiveCoins(3 * amount, "ExtraWord_x3");
    if (ExtraWord_PopUp) ExtraWord_PopUp->SetActive(false);
}

void GameController::watch_Video_ExtraWord() {
    LevelAdverts* ads = adverts.get();
    if (!ads) return;
    // Only a rewarded video pays, at the triple rate. The callback holds a plain pointer to the
    // controller, which has to live until the video ends.
    ads->showAdd([this](bool rewarded) {
        if (rewarded) get_ExtraWords_Reward(false);
    });
}

void GameController::GiveCoins(int32_t coins, const std::string& eventName) {
    if (coins < 0) {
        engine::Log::Warning("[GameController] A reward of " + std::to_string(coins) + " coins (" + eventName +
                             ") is refused: rewards are never negative");
        return;
    }
    const int32_t before = CoinAmounts::ClampBalance(Coins);
    // Added in 64 bits so that a large reward cannot overflow before it is clamped. If the balance
    // is 20 below the ceiling, a reward of 50 adds 20 and the warning names the other 30; the
    // statistics and the analytics are given the 20.
    Coins = CoinAmounts::ClampBalance(static_cast<int64_t>(before) + coins);
    if (Coins - before < coins)
        engine::Log::Warning("[GameController] The balance is at its ceiling of " +
                             std::to_string(CoinAmounts::kMaxBalance) + "; " + std::to_string(coins - (Coins - before)) +
                             " coins of " + eventName + " are not added");
    PlayerStatistics::Add(PlayerStatistics::Counter::CoinsEarned, Coins - before);
    if (CoinDisplay* display = coinDisplay.get()) display->SetCoinsText(Coins);
    if (engine::Preferences* prefs = Prefs()) {
        prefs->SetInt("Coins", Coins);
        prefs->Save();
    }
    if (GameAnalytics* report = analytics.get())
        report->EarnCoin_Logs(static_cast<float>(Coins - before), eventName);
}

// A negative price counts as 0 and so cannot add coins. The statistic takes the real change in the
// balance, and unlike GiveCoins this does not write the new balance to the preferences.
void GameController::TakeCoins(int32_t price) {
    const int32_t before = Coins;
    Coins = CoinAmounts::ClampBalance(static_cast<int64_t>(Coins) - std::max<int32_t>(price, 0));
    PlayerStatistics::Add(PlayerStatistics::Counter::CoinsSpent, before - Coins);
    if (CoinDisplay* display = coinDisplay.get()) display->SetCoinsText(Coins);
}

void GameController::CollectCoinSquares(const std::vector<engine::Element*>& coinObjects, CoinSquareReveal reveal) {
    CoinDisplay* display = coinDisplay.get();
    // Squares revealed by a hint pay nothing when there is no coin display; other reveals are paid
    // without one.
    if (reveal == CoinSquareReveal::Hint && !display) return;
    const int32_t price = PriceOf(CoinPrice::AwardCoins);
    // Kept before GiveCoins changes the balance, because the animation needs both ends of the
    // count. Three squares at a price of 2 take a balance of 100 to 106.
    const int32_t from = Coins;
    const int64_t amount = static_cast<int64_t>(price) * static_cast<int64_t>(coinObjects.size());
    GiveCoins(CoinAmounts::ClampBalance(amount), "AwardCoins");
    // The coins are paid either way; only their flight needs the counter.
    if (display) display->AnimateCoins(from, Coins, coinObjects);
}

}  // namespace Lexilink
