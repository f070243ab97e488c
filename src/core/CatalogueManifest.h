// Reads a language's catalogue manifest (content/languages/<locale>/catalogue.json and its daily
// twin) into the pack tree and word file a game scene sets. Level files are referenced, not read:
// each is read and parsed when its level is first used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/PackInfo.h"
#include "core/TextAsset.h"

namespace Lexilink {

struct CatalogueManifest {
    std::string language;
    TextAsset wordFile;
    std::vector<PackInfo> packInfos;

    // The manifest at path; none (with an error in the log) when it cannot be read or is not a
    // JSON object. Bad entries inside are logged and skipped or kept as empty level slots.
    static std::optional<CatalogueManifest> Load(const std::filesystem::path& path);
    // The same from text, with paths relative to baseDirectory.
    static std::optional<CatalogueManifest> Parse(const std::string& text, const std::filesystem::path& baseDirectory,
                                                  const std::string& name);
};

}  // namespace Lexilink
