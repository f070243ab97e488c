// The browser's directories, laid out by the page's file loader (web/files.js) before the game
// starts: the player's data in a folder the page keeps in the browser's storage (IndexedDB), the
// content as the tree served beside the page, each file fetched when first read.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

constexpr const char* kDataDirectory = "/data";
constexpr const char* kContentDirectory = "/content";

bool IsInDataDirectory(const std::filesystem::path& file) {
    const std::filesystem::path relative = file.lexically_normal().lexically_relative(kDataDirectory);
    return !relative.empty() && *relative.begin() != "..";
}

// Every completed write asks the page to copy the folder into the browser's storage; the page
// runs one copy at a time and one more after the last write, so a closed tab leaves either the
// file before or the file after.
void PersistAfterWrite(const std::filesystem::path& file) {
    if (!IsInDataDirectory(file)) return;
    const std::string path = file.lexically_normal().string();
    if (emscripten_is_main_browser_thread()) {
        EM_ASM({ if (Module.lexilinkFiles) Module.lexilinkFiles.persistData(UTF8ToString($0)); }, path.c_str());
        return;
    }
    // The page's storage lives on the browser's main thread; the path is copied there.
    MAIN_THREAD_EM_ASM({ if (Module.lexilinkFiles) Module.lexilinkFiles.persistData(UTF8ToString($0)); }, path.c_str());
}

}  // namespace

std::filesystem::path Paths::PlatformDataDirectory() {
    static std::once_flag once;
    std::call_once(once, [] {
        const bool kept = MAIN_THREAD_EM_ASM_INT({ return Module.lexilinkFiles && Module.lexilinkFiles.dataKept ? 1 : 0; });
        if (!kept)
            Log::Warning(std::string("[Paths] The browser keeps no storage for this page: ") +
                         "progress lasts until the tab is closed");
        Files::SetAtomicWriteObserver(&PersistAfterWrite);
    });
    return kDataDirectory;
}

std::filesystem::path Paths::PlatformContentDirectory() { return kContentDirectory; }

}  // namespace engine
