/*
 * Resolves the store address anew on each call, from the environment first and then from the
 * settings file, giving an empty string when a step finds nothing.
 */
#include "services/StorePage.h"

#include <cstdlib>

#include "engine/backend/BackendSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

std::string StorePageUrl() {
    // A variable that is present but empty still wins: the result is empty and the file isn't
    // read.
    if (const char* url = std::getenv(kStorePageVariable)) return url;
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return {};
    const auto file = platform->paths().ContentFile(engine::BackendSettings::kFileName);
    if (!engine::Files::Exists(file)) return {};
    const auto text = engine::Files::ReadText(file);
    const auto json = text ? engine::Json::Parse(*text, engine::BackendSettings::kFileName) : std::nullopt;
    return json ? engine::Json::GetString(*json, "storePageUrl") : std::string();
}

}  // namespace Lexilink
