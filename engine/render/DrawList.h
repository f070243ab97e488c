// The frame's drawing as plain data: screen-space vertices with colours and texture
// coordinates, grouped into commands that share a picture and a clip rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

// Laid out like SDL_Vertex so a back-end can hand the array over as it is.
struct DrawVertex {
    float x = 0, y = 0;  // screen pixels, y down
    Rgba8 color;
    float u = 0, v = 0;  // 0..1 across the picture
};

// A clip rectangle in screen pixels.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const ClipRect&) const = default;
    ClipRect Intersect(const ClipRect& o) const;
    // Whether the rectangle from (x0, y0) to (x1, y1) lies wholly inside.
    bool Contains(float x0, float y0, float x1, float y1) const {
        return x0 >= x && y0 >= y && x1 <= x + width && y1 <= y + height;
    }
};

struct DrawCommand {
    std::shared_ptr<const Picture> picture;  // nullptr: untextured (vertex colours only)
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    bool clipped = false;
    ClipRect clip;
    // Set when the command is one axis-aligned textured rectangle (4 vertices, 2 triangles),
    // which back-ends may draw as a plain copy.
    bool axisAlignedQuad = false;
};

class DrawList {
public:
    void Clear();

    // For a back-end that rasterises: pictures added from now on start reading their pixels on
    // a worker (Picture::PrepareInBackground) while the rest of the list is built; with
    // `stocksTextureMemory`, for a back-end whose textures live in main memory, the workers also
    // stock the memory of those textures.
    // With `stretch`, for a back-end that resamples a picture drawn at another size every time it
    // draws it, a picture drawn whole on an axis-aligned quad is also stretched to the quad's size
    // on the worker (Picture::StretchedTo), the size rounded edge by edge as back-ends round it.
    void SetPreparesPictures(bool prepares, bool stocksTextureMemory = false, Picture::Stretch stretch = nullptr) {
        preparesPictures_ = prepares;
        stocksTextureMemory_ = stocksTextureMemory;
        stretch_ = stretch;
    }

    // Clipping for the commands added from now on.
    void PushClip(const ClipRect& clip);
    void PopClip();
    bool clipped() const { return !clips_.empty(); }
    const ClipRect& currentClip() const { return clips_.back(); }
    // True when the current clip leaves nothing visible (draws can be skipped).
    bool clippedAway() const { return !clips_.empty() && clips_.back().empty(); }

    // A textured quad given by four screen corners in order (top-left, top-right,
    // bottom-right, bottom-left) with their texture coordinates.
    void AddQuad(const std::shared_ptr<const Picture>& picture, const DrawVertex corners[4]);
    // Triangles over vertices added by this call; indices are relative to `vertices`.
    void AddTriangles(const std::shared_ptr<const Picture>& picture, const DrawVertex* vertices, size_t vertexCount,
                      const int* indices, size_t indexCount);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    DrawCommand& CommandFor(const std::shared_ptr<const Picture>& picture, bool axisAlignedQuad, int drawnWidth = 0,
                            int drawnHeight = 0);

    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<ClipRect> clips_;
    bool preparesPictures_ = false;
    bool stocksTextureMemory_ = false;
    Picture::Stretch stretch_ = nullptr;
};

// Converts a colour in 0..1 to bytes, multiplying alpha by `alpha`.
Rgba8 ToRgba8(Color c, float alpha = 1.0f);

}  // namespace engine
