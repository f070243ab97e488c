/*
 * Resolves resource paths to pictures and remembers the outcome. Load asks the strong cache, then
 * the weak table of large pictures, then the known failures, and only then runs a generator or
 * looks for a file. Registering something under a path therefore has to clear the tables that
 * would answer before it. Large files are held weakly, with a short queue of strong references
 * keeping the latest one alive.
 */
#include "engine/render/PictureLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/PictureFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string DefaultContentDirectory() {
    if (Platform* platform = Platform::Current()) return platform->paths().contentDirectory().string();
    return Paths::DefaultContentDirectory().string();
}

// Resource paths name something inside the content directory; anything that could climb out of
// it (an absolute path, a ".." segment) is refused rather than opened.
bool IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

}  // namespace

PictureLibrary& PictureLibrary::Shared() {
    static PictureLibrary library;
    return library;
}

void PictureLibrary::SetContentDirectory(std::string directory) {
    if (directory == contentDirectory_) return;
    contentDirectory_ = std::move(directory);
    // Cached results belong to the old directory, and a path missing there may exist in the new
    // one. Pictures put in by Register go as well; generators and borders stay.
    cache_.clear();
    large_.clear();
    recentLarge_.clear();
    missing_.clear();
}

std::string PictureLibrary::FindFile(const std::string& resourcePath) const {
    const std::string dir = contentDirectory_.empty() ? DefaultContentDirectory() : contentDirectory_;
    const fs::path base = fs::path(dir) / resourcePath;
    std::error_code ec;
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        fs::path candidate = base;
        // Appends instead of replacing an extension, so "icon.v2" is looked up as "icon.v2.png".
        // With several matches .png wins over .jpg, and .jpg over .jpeg.
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    if (base.has_extension() && fs::is_regular_file(base, ec)) return base.string();
    return {};
}

void PictureLibrary::SetSliceBorder(const std::string& resourcePath, PictureBorder border) {
    // Remembered for later loads from a file, since Load applies borders_ only to those and not to
    // a generator's picture.
    borders_[resourcePath] = border;
    if (auto it = cache_.find(resourcePath); it != cache_.end()) it->second->SetBorder(border);
    if (auto it = large_.find(resourcePath); it != large_.end())
        if (std::shared_ptr<Picture> picture = it->second.lock()) picture->SetBorder(border);
}

std::shared_ptr<const Picture> PictureLibrary::Load(const std::string& resourcePath) {
    if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
    if (auto it = large_.find(resourcePath); it != large_.end()) {
        if (std::shared_ptr<Picture> picture = it->second.lock()) return picture;
        // The last user has let go of the picture, so the dead entry is dropped and the path
        // loaded afresh.
        large_.erase(it);
    }
    if (missing_.count(resourcePath)) return nullptr;

    if (auto gen = generators_.find(resourcePath); gen != generators_.end()) {
        auto picture = gen->second();
        // A generator that returns null is not recorded as a failure; the look-up goes on to the
        // files.
        if (picture) {
            cache_[resourcePath] = picture;
            return picture;
        }
    }
    if (!IsSafeResourcePath(resourcePath)) {
        Log::Warning("[PictureLibrary] Refusing picture path outside the content directory: \"" + resourcePath + "\"");
        missing_.insert(resourcePath);
        return nullptr;
    }
    const std::string file = FindFile(resourcePath);
    if (file.empty()) {
        Log::Warning("[PictureLibrary] Picture not found: \"" + resourcePath + "\"");
        missing_.insert(resourcePath);
        return nullptr;
    }
    std::string error;
    auto picture = OpenPictureFile(file, &error);
    if (!picture) {
        Log::Warning("[PictureLibrary] Cannot read picture \"" + resourcePath + "\" (" + file + "): " + error);
        missing_.insert(resourcePath);
        return nullptr;
    }
    if (auto border = borders_.find(resourcePath); border != borders_.end()) picture->SetBorder(border->second);
    // 256 × 256 pixels take 262144 bytes, exactly the limit, and count as large; 255 × 256 stays
    // in cache_ for good.
    if (picture->pixelBytes() >= kLargePictureBytes) {
        // Clears out entries whose pictures are gone, so the table does not grow with each large
        // path ever loaded.
        std::erase_if(large_, [](const auto& entry) { return entry.second.expired(); });
        large_[resourcePath] = picture;
        recentLarge_.push_front(picture);
        // The dropped picture lives on only while someone else holds it; after that its weak entry
        // expires.
        if (recentLarge_.size() > kRecentLargePictures) recentLarge_.pop_back();
    } else {
        cache_[resourcePath] = picture;
    }
    return picture;
}

bool PictureLibrary::Exists(const std::string& resourcePath) {
    // A registered generator counts without being run, even if it would later return null.
    if (cache_.count(resourcePath) || generators_.count(resourcePath)) return true;
    if (auto it = large_.find(resourcePath); it != large_.end() && !it->second.expired()) return true;
    return IsSafeResourcePath(resourcePath) && !FindFile(resourcePath).empty();
}

void PictureLibrary::Register(const std::string& resourcePath, std::shared_ptr<Picture> picture) {
    // Without this, a path that failed earlier would go back to being refused once the cache is
    // cleared.
    missing_.erase(resourcePath);
    large_.erase(resourcePath);
    cache_[resourcePath] = std::move(picture);
}

void PictureLibrary::RegisterGenerator(const std::string& resourcePath, Generator generator) {
    // Load consults these three tables before the generators, so an entry left in one of them
    // would hide the new generator.
    missing_.erase(resourcePath);
    cache_.erase(resourcePath);
    large_.erase(resourcePath);
    generators_[resourcePath] = std::move(generator);
}

void PictureLibrary::Clear() {
    cache_.clear();
    large_.clear();
    recentLarge_.clear();
    missing_.clear();
}

}  // namespace engine
