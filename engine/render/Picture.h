// A picture in memory: straight-alpha RGBA8 pixels, the 9-slice borders, and a unique id
// that renderers key their textures on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// Borders of a sliced picture in picture pixels; the corners keep their size when drawn.
struct PictureBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const PictureBorder&) const = default;
};

class Picture {
public:
    Picture(int width, int height, std::string name = {});
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    // The resource path or a description, for log lines.
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }

    PictureBorder border() const { return border_; }
    void SetBorder(PictureBorder border) { border_ = border; }

    // Row-major, top row first, 4 bytes per pixel.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);

private:
    int width_;
    int height_;
    std::string name_;
    std::uint64_t id_;
    PictureBorder border_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
