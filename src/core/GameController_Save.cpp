// The save files: reading at start-up, writing on pause, destruction and the listed moments.
#include "core/GameController.h"

#include <chrono>
#include <system_error>

#include "core/SaveFileWriter.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

std::filesystem::path DataFile(const std::string& baseName) {
    engine::Platform* platform = engine::Platform::Current();
    const std::string fileName = baseName + ".json";
    return platform ? platform->paths().DataFile(fileName) : std::filesystem::path(fileName);
}

}  // namespace

std::filesystem::path GameController::SaveFilePath() const { return DataFile(saveFileName); }

std::filesystem::path GameController::SaveFilePath_DailyPuzzle() const { return DataFile(saveFileName_DailyPuzzle); }

bool GameController::IsDailyPuzzleScene(const std::string& sceneName) {
    static const char* const kScenes[] = {
        "DailyPuzzle_TR", "DailyPuzzle_EN", "DailyPuzzle_AZ", "DailyPuzzle_RU", "DailyPuzzle_PT",
        "DailyPuzzle_ES", "DailyPuzzle_YU", "DailyPuzzle_BU", "DailyPuzzle_L\u0130", "DailyPuzzle_MA",
        "DailyPuzzle_AL", "DailyPuzzle_FR", "DailyPuzzle_HL", "DailyPuzzle_UK"};
    for (const char* scene : kScenes)
        if (sceneName == scene) return true;
    return false;
}

void GameController::MoveAside(const std::filesystem::path& path, const std::string& reason) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path target;
    std::error_code error;
    for (int attempt = 0;; ++attempt) {
        target = path;
        target += ".corrupt-" + std::to_string(stamp) + (attempt ? "-" + std::to_string(attempt) : "");
        if (!std::filesystem::exists(target, error)) break;
    }
    std::filesystem::rename(path, target, error);
    if (error) {
        engine::Log::Error("[GameController] Save file " + path.string() + " " + reason +
                           " and could not be moved aside (" + error.message() + "); starting without it");
        return;
    }
    engine::Log::Error("[GameController] Save file " + path.string() + " " + reason + "; kept as " + target.string() +
                       " and starting without it");
}

bool GameController::LoadSave() {
    levelSaveDatas.Clear();
    const std::filesystem::path path = IsDailyPuzzle() ? SaveFilePath_DailyPuzzle() : SaveFilePath();
    if (!engine::Files::Exists(path)) return false;
    auto text = engine::Files::ReadText(path);
    if (!text) {
        MoveAside(path, "cannot be read");
        return false;
    }
    auto root = engine::Json::Parse(*text, path.string());
    if (!root || !root->is_object()) {
        MoveAside(path, root ? "does not hold a JSON object" : "cannot be parsed");
        return false;
    }
    GamePoints = engine::Json::GetInt(*root, "game_points");
    NumLevelsTillAdShows = engine::Json::GetInt(*root, "num_levels_till_ad_shown");
    Coins = engine::Json::GetInt(*root, "coins");
    engine::Platform* platform = engine::Platform::Current();
    if (platform && platform->prefs().HasKey("Coins")) Coins = platform->prefs().GetInt("Coins");
    for (const auto& entry : engine::Json::GetArray(*root, "levels")) {
        const std::string id = engine::Json::GetString(entry, "id");
        levelSaveDatas.Set(id, std::make_unique<LevelSaveData>(engine::Json::GetObject(entry, "data")));
    }
    RememberFile(path, engine::Json::GetInt(*root, "game_points"));
    return true;
}

std::string GameController::SaveFileText() const {
    std::string text;
    text.reserve(256 + levelSaveDatas.size() * 512);
    text += "{\"levels\":[";
    bool first = true;
    for (const auto& [id, record] : levelSaveDatas.entries()) {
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
    const std::string text = SaveFileText();
    // A controller that started without the player's progress must not replace a richer file.
    if (engine::Files::Exists(path)) {
        const std::optional<int32_t> stored = StoredGamePoints(path);
        if (stored && *stored > GamePoints) return;
    }
    if (engine::Files::WriteTextAtomic(path, text)) RememberFile(path, GamePoints);
}

void GameController::RememberFile(const std::filesystem::path& path, int32_t gamePoints) {
    std::error_code error;
    KnownFile known{path, std::filesystem::file_size(path, error), {}, gamePoints};
    if (!error) known.modified = std::filesystem::last_write_time(path, error);
    std::erase_if(knownFiles_, [&path](const KnownFile& f) { return f.path == path; });
    if (!error) knownFiles_.push_back(std::move(known));
}

std::optional<int32_t> GameController::StoredGamePoints(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const auto modified = error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, error);
    for (const KnownFile& known : knownFiles_)
        if (!error && known.path == path && known.size == size && known.modified == modified) return known.gamePoints;
    auto existing = engine::Files::ReadText(path);
    if (!existing) return std::nullopt;
    auto stored = engine::Json::Parse(*existing, path.string());
    if (!stored) return std::nullopt;
    return engine::Json::GetInt(*stored, "game_points");
}

void GameController::Save() { WriteSaveFile(SaveFilePath()); }

void GameController::Save_DailyPuzzle() { WriteSaveFile(SaveFilePath_DailyPuzzle()); }

void GameController::SaveForScene() {
    const engine::Scene* scene = attached() ? element().scene() : nullptr;
    if (scene && IsDailyPuzzleScene(scene->name())) Save_DailyPuzzle();
    else Save();
}

void GameController::OnApplicationPause(bool pausing) {
    if (pausing && registered_) SaveForScene();
}

void GameController::OnDestroy() {
    if (registered_) SaveForScene();
}

}  // namespace Lexilink
