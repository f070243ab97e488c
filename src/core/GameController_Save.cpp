// The controller's save files: which file a scene saves to, what a save holds, and when it is
// written (on pause, on destruction and at the listed moments). The files themselves are kept by
// SaveFileStore.
#include "core/GameController.h"

#include "core/CoinAmounts.h"
#include "core/SaveFileWriter.h"
#include "engine/core/Element.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

// Reads and writes the player's progress. Daily puzzle scenes keep their levels and points in a
// file of their own, but the coins also go to the preference store under one key that both kinds
// of scene share, and loading prefers that value to the one in the file. Pausing, destruction and
// StoreProgress go through SaveForScene, which picks the file by the scene's name. The store is
// created at first use and then kept, with an empty directory path if no platform exists at that
// moment.
SaveFileStore& GameController::SaveFiles() const {
    if (!saveFiles_) {
        engine::Platform* platform = engine::Platform::Current();
        saveFiles_.emplace(platform ? platform->paths().dataDirectory() : std::filesystem::path());
    }
    return *saveFiles_;
}

std::filesystem::path GameController::SaveFilePath() const { return SaveFiles().PathOf(saveFileName); }

std::filesystem::path GameController::SaveFilePath_DailyPuzzle() const { return SaveFiles().PathOf(saveFileName_DailyPuzzle); }

// The comparison is exact and case-sensitive, so a new daily puzzle scene must be added here or it
// saves to the main file.
bool GameController::IsDailyPuzzleScene(const std::string& sceneName) {
    static const char* const kScenes[] = {
        "DailyPuzzle_TR", "DailyPuzzle_EN", "DailyPuzzle_AZ", "DailyPuzzle_RU", "DailyPuzzle_PT",
        "DailyPuzzle_ES", "DailyPuzzle_YU", "DailyPuzzle_BU", "DailyPuzzle_L\u0130", "DailyPuzzle_MA",
        "DailyPuzzle_AL", "DailyPuzzle_FR", "DailyPuzzle_HL", "DailyPuzzle_UK"};
    for (const char* scene : kScenes)
        if (sceneName == scene) return true;
    return false;
}

// The level table is emptied even when nothing can be read; points and coins then keep their
// present values and the answer is false.
bool GameController::LoadSave() {
    levelSaveDatas.Clear();
    const std::filesystem::path path = IsDailyPuzzle() ? SaveFilePath_DailyPuzzle() : SaveFilePath();
    std::optional<SaveFileContents> contents = SaveFiles().Read(path);
    if (!contents) return false;
    GamePoints = contents->gamePoints;
    NumLevelsTillAdShows = contents->numLevelsTillAdShown;
    engine::Platform* platform = engine::Platform::Current();
    // With 300 in the preferences and 500 in the file, the 300 is taken. Either value passes
    // through CheckedBalance first.
    if (platform && platform->prefs().HasKey("Coins"))
        Coins = CoinAmounts::CheckedBalance(platform->prefs().GetInt("Coins"), "the preference store");
    else
        Coins = CoinAmounts::CheckedBalance(contents->coins, path.string());
    levelSaveDatas = std::move(contents->levels);
    return true;
}

std::string GameController::SaveFileText() const {
    std::string text;
    // An estimate to spare reallocations: ten records reserve 256 + 5120 = 5376 bytes, and longer
    // text still fits because the string grows.
    text.reserve(256 + levelSaveDatas.size() * 512);
    text += "{\"levels\":[";
    bool first = true;
    for (const auto& [id, record] : levelSaveDatas.entries()) {
        // The comma goes before every entry but the first, so an empty table gives a valid empty
        // array.
        if (!first) text += ',';
        first = false;
        text += "{\"id\":";
        SaveFileWriter::AppendString(text, id);
        text += ",\"data\":";
        SaveFileWriter::AppendRecord(text, *record);
        text += '}';
    }
    text += "],\"coins\":" + std::to_string(Coins);
    text += ",\"game_points\":" + std::to_string(GamePoints);
    text += ",\"num_levels_till_ad_shown\":" + std::to_string(NumLevelsTillAdShows) + "}";
    return text;
}

void GameController::WriteSaveFile(const std::filesystem::path& path) {
    engine::Platform* platform = engine::Platform::Current();
    if (platform) {
        platform->prefs().SetInt("Coins", Coins);
        platform->prefs().Save();
    }
    SaveFiles().Write(path, SaveFileText(), GamePoints);
}

void GameController::Save() { WriteSaveFile(SaveFilePath()); }

void GameController::Save_DailyPuzzle() { WriteSaveFile(SaveFilePath_DailyPuzzle()); }

// A controller that is not attached, or has no scene, saves to the main file.
void GameController::SaveForScene() {
    const engine::Scene* scene = attached() ? element().scene() : nullptr;
    if (scene && IsDailyPuzzleScene(scene->name())) Save_DailyPuzzle();
    else Save();
}

void GameController::OnApplicationPause(bool pausing) {
    // Returning from a pause writes nothing.
    if (pausing && registered_) SaveForScene();
}

void GameController::OnDestroy() {
    if (registered_) SaveForScene();
}

}  // namespace Lexilink
