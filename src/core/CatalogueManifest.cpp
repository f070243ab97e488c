#include "core/CatalogueManifest.h"

#include "engine/platform/Json.h"
#include "engine/core/Log.h"

namespace Lexilink {
namespace {

// Reads the catalogue as the parser meets it, keeping only what a manifest holds: a catalogue names
// thousands of level files, and building the whole tree first cost the start-up more than the
// reading itself. Members may come in any order; a repeated member counts as its last value;
// a member of an unexpected kind reads as its default, as the tree readers' do.
class ManifestReader {
public:
    using number_integer_t = engine::JsonValue::number_integer_t;
    using number_unsigned_t = engine::JsonValue::number_unsigned_t;
    using number_float_t = engine::JsonValue::number_float_t;
    using string_t = engine::JsonValue::string_t;

    ManifestReader(CatalogueManifest& manifest, std::string directory)
        : manifest_(manifest), directory_(std::move(directory)) {}

    // False too for a document that is a single scalar.
    bool rootIsObject() const { return rootIsObject_; }
    const std::string& wordFile() const { return wordFile_; }
    // Warnings about bad colours, "<pack name>: …", in pack order.
    const std::vector<std::string>& colourWarnings() const { return colourWarnings_; }

    bool null() { return Value(engine::JsonValue()); }
    bool boolean(bool v) { return Value(engine::JsonValue(v)); }
    bool number_integer(number_integer_t v) { return Value(engine::JsonValue(v)); }
    bool number_unsigned(number_unsigned_t v) { return Value(engine::JsonValue(v)); }
    bool number_float(number_float_t v, const string_t&) { return Value(engine::JsonValue(v)); }
    bool string(string_t& v) {
        if (skipDepth_ == 0 && At(Place::LevelFiles)) {
            if (v.empty()) Category().levelFiles.emplace_back();
            else Category().levelFiles.push_back(TextAsset::FromFile(directory_, v));
            return true;
        }
        return Value(engine::JsonValue(std::move(v)));
    }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        if (skipDepth_ == 0) key_ = std::move(k);
        return true;
    }

private:
    // Where the parser is: the containers that matter, innermost last.
    enum class Place { Root, Packs, Pack, Colour, Categories, Category, LevelFiles };
    struct Colour {
        bool present = false;
        bool array = false;
        std::vector<float> channels;  // 1 (the fallback) for an entry that is not a number
    };

    bool At(Place place) const { return !places_.empty() && places_.back() == place; }
    PackInfo& Pack() { return manifest_.packInfos.back(); }
    CategoryInfo& Category() { return Pack().categoryInfos.back(); }

    // A scalar: a member value of the root, a pack or a category, or an entry of a list.
    bool Value(const engine::JsonValue& value) {
        if (skipDepth_ > 0) return true;
        if (places_.empty()) return true;  // the whole document is a scalar
        switch (places_.back()) {
            case Place::Root:
                if (key_ == "language") manifest_.language = engine::Json::AsString(value);
                else if (key_ == "wordFile") wordFile_ = engine::Json::AsString(value);
                else if (key_ == "packs") manifest_.packInfos.clear();
                break;
            case Place::Packs: manifest_.packInfos.emplace_back(); break;  // not an object: an empty pack
            case Place::Pack:
                if (key_ == "packName") Pack().packName = engine::Json::AsString(value);
                else if (key_ == "color") colour_ = {true, false, {}};
                else if (key_ == "categories") Pack().categoryInfos.clear();
                break;
            case Place::Colour: colour_.channels.push_back(value.is_number() ? value.get<float>() : 1.0f); break;
            case Place::Categories: Pack().categoryInfos.emplace_back(); break;
            case Place::Category:
                if (key_ == "displayName") Category().displayName = engine::Json::AsString(value);
                else if (key_ == "coinsAwarded") Category().coinsAwarded = engine::Json::AsInt(value);
                else if (key_ == "levelFiles") Category().levelFiles.clear();
                break;
            case Place::LevelFiles: Category().levelFiles.emplace_back(); break;  // a null or other entry: an empty slot
        }
        return true;
    }

    bool Open(bool object) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        if (places_.empty()) {
            rootIsObject_ = object;
            // Anything else is refused as a whole, once the parser has said whether it is JSON.
            if (object) places_.push_back(Place::Root);
            else skipDepth_ = 1;
            return true;
        }
        std::optional<Place> next;
        switch (places_.back()) {
            case Place::Root:
                if (key_ == "packs") {
                    manifest_.packInfos.clear();
                    if (!object) next = Place::Packs;
                } else if (key_ == "language" || key_ == "wordFile") {
                    (key_ == "language" ? manifest_.language : wordFile_).clear();
                }
                break;
            case Place::Packs:
                manifest_.packInfos.emplace_back();
                if (object) {
                    next = Place::Pack;
                    colour_ = {};
                }
                break;
            case Place::Pack:
                if (key_ == "packName") {
                    Pack().packName.clear();
                } else if (key_ == "color") {
                    colour_ = {true, !object, {}};
                    if (!object) next = Place::Colour;
                } else if (key_ == "categories") {
                    Pack().categoryInfos.clear();
                    if (!object) next = Place::Categories;
                }
                break;
            case Place::Colour: colour_.channels.push_back(1.0f); break;
            case Place::Categories:
                Pack().categoryInfos.emplace_back();
                if (object) next = Place::Category;
                break;
            case Place::Category:
                if (key_ == "displayName") {
                    Category().displayName.clear();
                } else if (key_ == "coinsAwarded") {
                    Category().coinsAwarded = 0;
                } else if (key_ == "levelFiles") {
                    Category().levelFiles.clear();
                    if (!object) next = Place::LevelFiles;
                }
                break;
            case Place::LevelFiles: Category().levelFiles.emplace_back(); break;
        }
        if (next) places_.push_back(*next);
        else skipDepth_ = 1;
        return true;
    }

    bool Close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        if (At(Place::Pack)) FinishPack();
        if (!places_.empty()) places_.pop_back();
        return true;
    }

    void FinishPack() {
        PackInfo& pack = Pack();
        if (!colour_.present) return;
        const std::vector<float>& c = colour_.channels;
        if (!colour_.array || c.size() < 3) {
            colourWarnings_.push_back("pack \"" + pack.packName + "\": \"color\" is not [r,g,b,a]; white is used");
            pack.color = engine::Color::White();
            return;
        }
        pack.color = {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f};
    }

    CatalogueManifest& manifest_;
    const std::string directory_;
    std::vector<Place> places_;
    int skipDepth_ = 0;  // depth inside a value nothing is read from
    std::string key_;
    Colour colour_;
    bool rootIsObject_ = false;
    std::string wordFile_;
    std::vector<std::string> colourWarnings_;
};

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
    CatalogueManifest manifest;
    ManifestReader reader(manifest, baseDirectory.string());
    if (!engine::Json::ParseEvents(text, reader, name)) {
        engine::Log::Error("[CatalogueManifest] " + name + " cannot be parsed");
        return std::nullopt;
    }
    if (!reader.rootIsObject()) {
        engine::Log::Error("[CatalogueManifest] " + name + " is not a JSON object");
        return std::nullopt;
    }
    if (reader.wordFile().empty()) engine::Log::Error("[CatalogueManifest] " + name + " names no \"wordFile\"");
    else manifest.wordFile = TextAsset::FromFile(baseDirectory / reader.wordFile());
    for (const std::string& warning : reader.colourWarnings())
        engine::Log::Warning("[CatalogueManifest] " + name + ", " + warning);
    return manifest;
}

}  // namespace Lexilink
