// A draw list turned into what a GPU back-end draws in few calls: one vertex array holding every
// command's triangles, with the copies and fills placed on whole pixels as SDL places them, 16-bit
// indices counted from the start of their segment (at most 65,536 vertices, so the indices fit
// every GLES2 device), and runs of consecutive triangles that share a picture, a scissor
// rectangle and a segment, each drawn by one call.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct DrawBatch {
    std::shared_ptr<const Picture> picture;  // nullptr: vertex colours only
    // The first vertex of the batch's segment: its indices count from there.
    std::uint32_t segmentStart = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    bool scissored = false;
    ClipRect scissor;  // screen pixels, y down, within the screen
};

class DrawBatches {
public:
    static constexpr std::uint32_t kSegmentVertices = 65536;

    // Rebuilds everything from `list` for a screen of that size; keeps the memory for the next frame.
    void Build(const DrawList& list, int screenWidth, int screenHeight);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

private:
    // The batch that takes `vertexCount` more vertices with this picture and scissor, opening a
    // new segment first when they would not fit in the current one.
    DrawBatch& BatchFor(const std::shared_ptr<const Picture>& picture, bool scissored, const ClipRect& scissor,
                        std::uint32_t vertexCount);
    void AddRectangle(const DrawCommand& cmd, bool scissored, const ClipRect& scissor, float x0, float y0, float x1,
                      float y1, float u0, float v0, float u1, float v1, Rgba8 color);
    void AddTriangles(const DrawCommand& cmd, bool scissored, const ClipRect& scissor, const DrawVertex* vertices,
                      const int* indices);

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<DrawBatch> batches_;
    std::uint32_t segmentStart_ = 0;
    // Where each vertex of an oversized command sits in the current segment (-1: not yet there).
    std::vector<std::int32_t> slots_;
};

}  // namespace engine
