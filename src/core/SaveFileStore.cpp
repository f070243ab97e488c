// The save files: reading them whole or moving them aside, and writing them atomically.
#include "core/SaveFileStore.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <unordered_set>

#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace Lexilink {

namespace {

// The fields of a save file that are there but that the reader cannot use: of the wrong type (it
// takes its default for them) or a second record of a level id (one record a level is kept). The
// next save would drop what they held.
std::vector<std::string> UnusableFields(const engine::JsonValue& root) {
    // Each result is the path of a field, such as "levels[2].data.completed", for the log. A
    // missing field is not listed, since nothing of it can be lost.
    std::vector<std::string> out;
    // The type test is passed as a pointer to a member function, so one lambda serves every type.
    auto check = [&out](const engine::JsonValue& object, const char* key, bool (engine::JsonValue::*is)() const noexcept,
                        const std::string& where) {
        auto it = object.find(key);
        if (it != object.end() && !((*it).*is)()) out.push_back(where + key);
    };
    for (const char* key : {"coins", "game_points", "num_levels_till_ad_shown"})
        check(root, key, &engine::JsonValue::is_number_integer, "");
    check(root, "levels", &engine::JsonValue::is_array, "");
    const auto levels = root.find("levels");
    // A "levels" of the wrong type has just been listed by the check above; there are no entries
    // to walk.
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
        // insert reports false for an id seen before. If levels[0] and levels[4] share one, only
        // levels[4] is listed.
        if (const auto id = entry.find("id"); id != entry.end() && id->is_string() && !ids.insert(id->get<std::string>()).second)
            out.push_back(where + "id (a second record of \"" + id->get<std::string>() + "\")");
        check(entry, "data", &engine::JsonValue::is_object, where);
        const auto data = entry.find("data");
        if (data == entry.end() || !data->is_object()) continue;
        for (const char* key : {"found_words", "hint_indices", "character_grid"})
            check(*data, key, &engine::JsonValue::is_array, where + "data.");
        // LoadSave drops the lists of a record beyond the limits, so that counts as a loss too and
        // leads to a copy of the file.
        if (const std::string fault = LevelSaveData::LimitFault(*data); !fault.empty())
            out.push_back(where + "data (" + fault + ")");
        check(*data, "completed", &engine::JsonValue::is_boolean, where + "data.");
        check(*data, "extra_words", &engine::JsonValue::is_number_integer, where + "data.");
    }
    return out;
}

// "<file>.corrupt-<seconds>", with a counter when that name is taken already.
std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    std::error_code error;
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path target = path;
        // += extends the file name itself, where /= would add a folder level. The first try has no
        // counter; if it is taken, "-1" follows, then "-2".
        target += ".corrupt-" + std::to_string(stamp) + (attempt ? "-" + std::to_string(attempt) : "");
        if (!std::filesystem::exists(target, error)) return target;
    }
}

}  // namespace

SaveFileStore::SaveFileStore(std::filesystem::path dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

std::filesystem::path SaveFileStore::PathOf(const std::string& baseName) const {
    // An empty path stands for "no directory": Read then returns nothing and Write saves nothing.
    return dataDirectory_.empty() ? std::filesystem::path() : dataDirectory_ / (baseName + ".json");
}

// Renaming frees the original name for the next save. If it fails, the file stays where it was and
// the game still starts without it.
void SaveFileStore::MoveAside(const std::filesystem::path& path, const std::string& reason) {
    const std::filesystem::path target = FreeAsideName(path);
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error) {
        engine::Log::Error("[SaveFiles] Save file " + path.string() + " " + reason +
                           " and could not be moved aside (" + error.message() + "); starting without it");
        return;
    }
    engine::Log::Error("[SaveFiles] Save file " + path.string() + " " + reason + "; kept as " + target.string() +
                       " and starting without it");
}

// Unlike MoveAside this leaves the file in place, because Read goes on to use its remaining
// fields.
void SaveFileStore::KeepCopyAside(const std::filesystem::path& path, const std::vector<std::string>& unusable) {
    std::string fields;
    // Names five fields at most to keep the log line short: of 8, five are listed, followed by "
    // and 3 more".
    for (size_t i = 0; i < unusable.size() && i < 5; ++i) fields += (i ? ", " : "") + unusable[i];
    if (unusable.size() > 5) fields += " and " + std::to_string(unusable.size() - 5) + " more";
    const std::filesystem::path target = FreeAsideName(path);
    std::error_code error;
    std::filesystem::copy_file(path, target, error);
    engine::Log::Warning("[SaveFiles] Save file " + path.string() + " has fields it cannot use (" + fields +
                         "); reading the rest" +
                         (error ? " (no copy could be kept: " + error.message() + ")" : ", the original kept as " + target.string()));
}

std::optional<SaveFileContents> SaveFileStore::Read(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    std::error_code status;
    // Something else in the file's place (a directory) cannot be read and goes aside like a
    // corrupt file, so that the next save can be written.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, status))) return std::nullopt;
    auto text = engine::Files::ReadText(path);
    if (!text) {
        MoveAside(path, "cannot be read");
        return std::nullopt;
    }
    auto root = engine::Json::Parse(*text, path.string());
    // Valid JSON that is not an object, such as a bare list, is refused too, since the fields
    // below are looked up by key.
    if (!root || !root->is_object()) {
        MoveAside(path, root ? "does not hold a JSON object" : "cannot be parsed");
        return std::nullopt;
    }
    // The copy has to be made now, while the file still holds the unusable fields; a later Write
    // replaces the whole text.
    if (const std::vector<std::string> unusable = UnusableFields(*root); !unusable.empty()) KeepCopyAside(path, unusable);
    SaveFileContents contents;
    contents.gamePoints = engine::Json::GetInt(*root, "game_points");
    contents.numLevelsTillAdShown = engine::Json::GetInt(*root, "num_levels_till_ad_shown");
    contents.coins = engine::Json::GetInt(*root, "coins");
    for (const auto& entry : engine::Json::GetArray(*root, "levels")) {
        const std::string id = engine::Json::GetString(entry, "id");
        // Built before the comparison because its completed flag is needed there. Unless the
        // earlier record alone is completed, the later one replaces it and takes over its position
        // in the order.
        auto record = std::make_unique<LevelSaveData>(engine::Json::GetObject(entry, "data"));
        // Of two records of one level, a finished level stays finished.
        if (const LevelSaveData* earlier = contents.levels.Get(id); earlier && earlier->completed && !record->completed)
            continue;
        contents.levels.Set(id, std::move(record));
    }
    // Lets the next Write compare points without parsing the file again.
    RememberFile(path, contents.gamePoints);
    return contents;
}

void SaveFileStore::Write(const std::filesystem::path& path, const std::string& text, int32_t gamePoints) {
    if (path.empty()) {
        if (!reportedNoDirectory_)
            engine::Log::Warning("[SaveFiles] No data directory is set; the player's progress is not saved");
        // Set after the first warning, so later saves without a directory stay silent.
        reportedNoDirectory_ = true;
        return;
    }
    if (engine::Files::Exists(path)) {
        const std::optional<int32_t> stored = StoredGamePoints(path);
        // A file with more points is further on and is kept: stored 120 against 100 writes
        // nothing, while 120 against 120 is written. When the stored points cannot be read, the
        // write goes ahead.
        if (stored && *stored > gamePoints) return;
    }
    // A path stays in failedWrites_ from its first failed write until one succeeds, so it is
    // listed once at most, and a failure after a success counts as new.
    const bool alreadyReported = std::find(failedWrites_.begin(), failedWrites_.end(), path) != failedWrites_.end();
    if (engine::Files::WriteTextAtomic(path, text, alreadyReported)) {
        std::erase(failedWrites_, path);
        RememberFile(path, gamePoints);
    } else if (!alreadyReported) {
        failedWrites_.push_back(path);
    }
}

// Call this only when gamePoints is what the file on disk holds, since StoredGamePoints will
// answer with it while the file looks unchanged.
void SaveFileStore::RememberFile(const std::filesystem::path& path, int32_t gamePoints) {
    std::error_code error;
    KnownFile known{path, std::filesystem::file_size(path, error), {}, gamePoints};
    if (!error) known.modified = std::filesystem::last_write_time(path, error);
    // The old entry goes even when the size or time could not be read. No entry is then kept for
    // the path, and StoredGamePoints falls back to reading the file.
    std::erase_if(knownFiles_, [&path](const KnownFile& f) { return f.path == path; });
    if (!error) knownFiles_.push_back(std::move(known));
}

std::optional<int32_t> SaveFileStore::StoredGamePoints(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const auto modified = error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, error);
    // Size and modification time must both equal the remembered ones; if either differs, something
    // else has written the file and its text is read again.
    for (const KnownFile& known : knownFiles_)
        if (!error && known.path == path && known.size == size && known.modified == modified) return known.gamePoints;
    auto existing = engine::Files::ReadText(path);
    if (!existing) return std::nullopt;
    auto stored = engine::Json::Parse(*existing, path.string());
    // Nothing is returned for a file that cannot be read or parsed, which Write takes as no reason
    // to hold back.
    if (!stored) return std::nullopt;
    return engine::Json::GetInt(*stored, "game_points");
}

}  // namespace Lexilink
