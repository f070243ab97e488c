#include "core/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace Lexilink {

TextAsset TextAsset::FromText(std::string text, std::string name) {
    TextAsset asset;
    asset.state_ = std::make_shared<State>();
    asset.state_->name = std::move(name);
    asset.state_->read = true;
    asset.state_->text = std::move(text);
    return asset;
}

TextAsset TextAsset::FromFile(std::filesystem::path path) {
    TextAsset asset;
    asset.state_ = std::make_shared<State>();
    asset.state_->name = path.string();
    asset.state_->path = std::move(path);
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
        state_->read = true;
        std::ifstream in(state_->path, std::ios::binary);
        if (in) {
            std::ostringstream buffer;
            buffer << in.rdbuf();
            state_->text = std::move(buffer).str();
        } else {
            engine::Log::Error("[TextAsset] Cannot read " + state_->name);
        }
    }
    return state_->text;
}

}  // namespace Lexilink
