// The persistent key-value store of integers and strings, kept in one JSON file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "prefs.json";
    // Beside the file: the file as it was before the last save replaced it.
    static constexpr const char* kLastGoodSuffix = ".bak";

    // Loads the file if it exists. A file that cannot be understood is moved aside (its new
    // name is logged), so the next save never overwrites it, and the store starts from the last
    // good copy, or empty when there is none: a corrupt file costs at most the last save.
    explicit Preferences(std::filesystem::path file);
    // Saves unsaved changes.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key holding a string reads as the default through GetInt, and the other way round.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes the store to its file if anything changed since the last save. False when the
    // write failed, or when an unusable file could not be moved aside at load; the old file
    // then stays whole and the changes stay pending.
    bool Save();
    bool hasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a corrupt file was moved at load, empty when none was.
    const std::filesystem::path& movedAsideFile() const { return movedAside_; }
    std::filesystem::path lastGoodFile() const;
    // True when the file was unusable and the values came from the last good copy.
    bool restoredFromLastGood() const { return restoredFromLastGood_; }

private:
    using Value = std::variant<std::int32_t, std::string>;
    void Load();
    void MoveAside(std::string_view reason);
    void RestoreLastGood();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool writeFailureLogged_ = false;
    bool keepFileAsItIs_ = false;  // an unusable file that could not be moved aside
    bool fileIsGood_ = false;      // the file on disk was read whole or written by this store
    bool restoredFromLastGood_ = false;
};

}  // namespace engine
