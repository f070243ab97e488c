// The desktop's directories: SDL's per-user preference path and the content of the install the
// executable belongs to.
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    // The kernel's link names the running executable whatever the working directory is. If it
    // cannot be read, SDL's base path is used, and if that fails too the result is empty, which
    // makes ContentDirectoryFor go straight to the installed directory.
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

std::filesystem::path Paths::PlatformDataDirectory() {
    if (char* pref = SDL_GetPrefPath("Lexilink", "Lexilink")) {
        std::filesystem::path dir(pref);
        // SDL leaves the string to the caller, so it is freed once the path has copied it.
        SDL_free(pref);
        return dir;
    }
    Log::Warning(std::string("[Paths] No per-user data directory (") + SDL_GetError() +
                 "); using lexilink-data in the working directory");
    return std::filesystem::current_path() / "lexilink-data";
}

std::filesystem::path Paths::PlatformContentDirectory() { return ContentDirectoryFor(ExecutableDirectory()); }

}  // namespace engine
