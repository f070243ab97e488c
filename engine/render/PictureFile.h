// Reading picture files (PNG through our own decoder, JPEG and the rest through SDL2_image) and
// writing PNG files.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Picture.h"

namespace engine {

// The picture in the file, decoded, or nullptr (with the reason in `error`) when it cannot be read.
std::shared_ptr<Picture> LoadPictureFile(const std::string& file, std::string* error = nullptr);
// The same for a file that stays where it is (the content): a PNG or JPEG is sized from its header
// and decoded when its pixels are first read; a body that turns out unreadable then leaves the
// picture transparent with a warning.
std::shared_ptr<Picture> OpenPictureFile(const std::string& file, std::string* error = nullptr);
// Writes the picture as a PNG; false (and a logged error) when the file cannot be written.
bool SavePicturePng(const Picture& picture, const std::string& file);

}  // namespace engine
