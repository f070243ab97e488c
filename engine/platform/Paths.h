// Where the game keeps the player's files and where it finds the content it ships with.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class Paths {
public:
    // Uses the given directories; the data directory is created if missing.
    Paths(std::filesystem::path dataDirectory, std::filesystem::path contentDirectory);

    // LEXILINK_DATA_DIR, else the per-user preference path of the platform.
    static std::filesystem::path DefaultDataDirectory();
    // LEXILINK_CONTENT_DIR, else "content" next to the executable or one or two folders up
    // from it, else the content folder of the source tree the build was made from.
    static std::filesystem::path DefaultContentDirectory();

    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    const std::filesystem::path& contentDirectory() const { return contentDirectory_; }
    std::filesystem::path DataFile(std::string_view name) const { return dataDirectory_ / name; }
    std::filesystem::path ContentFile(std::string_view relative) const { return contentDirectory_ / relative; }

private:
    std::filesystem::path dataDirectory_;
    std::filesystem::path contentDirectory_;
};

}  // namespace engine
