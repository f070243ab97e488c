/*
 * Holds the values in a sorted map in memory and mirrors them to one JSON object on disk. The
 * constructor loads once: it takes the file whole, keeps its readable part, or falls back to the
 * last good copy, and a file it cannot fully use is renamed before anything can be saved over it.
 * Setters touch only the map and dirty_, which Save tests first and clears after a successful
 * write. fileIsGood_ links the two halves: it decides whether Save may turn the file it replaces
 * into the next last good copy.
 */
#include "engine/platform/Preferences.h"

#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

// UTC with fields from year down to second, so names sort in time order. Two calls within one
// second give the same text, which MoveAside resolves with a number.
std::string TimestampForFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Unsigned is tested first because the JSON library also reports unsigned values as integers, and
// one beyond the signed 64-bit range would wrap if read as signed. 3000000000 is refused because
// it exceeds 2147483647; 2.5 and true are refused because they are not integers.
std::optional<std::int32_t> StoredInt(const JsonValue& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences::~Preferences() {
    if (dirty_) Save();
}

namespace {

enum class Reading { Whole, InPart, Unusable };

// Reads a preference file into `values`. InPart: values of other types were left out (each
// logged); Unusable: nothing could be read, with the reason in `problem`.
Reading ReadValues(const std::filesystem::path& file, std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>>& values,
                   std::string& problem) {
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        problem = "it could not be read";
        return Reading::Unusable;
    }
    std::optional<JsonValue> root = Json::Parse(*text, file.filename().string());
    if (!root || !root->is_object()) {
        problem = root ? "its root is not an object" : "it is not valid JSON";
        return Reading::Unusable;
    }
    bool skipped = false;
    for (const auto& [key, value] : root->items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (std::optional<std::int32_t> number = StoredInt(value)) {
            values[key] = *number;
        } else {
            // Fractions, booleans, nulls, nested values and integers outside 32 bits end up here.
            // Skipping one entry does not cost the others.
            Log::Warning("[Preferences] Ignoring \"" + key + "\" in " + file.string() + ": not an integer or a string");
            skipped = true;
        }
    }
    return skipped ? Reading::InPart : Reading::Whole;
}

}  // namespace

std::filesystem::path Preferences::lastGoodFile() const {
    std::filesystem::path copy = file_;
    copy += kLastGoodSuffix;
    return copy;
}

void Preferences::Load() {
    // symlink_status does not follow links, so a dangling link counts as present. With nothing at
    // the path the store starts empty, and a last good copy that may exist is not consulted.
    std::error_code ec;
    // Something else in the file's place (a directory) is unusable like a corrupt file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    std::string problem;
    switch (ReadValues(file_, values_, problem)) {
        case Reading::Whole:
            fileIsGood_ = true;
            return;
        case Reading::InPart:
            // The readable values stay; the original goes aside before a save drops the rest.
            MoveAside("some values are neither integers nor strings");
            // The file was renamed away, so the kept values need a save to reach the disk again.
            // fileIsGood_ stays false, so that save leaves the existing last good copy alone.
            dirty_ = true;
            return;
        case Reading::Unusable:
            // Must be empty before MoveAside, whose log line says readable values are kept
            // whenever the map is not empty.
            values_.clear();
            MoveAside(problem);
            RestoreLastGood();
            return;
    }
}

void Preferences::RestoreLastGood() {
    const std::filesystem::path copy = lastGoodFile();
    if (!Files::Exists(copy)) {
        Log::Warning("[Preferences] No last good copy of " + file_.string() + " to restore: starting empty");
        return;
    }
    std::string problem;
    decltype(values_) restored;
    // A copy that is readable only in part is still accepted, since some values are better than
    // none.
    if (ReadValues(copy, restored, problem) == Reading::Unusable) {
        Log::Error("[Preferences] The last good copy " + copy.string() + " is unusable too (" + problem + "): starting empty");
        return;
    }
    values_ = std::move(restored);
    restoredFromLastGood_ = true;
    // Lets the next save recreate the main file. fileIsGood_ is still false, so that save does not
    // replace the copy the values just came from.
    dirty_ = true;
    Log::Warning("[Preferences] Restored " + std::to_string(values_.size()) + " values from the last good copy " +
                 copy.string() + "; what the last write changed is lost");
}

void Preferences::MoveAside(std::string_view reason) {
    std::filesystem::path target = file_;
    target += ".corrupt-" + TimestampForFileName();
    std::error_code ec;
    // Looks for a free name because a POSIX rename silently replaces an existing file. Further
    // files in the same second get -2, -3 and so on.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
        target = file_;
        target += ".corrupt-" + TimestampForFileName() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log::Error("[Preferences] " + file_.string() + " is unusable (" + std::string(reason) +
                   ") and could not be moved aside (" + ec.message() + "); it will not be written over this run");
        // Nothing resets this flag, so Save refuses pending changes for the life of the object,
        // while reads and sets still work in memory.
        keepFileAsItIs_ = true;
        return;
    }
    movedAside_ = target;
    Log::Warning("[Preferences] " + file_.string() + " is unusable (" + std::string(reason) + "); moved it to " +
                 target.string() + (values_.empty() ? "" : " and keeping the readable values"));
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Setting an equal value leaves the store clean and causes no write. The type must match
        // too: replacing the string "5" with the integer 5 is a change.
        if (const auto* current = std::get_if<std::int32_t>(&it->second); current && *current == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* current = std::get_if<std::string>(&it->second); current && *current == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

bool Preferences::Save() {
    // Tested before keepFileAsItIs_, so a store with nothing to write reports success even when
    // its file must not be touched.
    if (!dirty_) return true;
    if (keepFileAsItIs_) return false;
    JsonValue root = JsonValue::object();
    for (const auto& [key, value] : values_) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) root[key] = *number;
        else root[key] = std::get<std::string>(value);
    }
    // The file about to be replaced becomes the last good copy: a second name for it is made
    // now and takes the copy's name once the new file is in place, so a failed write leaves
    // both as they were. A hard link costs no copying; where there are none, the file is copied.
    const std::filesystem::path copy = lastGoodFile();
    std::filesystem::path pending = copy;
    pending += ".new";
    std::error_code ec;
    bool keepCopy = false;
    // A file that was missing, unusable or read only in part at load must not displace an older
    // copy that may be better.
    if (fileIsGood_) {
        // create_hard_link does not overwrite, so a leftover from an interrupted save would make
        // it fail.
        std::filesystem::remove(pending, ec);
        // A link shares its contents with the original, so this relies on the write below
        // replacing the file and not changing it in place.
        std::filesystem::create_hard_link(file_, pending, ec);
        // If copying fails as well, the save goes ahead and the previous last good copy stays.
        if (ec) std::filesystem::copy_file(file_, pending, std::filesystem::copy_options::overwrite_existing, ec);
        keepCopy = !ec;
    }
    // Files reports why a write failed; one report per run of failures is enough.
    if (!Files::WriteTextAtomic(file_, Json::Write(root, 1) + "\n", writeFailureLogged_)) {
        writeFailureLogged_ = true;
        if (keepCopy) std::filesystem::remove(pending, ec);
        return false;
    }
    // An error here is ignored: the new file is already in place, so the save has succeeded and
    // only the copy is older.
    if (keepCopy) std::filesystem::rename(pending, copy, ec);
    writeFailureLogged_ = false;
    fileIsGood_ = true;
    dirty_ = false;
    return true;
}

}  // namespace engine
