#include "engine/render/DrawBatches.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The picture pixels a copy's texture coordinates cover, rounded as SDL rounds them.
ClipRect AskedSource(const DrawVertex* v, int width, int height) {
    const float pw = static_cast<float>(width), ph = static_cast<float>(height);
    return {static_cast<int>(std::lround(v[0].u * pw)), static_cast<int>(std::lround(v[0].v * ph)),
            static_cast<int>(std::lround((v[1].u - v[0].u) * pw)), static_cast<int>(std::lround((v[3].v - v[0].v) * ph))};
}

}  // namespace

void DrawBatches::Build(const DrawList& list, int screenWidth, int screenHeight) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    segmentStart_ = 0;
    const ClipRect screen{0, 0, screenWidth, screenHeight};
    const std::vector<DrawVertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    for (const DrawCommand& cmd : list.commands()) {
        ClipRect scissor;
        if (cmd.clipped) {
            if (cmd.clip.empty()) continue;
            scissor = cmd.clip.Intersect(screen);
            if (scissor.empty()) continue;
        }
        // A picture with no pixels has no texture either: SDL draws nothing of it.
        if (cmd.picture && (cmd.picture->width() == 0 || cmd.picture->height() == 0)) continue;
        const DrawVertex* v = vertices.data() + cmd.firstVertex;
        if (cmd.axisAlignedQuad) {
            // Edges rounded one by one, so neighbouring slices of a panel meet without seams or
            // overlaps, and a right edge at the screen's edge reaches it.
            const float x0 = std::round(v[0].x), y0 = std::round(v[0].y);
            const float x1 = std::round(v[1].x), y1 = std::round(v[3].y);
            if (x1 <= x0 || y1 <= y0) continue;
            if (!cmd.picture) {
                AddRectangle(cmd, cmd.clipped, scissor, x0, y0, x1, y1, 0, 0, 0, 0, v[0].color);
                continue;
            }
            const int pw = cmd.picture->width(), ph = cmd.picture->height();
            const ClipRect asked = AskedSource(v, pw, ph);
            if (v[1].u > v[0].u && v[3].v > v[0].v && !asked.empty()) {
                // SDL cuts the source rectangle to the picture and keeps the destination's size.
                const ClipRect src = asked.Intersect({0, 0, pw, ph});
                if (src.empty()) continue;
                const float fw = static_cast<float>(pw), fh = static_cast<float>(ph);
                AddRectangle(cmd, cmd.clipped, scissor, x0, y0, x1, y1, static_cast<float>(src.x) / fw,
                             static_cast<float>(src.y) / fh, static_cast<float>(src.x + src.width) / fw,
                             static_cast<float>(src.y + src.height) / fh, v[0].color);
                continue;
            }
            // Mirrored, or less than a picture pixel across: SDL draws the triangles as they are.
        }
        AddTriangles(cmd, cmd.clipped, scissor, v, indices.data() + cmd.firstIndex);
    }
}

DrawBatch& DrawBatches::BatchFor(const std::shared_ptr<const Picture>& picture, bool scissored, const ClipRect& scissor,
                                 std::uint32_t vertexCount) {
    const std::uint32_t used = static_cast<std::uint32_t>(vertices_.size()) - segmentStart_;
    if (used + vertexCount > kSegmentVertices) segmentStart_ = static_cast<std::uint32_t>(vertices_.size());
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        if (last.picture == picture && last.scissored == scissored && (!scissored || last.scissor == scissor) &&
            last.segmentStart == segmentStart_)
            return last;
    }
    DrawBatch& batch = batches_.emplace_back();
    batch.picture = picture;
    batch.segmentStart = segmentStart_;
    batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
    batch.scissored = scissored;
    if (scissored) batch.scissor = scissor;
    return batch;
}

void DrawBatches::AddRectangle(const DrawCommand& cmd, bool scissored, const ClipRect& scissor, float x0, float y0,
                               float x1, float y1, float u0, float v0, float u1, float v1, Rgba8 color) {
    DrawBatch& batch = BatchFor(cmd.picture, scissored, scissor, 4);
    const auto base = static_cast<std::uint16_t>(vertices_.size() - batch.segmentStart);
    vertices_.push_back({x0, y0, color, u0, v0});
    vertices_.push_back({x1, y0, color, u1, v0});
    vertices_.push_back({x1, y1, color, u1, v1});
    vertices_.push_back({x0, y1, color, u0, v1});
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<std::uint16_t>(base + i));
    batch.indexCount += 6;
}

void DrawBatches::AddTriangles(const DrawCommand& cmd, bool scissored, const ClipRect& scissor, const DrawVertex* vertices,
                               const int* indices) {
    if (cmd.vertexCount <= kSegmentVertices) {
        DrawBatch& batch = BatchFor(cmd.picture, scissored, scissor, cmd.vertexCount);
        const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size()) - batch.segmentStart;
        vertices_.insert(vertices_.end(), vertices, vertices + cmd.vertexCount);
        for (std::uint32_t i = 0; i < cmd.indexCount; ++i) indices_.push_back(static_cast<std::uint16_t>(base + indices[i]));
        batch.indexCount += cmd.indexCount;
        return;
    }
    // More vertices than one segment holds (a long run of turned quads of one picture): the
    // triangles are taken in order, each vertex copied into the segment on its first use there,
    // and a triangle whose new vertices would not fit opens the next segment.
    std::vector<std::int32_t>& slot = slots_;
    slot.assign(cmd.vertexCount, -1);
    std::uint32_t segment = segmentStart_;
    for (std::uint32_t i = 0; i + 3 <= cmd.indexCount; i += 3) {
        const int* triangle = indices + i;
        std::uint32_t fresh = 0;
        for (int k = 0; k < 3; ++k) fresh += slot[triangle[k]] < 0 ? 1 : 0;
        DrawBatch& batch = BatchFor(cmd.picture, scissored, scissor, fresh);
        if (batch.segmentStart != segment) {
            segment = batch.segmentStart;
            std::fill(slot.begin(), slot.end(), -1);
        }
        for (int k = 0; k < 3; ++k) {
            std::int32_t& at = slot[triangle[k]];
            if (at < 0) {
                at = static_cast<std::int32_t>(vertices_.size() - segment);
                vertices_.push_back(vertices[triangle[k]]);
            }
            indices_.push_back(static_cast<std::uint16_t>(at));
        }
        batch.indexCount += 3;
    }
}

}  // namespace engine
