#include "engine/platform/Paths.h"

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#ifndef LEXILINK_DEFAULT_CONTENT_DIR
#define LEXILINK_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir(base);
        SDL_free(base);
        return dir;
    }
    return {};
}

}  // namespace

Paths::Paths(std::filesystem::path dataDirectory, std::filesystem::path contentDirectory)
    : dataDirectory_(std::move(dataDirectory)), contentDirectory_(std::move(contentDirectory)) {
    if (Files::EnsureDirectory(dataDirectory_)) Files::RemoveLeftoverTemporaries(dataDirectory_);
}

std::filesystem::path Paths::DefaultDataDirectory() {
    if (const char* dir = NonEmptyEnv("LEXILINK_DATA_DIR")) return dir;
    if (char* pref = SDL_GetPrefPath("Lexilink", "Lexilink")) {
        std::filesystem::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    Log::Warning(std::string("[Paths] No per-user data directory (") + SDL_GetError() +
                 "); using lexilink-data in the working directory");
    return std::filesystem::current_path() / "lexilink-data";
}

std::filesystem::path Paths::DefaultContentDirectory() {
    if (const char* dir = NonEmptyEnv("LEXILINK_CONTENT_DIR")) return dir;
    std::error_code ec;
    std::filesystem::path dir = ExecutableDirectory();
    for (int up = 0; up <= 2 && !dir.empty(); ++up, dir = dir.parent_path()) {
        const std::filesystem::path candidate = dir / "content";
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
        if (dir == dir.parent_path()) break;
    }
    return LEXILINK_DEFAULT_CONTENT_DIR;
}

}  // namespace engine
