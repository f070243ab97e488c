/*
 * Creates text assets and reads the file-backed ones on first request. Inline text is marked as
 * read at once, whereas a file asset stores only its path, as its name, which text() later opens.
 */
#include "core/TextAsset.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace Lexilink {

TextAsset TextAsset::FromText(std::string text, std::string name) {
    TextAsset asset;
    asset.state_ = std::make_shared<State>();
    asset.state_->name = std::move(name);
    asset.state_->read = true;
    asset.state_->text = std::move(text);
    return asset;
}

TextAsset TextAsset::FromFile(const std::filesystem::path& path) {
    TextAsset asset;
    asset.state_ = std::make_shared<State>();
    asset.state_->name = path.string();
    return asset;
}

TextAsset TextAsset::FromFile(const std::string& directory, const std::string& relative) {
    TextAsset asset;
    asset.state_ = std::make_shared<State>();
    std::string& path = asset.state_->name;
    path.reserve(directory.size() + 1 + relative.size());
    path = directory;
    // "data" and "data/" both lead to "data/a.json"; an empty directory adds no slash, which would
    // turn a relative path into an absolute one.
    if (!path.empty() && path.back() != '/') path += '/';
    path += relative;
    return asset;
}

const std::string& TextAsset::name() const {
    static const std::string kNull = "(null)";
    return state_ ? state_->name : kNull;
}

const std::optional<std::string>& TextAsset::text() const {
    static const std::optional<std::string> kNone;
    if (!state_) return kNone;
    if (!state_->read) {
        // Set before the outcome is known, so a failed read counts too: later calls return the
        // empty optional without trying the disk again.
        state_->read = true;
        state_->text = engine::Files::ReadText(state_->name);
        if (!state_->text) engine::Log::Error("[TextAsset] Cannot read " + state_->name);
    }
    return state_->text;
}

}  // namespace Lexilink
