#include "engine/platform/Paths.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

// Both are set by the build from the install layout: where the content sits relative to the
// installed executable, and where an install into the configured prefix puts it.
#ifndef LEXILINK_CONTENT_FROM_EXECUTABLE
#define LEXILINK_CONTENT_FROM_EXECUTABLE "../share/games/lexilink"
#endif
#ifndef LEXILINK_INSTALLED_CONTENT_DIR
#define LEXILINK_INSTALLED_CONTENT_DIR "/usr/local/share/games/lexilink"
#endif

namespace engine {
namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

Paths::Paths(std::filesystem::path dataDirectory, std::filesystem::path contentDirectory)
    : dataDirectory_(std::move(dataDirectory)), contentDirectory_(std::move(contentDirectory)) {
    if (Files::EnsureDirectory(dataDirectory_)) Files::RemoveLeftoverTemporaries(dataDirectory_);
}

std::filesystem::path Paths::DefaultDataDirectory() {
    if (const char* dir = NonEmptyEnv("LEXILINK_DATA_DIR")) return dir;
    return PlatformDataDirectory();
}

std::filesystem::path Paths::DefaultContentDirectory() {
    if (const char* dir = NonEmptyEnv("LEXILINK_CONTENT_DIR")) return dir;
    return PlatformContentDirectory();
}

std::filesystem::path Paths::ContentDirectoryFor(const std::filesystem::path& executableDirectory) {
    std::error_code ec;
    std::filesystem::path besideExecutable;
    if (!executableDirectory.empty()) {
        besideExecutable = (executableDirectory / LEXILINK_CONTENT_FROM_EXECUTABLE).lexically_normal();
        if (std::filesystem::is_directory(besideExecutable, ec)) return besideExecutable;
    }
    const std::filesystem::path installed = InstalledContentDirectory();
    if (std::filesystem::is_directory(installed, ec)) return installed;
    // Asked for by every font and picture lookup: one line per place is enough to say why they
    // all fail.
    static std::mutex reportedMutex;
    static std::set<std::filesystem::path> reported;
    bool first;
    {
        std::lock_guard lock(reportedMutex);
        first = reported.insert(besideExecutable).second;
    }
    if (first)
        Log::Error("[Paths] No content found at " + besideExecutable.string() + " (beside the executable) nor at " +
                   installed.string() + "; set LEXILINK_CONTENT_DIR to the game's content folder");
    return besideExecutable.empty() ? installed : besideExecutable;
}

std::filesystem::path Paths::InstalledContentDirectory() { return LEXILINK_INSTALLED_CONTENT_DIR; }

}  // namespace engine
