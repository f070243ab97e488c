// Pictures by resource path ("Backgrounds/2.Gokyuzu/Gokyuzu4" → <content>/Backgrounds/2.Gokyuzu/Gokyuzu4.png),
// loaded once and cached; pictures made in code can be registered under a path too. Large picture
// files (backgrounds of a few megabytes each, one per category; ribbons and category pictures of a
// quarter of one) stay cached only while something shows them, plus the last one used, so memory
// does not grow with every category a player visits. A picture file is sized from its header when
// loaded and decoded when something first reads its pixels (a renderer drawing it), so the pictures
// of screens not shown yet cost no decoding.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Picture.h"

namespace engine {

class PictureLibrary {
public:
    using Generator = std::function<std::shared_ptr<Picture>()>;

    // The library the drawn components use. Tests may Clear() it or point it elsewhere.
    static PictureLibrary& Shared();

    // Directory that resource paths are relative to. Empty (the default): the current
    // Platform's content directory, else Paths::DefaultContentDirectory().
    const std::string& contentDirectory() const { return contentDirectory_; }
    void SetContentDirectory(std::string directory);

    // The picture for a resource path, or nullptr. A path that cannot be found or read logs one
    // warning naming it (once per path, not once per frame).
    std::shared_ptr<const Picture> Load(const std::string& resourcePath);
    bool Exists(const std::string& resourcePath);

    // Pictures made in code: an existing picture, or a generator run on first use.
    void Register(const std::string& resourcePath, std::shared_ptr<Picture> picture);
    void RegisterGenerator(const std::string& resourcePath, Generator generator);

    // The 9-slice borders a picture file is given when it is loaded (a file carries none), so an
    // image drawn sliced keeps its corners at every size. Applied at once to a picture loaded before.
    void SetSliceBorder(const std::string& resourcePath, PictureBorder border);

    // Forgets every cached picture and failed look-up (registered generators and borders stay).
    void Clear();

    // A picture file of at least this many pixel bytes counts as large: the backgrounds, and the
    // praise ribbons and category pictures, of which a player sees a new one every few levels.
    static constexpr size_t kLargePictureBytes = 256u << 10;
    // The large picture kept after nothing shows it any more: the last one loaded, for a player who goes straight back.
    static constexpr size_t kRecentLargePictures = 1;
    // Pictures the library itself keeps alive (tests and memory figures).
    size_t cachedPictureCount() const { return cache_.size() + recentLarge_.size(); }

private:
    std::string FindFile(const std::string& resourcePath) const;

    std::string contentDirectory_;
    std::unordered_map<std::string, std::shared_ptr<Picture>> cache_;
    std::unordered_map<std::string, std::weak_ptr<Picture>> large_;
    std::deque<std::shared_ptr<Picture>> recentLarge_;
    std::unordered_map<std::string, Generator> generators_;
    std::unordered_map<std::string, PictureBorder> borders_;
    std::unordered_set<std::string> missing_;
};

}  // namespace engine
