// The save files: reading at start-up, writing on pause, destruction and the listed moments.
#include "core/GameController.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <unordered_set>

#include "core/CoinAmounts.h"
#include "core/LevelSaveData.h"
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

// The fields of a save file that are there but that the reader cannot use: of the wrong type (it
// takes its default for them) or a second record of a level id (one record a level is kept). The
// next save would drop what they held.
std::vector<std::string> UnusableFields(const engine::JsonValue& root) {
    std::vector<std::string> out;
    auto check = [&out](const engine::JsonValue& object, const char* key, bool (engine::JsonValue::*is)() const noexcept,
                        const std::string& where) {
        auto it = object.find(key);
        if (it != object.end() && !((*it).*is)()) out.push_back(where + key);
    };
    for (const char* key : {"coins", "game_points", "num_levels_till_ad_shown"})
        check(root, key, &engine::JsonValue::is_number_integer, "");
    check(root, "levels", &engine::JsonValue::is_array, "");
    const auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_array()) return out;
    std::unordered_set<std::string> ids;
    for (size_t i = 0; i < levels->size(); ++i) {
        const engine::JsonValue& entry = (*levels)[i];
        const std::string where = "levels[" + std::to_string(i) + "].";
        if (!entry.is_object()) {
            out.push_back("levels[" + std::to_string(i) + "]");
            continue;
        }
        check(entry, "id", &engine::JsonValue::is_string, where);
        if (const auto id = entry.find("id"); id != entry.end() && id->is_string() && !ids.insert(id->get<std::string>()).second)
            out.push_back(where + "id (a second record of \"" + id->get<std::string>() + "\")");
        check(entry, "data", &engine::JsonValue::is_object, where);
        const auto data = entry.find("data");
        if (data == entry.end() || !data->is_object()) continue;
        for (const char* key : {"found_words", "hint_indices", "character_grid"})
            check(*data, key, &engine::JsonValue::is_array, where + "data.");
        if (const std::string fault = LevelSaveData::LimitFault(*data); !fault.empty())
            out.push_back(where + "data (" + fault + ")");
        check(*data, "completed", &engine::JsonValue::is_boolean, where + "data.");
        check(*data, "extra_words", &engine::JsonValue::is_number_integer, where + "data.");
    }
    return out;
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

namespace {

// "<file>.corrupt-<seconds>", with a counter when that name is taken already.
std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    std::error_code error;
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path target = path;
        target += ".corrupt-" + std::to_string(stamp) + (attempt ? "-" + std::to_string(attempt) : "");
        if (!std::filesystem::exists(target, error)) return target;
    }
}

}  // namespace

void GameController::MoveAside(const std::filesystem::path& path, const std::string& reason) {
    const std::filesystem::path target = FreeAsideName(path);
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error) {
        engine::Log::Error("[GameController] Save file " + path.string() + " " + reason +
                           " and could not be moved aside (" + error.message() + "); starting without it");
        return;
    }
    engine::Log::Error("[GameController] Save file " + path.string() + " " + reason + "; kept as " + target.string() +
                       " and starting without it");
}

void GameController::KeepCopyAside(const std::filesystem::path& path, const std::vector<std::string>& unusable) {
    std::string fields;
    for (size_t i = 0; i < unusable.size() && i < 5; ++i) fields += (i ? ", " : "") + unusable[i];
    if (unusable.size() > 5) fields += " and " + std::to_string(unusable.size() - 5) + " more";
    const std::filesystem::path target = FreeAsideName(path);
    std::error_code error;
    std::filesystem::copy_file(path, target, error);
    engine::Log::Warning("[GameController] Save file " + path.string() + " has fields it cannot use (" + fields +
                         "); reading the rest" +
                         (error ? " (no copy could be kept: " + error.message() + ")" : ", the original kept as " + target.string()));
}

bool GameController::LoadSave() {
    levelSaveDatas.Clear();
    const std::filesystem::path path = IsDailyPuzzle() ? SaveFilePath_DailyPuzzle() : SaveFilePath();
    std::error_code status;
    // Something else in the file's place (a directory) cannot be read and goes aside like a
    // corrupt file, so that the next save can be written.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, status))) return false;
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
    if (const std::vector<std::string> unusable = UnusableFields(*root); !unusable.empty()) KeepCopyAside(path, unusable);
    GamePoints = engine::Json::GetInt(*root, "game_points");
    NumLevelsTillAdShows = engine::Json::GetInt(*root, "num_levels_till_ad_shown");
    engine::Platform* platform = engine::Platform::Current();
    if (platform && platform->prefs().HasKey("Coins"))
        Coins = CoinAmounts::CheckedBalance(platform->prefs().GetInt("Coins"), "the preference store");
    else
        Coins = CoinAmounts::CheckedBalance(engine::Json::GetInt(*root, "coins"), path.string());
    for (const auto& entry : engine::Json::GetArray(*root, "levels")) {
        const std::string id = engine::Json::GetString(entry, "id");
        auto record = std::make_unique<LevelSaveData>(engine::Json::GetObject(entry, "data"));
        // Of two records of one level, a finished level stays finished.
        if (const LevelSaveData* earlier = levelSaveDatas.Get(id); earlier && earlier->completed && !record->completed)
            continue;
        levelSaveDatas.Set(id, std::move(record));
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
    // A full disk or a read-only directory fails every save alike: one line per file until a
    // write of it succeeds again.
    const bool alreadyReported = std::find(failedWrites_.begin(), failedWrites_.end(), path) != failedWrites_.end();
    if (engine::Files::WriteTextAtomic(path, text, alreadyReported)) {
        std::erase(failedWrites_, path);
        RememberFile(path, GamePoints);
    } else if (!alreadyReported) {
        failedWrites_.push_back(path);
    }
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
