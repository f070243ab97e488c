/*
 * Collects one frame's triangles into flat vertex and index arrays, cut into commands that each
 * cover a contiguous run of both. Adding a quad or triangles first asks CommandFor for a command,
 * then appends the vertices and indices and raises that command's counts. The innermost clip on
 * the stack is stamped on a command when it opens, so clips have to be pushed before the drawing
 * they limit and popped after it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rgba8 ToRgba8(Color c, float alpha) {
    // Clamping comes first so out-of-range colours cannot wrap around in a byte; adding 0.5 rounds
    // to nearest, so 0.5 gives 127.5 + 0.5 = 128.
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

ClipRect ClipRect::Intersect(const ClipRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not meet get a size of zero instead of a negative one, which empty()
    // reports. {0, 0, 100, 100} with {80, 50, 40, 20} gives {80, 50, 20, 20}.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
}

void DrawList::PushClip(const ClipRect& clip) {
    // Each entry is already cut to the ones beneath it, so the top alone is the effective clip and
    // popping restores the outer one.
    clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

DrawCommand& DrawList::CommandFor(const std::shared_ptr<const Picture>& picture, bool axisAlignedQuad, int drawnWidth,
                                  int drawnHeight) {
    const bool clip = !clips_.empty();
    // Consecutive triangles with the same picture and clip share one command; quads that
    // a back-end may copy directly keep a command each.
    if (!axisAlignedQuad && !commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (!last.axisAlignedQuad && last.picture == picture && last.clipped == clip &&
            (!clip || last.clip == clips_.back()))
            return last;
    }
    // Reached only when a command opens: triangles merged above use a picture already announced by
    // the command they join.
    if (preparesPictures_ && picture) picture->PrepareInBackground(stocksTextureMemory_, stretch_, drawnWidth, drawnHeight);
    DrawCommand& cmd = commands_.emplace_back();
    cmd.picture = picture;
    // Taken before the caller appends anything, so the command starts exactly where its own data
    // will.
    cmd.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    cmd.firstIndex = static_cast<std::uint32_t>(indices_.size());
    cmd.clipped = clip;
    if (clip) cmd.clip = clips_.back();
    cmd.axisAlignedQuad = axisAlignedQuad;
    return cmd;
}

void DrawList::AddQuad(const std::shared_ptr<const Picture>& picture, const DrawVertex corners[4]) {
    if (clippedAway()) return;
    // Aligned means upright, unmirrored on screen and of one colour, within a hundredth of a
    // pixel; anything else goes in as ordinary triangles.
    const bool aligned = std::fabs(corners[0].y - corners[1].y) < 0.01f && std::fabs(corners[1].x - corners[2].x) < 0.01f &&
                         std::fabs(corners[2].y - corners[3].y) < 0.01f && std::fabs(corners[3].x - corners[0].x) < 0.01f &&
                         corners[0].x < corners[1].x && corners[0].y < corners[3].y &&
                         corners[0].color == corners[1].color && corners[0].color == corners[2].color &&
                         corners[0].color == corners[3].color;
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    int drawnWidth = 0, drawnHeight = 0;
    const auto whole = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (aligned && stretch_ && whole(corners[0].u, 0) && whole(corners[0].v, 0) && whole(corners[2].u, 1) &&
        whole(corners[2].v, 1) && whole(corners[1].u, 1) && whole(corners[3].v, 1)) {
        // Rounding the edges, not the size, decides the width: 10.4 to 20.6 becomes 10 to 21, so
        // 11 pixels.
        const float x0 = std::round(corners[0].x), y0 = std::round(corners[0].y);
        const float x1 = std::round(corners[1].x), y1 = std::round(corners[3].y);
        // A copy the clip cuts is stretched by the back-end only where it shows.
        if (clips_.empty() || clips_.back().Contains(x0, y0, x1, y1)) {
            drawnWidth = static_cast<int>(x1 - x0);
            drawnHeight = static_cast<int>(y1 - y0);
        }
    }
    DrawCommand& cmd = CommandFor(picture, aligned, drawnWidth, drawnHeight);
    // Indices count from the command's first vertex, so this is 0 in a fresh command and 4 after
    // one merged quad.
    const int base = static_cast<int>(vertices_.size() - cmd.firstVertex);
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int i : kQuadIndices) indices_.push_back(base + i);
    cmd.vertexCount += 4;
    cmd.indexCount += 6;
}

void DrawList::AddTriangles(const std::shared_ptr<const Picture>& picture, const DrawVertex* vertices, size_t vertexCount,
                            const int* indices, size_t indexCount) {
    if (clippedAway() || vertexCount == 0 || indexCount < 3) return;
    DrawCommand& cmd = CommandFor(picture, false);
    const int base = static_cast<int>(vertices_.size() - cmd.firstVertex);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    const size_t whole = indexCount - indexCount % 3;
    for (size_t i = 0; i < whole; ++i) {
        const int index = indices[i];
        // An index outside the caller's vertices falls back to this call's first vertex, which
        // keeps reads in bounds and the indices in threes.
        indices_.push_back(index >= 0 && static_cast<size_t>(index) < vertexCount ? base + index : base);
    }
    cmd.vertexCount += static_cast<std::uint32_t>(vertexCount);
    cmd.indexCount += static_cast<std::uint32_t>(whole);
}

}  // namespace engine
