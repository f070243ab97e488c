// Where the game keeps the player's files and where it finds the content it ships with.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class Paths {
public:
    // Uses the given directories; the data directory is created if missing.
    Paths(std::filesystem::path dataDirectory, std::filesystem::path contentDirectory);

    // LEXILINK_DATA_DIR, else the per-user data directory of the platform (the desktop's
    // preference path; in a browser the folder the page keeps in its own storage).
    static std::filesystem::path DefaultDataDirectory();
    // LEXILINK_CONTENT_DIR, else the platform's content: on the desktop ContentDirectoryFor the
    // running executable's directory, in a browser the content tree served beside the page.
    static std::filesystem::path DefaultContentDirectory();
    // The content of an install laid out as the build configured it (share/games/lexilink
    // beside games/ or bin/ under the same prefix; the build tree mirrors that with a link to
    // the source content), found from the executable's directory so that a moved or unpacked
    // folder still finds its own; else the content of an install into the configured prefix.
    static std::filesystem::path ContentDirectoryFor(const std::filesystem::path& executableDirectory);
    // Where an install into the prefix the build was configured with puts the content.
    static std::filesystem::path InstalledContentDirectory();

    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    const std::filesystem::path& contentDirectory() const { return contentDirectory_; }
    std::filesystem::path DataFile(std::string_view name) const { return dataDirectory_ / name; }
    std::filesystem::path ContentFile(std::string_view relative) const { return contentDirectory_ / relative; }

private:
    // The platform's answers when the environment names no directory.
    static std::filesystem::path PlatformDataDirectory();
    static std::filesystem::path PlatformContentDirectory();

    std::filesystem::path dataDirectory_;
    std::filesystem::path contentDirectory_;
};

}  // namespace engine
