// The player's save files in one data directory: reading them (an unreadable file is moved
// aside, a file with fields the reader cannot use is copied aside first) and writing them
// atomically, never over a file that holds more progress than the text written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelSaveTable.h"

namespace Lexilink {

// What a save file holds, as read.
struct SaveFileContents {
    LevelSaveTable levels;
    int32_t coins = 0;  // as written in the file, unchecked
    int32_t gamePoints = 0;
    int32_t numLevelsTillAdShown = 0;
};

class SaveFileStore {
public:
    // An empty directory keeps no files: reads find nothing and writes are refused with one
    // warning, so progress never lands in whatever the working directory happens to be.
    explicit SaveFileStore(std::filesystem::path dataDirectory);

    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    // "<baseName>.json" in the data directory; empty without one.
    std::filesystem::path PathOf(const std::string& baseName) const;

    // The file's contents; nothing when there is no file or it cannot be used (then it is moved
    // aside so that the next write does not replace it).
    std::optional<SaveFileContents> Read(const std::filesystem::path& path);
    // Writes text, whose game points are gamePoints, unless the file on disk holds more points:
    // a game that started without the player's progress must not replace a richer file.
    void Write(const std::filesystem::path& path, const std::string& text, int32_t gamePoints);

private:
    void MoveAside(const std::filesystem::path& path, const std::string& reason);
    void KeepCopyAside(const std::filesystem::path& path, const std::vector<std::string>& unusable);
    // The game points of the file on disk for the overwrite guard; none when unparseable.
    std::optional<int32_t> StoredGamePoints(const std::filesystem::path& path);
    void RememberFile(const std::filesystem::path& path, int32_t gamePoints);

    std::filesystem::path dataDirectory_;
    bool reportedNoDirectory_ = false;
    // Files this store read or wrote last, so the guard need not parse them again while they are
    // unchanged on disk.
    struct KnownFile {
        std::filesystem::path path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        int32_t gamePoints = 0;
    };
    std::vector<KnownFile> knownFiles_;
    // Files whose last write failed and was reported: a full disk or a read-only directory fails
    // every save alike, so one line per file until a write of it succeeds again.
    std::vector<std::filesystem::path> failedWrites_;
};

}  // namespace Lexilink
