#include "core/CatalogueManifest.h"

#include "engine/platform/Json.h"
#include "engine/core/Log.h"

namespace Lexilink {
namespace {

float Channel(const engine::JsonValue& value, float fallback) {
    return value.is_number() ? value.get<float>() : fallback;
}

engine::Color ReadColor(const engine::JsonValue& pack, const std::string& where) {
    auto it = pack.find("color");
    if (it == pack.end()) return engine::Color::White();
    if (!it->is_array() || it->size() < 3) {
        engine::Log::Warning("[CatalogueManifest] " + where + ": \"color\" is not [r,g,b,a]; white is used");
        return engine::Color::White();
    }
    const auto& c = *it;
    return {Channel(c[0], 1), Channel(c[1], 1), Channel(c[2], 1), c.size() > 3 ? Channel(c[3], 1) : 1.0f};
}

}  // namespace

std::optional<CatalogueManifest> CatalogueManifest::Load(const std::filesystem::path& path) {
    TextAsset file = TextAsset::FromFile(path);
    if (!file.text()) {
        engine::Log::Error("[CatalogueManifest] Cannot read catalogue " + path.string());
        return std::nullopt;
    }
    return Parse(*file.text(), path.parent_path(), path.string());
}

std::optional<CatalogueManifest> CatalogueManifest::Parse(const std::string& text,
                                                          const std::filesystem::path& baseDirectory,
                                                          const std::string& name) {
    auto root = engine::Json::Parse(text, name);
    if (!root) {
        engine::Log::Error("[CatalogueManifest] " + name + " cannot be parsed");
        return std::nullopt;
    }
    if (!root->is_object()) {
        engine::Log::Error("[CatalogueManifest] " + name + " is not a JSON object");
        return std::nullopt;
    }
    CatalogueManifest manifest;
    const std::string directory = baseDirectory.string();
    manifest.language = engine::Json::GetString(*root, "language");
    const std::string wordFile = engine::Json::GetString(*root, "wordFile");
    if (wordFile.empty()) engine::Log::Error("[CatalogueManifest] " + name + " names no \"wordFile\"");
    else manifest.wordFile = TextAsset::FromFile(baseDirectory / wordFile);

    for (const auto& pack : engine::Json::GetArray(*root, "packs")) {
        PackInfo& info = manifest.packInfos.emplace_back();
        info.packName = engine::Json::GetString(pack, "packName");
        const std::string where = name + ", pack \"" + info.packName + "\"";
        info.color = ReadColor(pack, where);
        for (const auto& category : engine::Json::GetArray(pack, "categories")) {
            CategoryInfo& cat = info.categoryInfos.emplace_back();
            cat.displayName = engine::Json::GetString(category, "displayName");
            cat.coinsAwarded = engine::Json::GetInt(category, "coinsAwarded");
            const auto& files = engine::Json::GetArray(category, "levelFiles");
            cat.levelFiles.reserve(files.size());
            for (const auto& file : files) {
                // A null or empty entry stays an empty slot, so later levels keep their numbers.
                if (file.is_string() && !file.get_ref<const std::string&>().empty())
                    cat.levelFiles.push_back(TextAsset::FromFile(directory, file.get_ref<const std::string&>()));
                else
                    cat.levelFiles.emplace_back();
            }
        }
    }
    return manifest;
}

}  // namespace Lexilink
