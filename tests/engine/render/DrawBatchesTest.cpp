// What a GPU back-end draws of a draw list: copies and fills on SDL's whole pixels, pictures cut
// as SDL cuts them, few draw calls, and indices that stay inside their 16-bit segment.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/DrawBatches.h"

namespace engine {
namespace {

// Each test fills a DrawList by hand, has DrawBatches::Build turn it into vertices, indices and
// batches for a target of 200 by 100 pixels, and reads those arrays back without drawing. An index
// counts from its batch's segmentStart, so a corner is vertices()[segmentStart + indices()[i]];
// RectangleOf and DrawnCorners both follow that path. The tests go from single copies and fills,
// through quads that leave no triangles or keep their own vertices, to the merging of draws, and
// end with more vertices than a 16-bit index can reach.
constexpr int kWidth = 200, kHeight = 100;
const Rgba8 kWhite{255, 255, 255, 255};

// The corners run around the rectangle from (x0, y0), so corner 2 lies diagonally across from
// corner 0; the tests read opposite edges from these two. A null picture makes a plain fill, and
// u0 greater than u1 mirrors the picture.
void Quad(DrawList& list, const std::shared_ptr<const Picture>& picture, float x0, float y0, float x1, float y1,
          Rgba8 color = kWhite, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    const DrawVertex corners[4] = {{x0, y0, color, u0, v0}, {x1, y0, color, u1, v0}, {x1, y1, color, u1, v1}, {x0, y1, color, u0, v1}};
    list.AddQuad(picture, corners);
}

// The corners a batch's first rectangle is drawn at, read through its indices.
std::vector<DrawVertex> RectangleOf(const DrawBatches& batches, size_t batch, size_t rectangle = 0) {
    const DrawBatch& b = batches.batches()[batch];
    std::vector<DrawVertex> corners;
    // A quad is two triangles, corners 0 1 2 and 0 2 3. Positions 0, 1 and 2 give the first three
    // corners and position 5 the last one; positions 3 and 4 repeat corners 0 and 2.
    for (size_t k : {0, 1, 2, 5}) {
        // Rectangles take six indices each, so rectangle 2 starts 12 past firstIndex. This holds
        // as long as the batch has nothing but quads before it.
        const std::uint16_t index = batches.indices()[b.firstIndex + rectangle * 6 + k];
        corners.push_back(batches.vertices()[b.segmentStart + index]);
    }
    return corners;
}

TEST(DrawBatches, CopiesAndFillsLandOnWholePixelsWithTheirPictureRectangleRounded) {
    auto picture = std::make_shared<Picture>(10, 20, "slices");
    DrawList list;
    // 0.26 of 10 pixels rounds to 3; a width of 0.49 to 5; the edges round one by one.
    Quad(list, picture, 10.4f, 5.6f, 30.5f, 25.2f, {10, 20, 30, 40}, 0.26f, 0.5f, 0.75f, 1.0f);
    // The edges are rounded, not the size: 40.49 to 41.5 becomes 40 to 42, two pixels from a width
    // of 1.01, while 0.5 to 2.49 becomes 1 to 2, one pixel from a height of 1.99.
    Quad(list, nullptr, 40.49f, 0.5f, 41.5f, 2.49f, {1, 2, 3, 4});
    DrawBatches batches;
    batches.Build(list, kWidth, kHeight);
    ASSERT_EQ(batches.batches().size(), 2u);

    const std::vector<DrawVertex> copy = RectangleOf(batches, 0);
    EXPECT_FLOAT_EQ(copy[0].x, 10);
    EXPECT_FLOAT_EQ(copy[0].y, 6);
    EXPECT_FLOAT_EQ(copy[2].x, 31);  // 30.5 rounds away from zero, as SDL's edges do
    EXPECT_FLOAT_EQ(copy[2].y, 25);
    EXPECT_FLOAT_EQ(copy[0].u, 0.3f);
    // The source starts at pixel 3 and is 5 wide, so it ends at pixel 8 of 10.
    EXPECT_FLOAT_EQ(copy[2].u, 0.8f);
    EXPECT_FLOAT_EQ(copy[0].v, 0.5f);
    EXPECT_FLOAT_EQ(copy[2].v, 1.0f);
    EXPECT_EQ(copy[3].color, (Rgba8{10, 20, 30, 40}));
    EXPECT_EQ(batches.batches()[0].picture, picture);

    const std::vector<DrawVertex> fill = RectangleOf(batches, 1);
    EXPECT_EQ(batches.batches()[1].picture, nullptr);
    EXPECT_FLOAT_EQ(fill[0].x, 40);
    EXPECT_FLOAT_EQ(fill[2].x, 42);
    EXPECT_FLOAT_EQ(fill[0].y, 1);
    EXPECT_FLOAT_EQ(fill[2].y, 2);
}

TEST(DrawBatches, ASourceRectanglePastThePictureIsCutToItWhileTheCopyKeepsItsSize) {
    auto picture = std::make_shared<Picture>(10, 10, "small");
    DrawList list;
    // On a 10-pixel picture this asks for pixels 5 to 20. The cut leaves 5 to 10, so u and v end
    // at 1.0, and those five pixels are stretched over the full 40 of the target.
    Quad(list, picture, 0, 0, 40, 40, kWhite, 0.5f, 0.5f, 2.0f, 2.0f);
    DrawBatches batches;
    batches.Build(list, kWidth, kHeight);
    ASSERT_EQ(batches.batches().size(), 1u);
    const std::vector<DrawVertex> copy = RectangleOf(batches, 0);
    EXPECT_FLOAT_EQ(copy[0].u, 0.5f);
    EXPECT_FLOAT_EQ(copy[2].u, 1.0f);
    EXPECT_FLOAT_EQ(copy[2].v, 1.0f);
    EXPECT_FLOAT_EQ(copy[2].x, 40);
}

TEST(DrawBatches, WhatSdlDrawsNothingOfLeavesNoTriangles) {
    auto empty = std::make_shared<Picture>(0, 0, "empty");
    auto picture = std::make_shared<Picture>(8, 8, "picture");
    struct Case {
        const char* name;
        // A plain function pointer takes lambdas without captures, which is why both pictures come
        // in as arguments. Its signature also settles the types of the lambdas' auto& parameters.
        void (*add)(DrawList&, const std::shared_ptr<const Picture>&, const std::shared_ptr<const Picture>&);
    };
    // In numbers: 10.6 and 10.9 both round to 11, which leaves a width of zero, and a u of 1.5 on
    // 8 pixels starts at pixel 12, past the last one.
    const Case cases[] = {
        {"a picture without pixels", [](DrawList& l, auto& e, auto&) { Quad(l, e, 0, 0, 10, 10); }},
        {"a copy narrower than half a pixel", [](DrawList& l, auto&, auto& p) { Quad(l, p, 10.6f, 0, 10.9f, 10); }},
        {"a copy wholly past its picture", [](DrawList& l, auto&, auto& p) { Quad(l, p, 0, 0, 50, 50, kWhite, 1.5f, 0, 2, 1); }},
        {"a clip off the screen", [](DrawList& l, auto&, auto& p) {
             // The clip starts at x 205 on a screen 200 wide, so cutting it to the screen leaves
             // nothing.
             l.PushClip({kWidth + 5, 0, 30, 30});
             Quad(l, p, kWidth, 0, kWidth + 20, 20);
             l.PopClip();
         }},
    };
    for (const Case& c : cases) {
        DrawList list;
        c.add(list, empty, picture);
        // Without this check the test could pass for the wrong reason: a list that dropped the
        // quad on adding would leave the batches empty too.
        ASSERT_FALSE(list.commands().empty()) << c.name << ": the list itself keeps the command";
        DrawBatches batches;
        batches.Build(list, kWidth, kHeight);
        EXPECT_TRUE(batches.batches().empty()) << c.name;
        EXPECT_TRUE(batches.indices().empty()) << c.name;
    }
}

TEST(DrawBatches, TurnedAndMirroredQuadsAndMeshesKeepTheirOwnVerticesAndColours) {
    auto picture = std::make_shared<Picture>(16, 16, "picture");
    DrawList list;
    // The edges are slanted, so rounding would bend the shape; the fractions must come through as
    // given. Four different colours show that no corner is swapped or given its neighbour's
    // colour.
    const DrawVertex turned[4] = {{50.3f, 10.2f, {255, 0, 0, 255}, 0, 0},
                                  {60.7f, 20.1f, {0, 255, 0, 255}, 1, 0},
                                  {50.3f, 30.9f, {0, 0, 255, 255}, 1, 1},
                                  {40.1f, 20.4f, {9, 9, 9, 9}, 0, 1}};
    list.AddQuad(picture, turned);
    Quad(list, picture, 0.3f, 0.3f, 20.6f, 20.6f, kWhite, 1, 0, 0, 1);  // mirrored: not a plain copy
    // 0.02 of 16 pixels is 0.32, which would round to a source width of zero and make the quad
    // vanish as a copy. It has to keep its own vertices instead, so x stays 30.2 and u stays 0.02.
    Quad(list, picture, 30.2f, 0.3f, 39.6f, 8.6f, kWhite, 0, 0, 0.02f, 1);  // less than a picture pixel across
    const DrawVertex fan[3] = {{1.5f, 1.5f, kWhite, 0, 0}, {9.5f, 1.5f, kWhite, 1, 0}, {1.5f, 9.5f, kWhite, 0, 1}};
    // The reversed order makes vertex 2, at y 9.5, the first one drawn. Had the indices been
    // rewritten as 0 1 2, the check at the end would read 1.5.
    const int fanIndices[3] = {2, 1, 0};
    list.AddTriangles(nullptr, fan, 3, fanIndices, 3);
    DrawBatches batches;
    batches.Build(list, kWidth, kHeight);

    // The three quads share the picture and follow each other: one call.
    ASSERT_EQ(batches.batches().size(), 2u);
    EXPECT_EQ(batches.batches()[0].indexCount, 18u);
    const std::vector<DrawVertex> first = RectangleOf(batches, 0);
    EXPECT_FLOAT_EQ(first[0].x, 50.3f);
    EXPECT_FLOAT_EQ(first[1].y, 20.1f);
    EXPECT_EQ(first[2].color, (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(first[3].color, (Rgba8{9, 9, 9, 9}));
    const std::vector<DrawVertex> mirrored = RectangleOf(batches, 0, 1);
    EXPECT_FLOAT_EQ(mirrored[0].x, 0.3f);
    EXPECT_FLOAT_EQ(mirrored[0].u, 1.0f);
    const std::vector<DrawVertex> sliver = RectangleOf(batches, 0, 2);
    EXPECT_FLOAT_EQ(sliver[0].x, 30.2f);
    EXPECT_FLOAT_EQ(sliver[2].u, 0.02f);

    const DrawBatch& mesh = batches.batches()[1];
    ASSERT_EQ(mesh.indexCount, 3u);
    const DrawVertex& corner = batches.vertices()[mesh.segmentStart + batches.indices()[mesh.firstIndex]];
    EXPECT_FLOAT_EQ(corner.y, 9.5f) << "the mesh's own index order";
}

TEST(DrawBatches, ConsecutiveDrawsOfOnePictureAndScissorShareACallAndAnyChangeStartsOne) {
    auto a = std::make_shared<Picture>(4, 4, "a");
    auto b = std::make_shared<Picture>(4, 4, "b");
    DrawList list;
    for (int i = 0; i < 9; ++i) Quad(list, a, i * 10.0f, 0, i * 10.0f + 10, 10);  // a panel's nine slices
    Quad(list, b, 0, 20, 10, 30);
    // This clip spans x -10 to 90 and y 5 to 205. Cut to the 200 by 100 screen it becomes x 0 to
    // 90 and y 5 to 100, hence {0, 5, 90, 95}.
    list.PushClip({-10, 5, 100, 200});
    Quad(list, b, 0, 20, 10, 30);
    Quad(list, b, 20, 20, 30, 30);
    // A nested clip narrows the one around it: y 0 to 10 within y 5 to 100 leaves 5 to 10, a
    // height of 5.
    list.PushClip({0, 0, 10, 10});
    Quad(list, b, 0, 0, 10, 10);
    list.PopClip();
    list.PopClip();
    // Same picture and no scissor, as in the first call, yet it must not join that call: the draws
    // of b lie between them, and merging would change what is painted over what.
    Quad(list, a, 0, 40, 10, 50);
    DrawBatches batches;
    batches.Build(list, kWidth, kHeight);

    const std::vector<DrawBatch>& calls = batches.batches();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].picture, a);
    EXPECT_EQ(calls[0].indexCount, 54u);
    EXPECT_FALSE(calls[1].scissored);
    EXPECT_TRUE(calls[2].scissored);
    EXPECT_EQ(calls[2].indexCount, 12u);
    EXPECT_EQ(calls[2].scissor, (ClipRect{0, 5, 90, 95})) << "cut to the screen";
    EXPECT_EQ(calls[3].scissor, (ClipRect{0, 5, 10, 5}));
    EXPECT_EQ(calls[4].picture, a);
    EXPECT_FALSE(calls[4].scissored);
    // The batches share one index array without gaps or overlaps, each starting where the one
    // before it ends.
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].firstIndex, calls[i - 1].firstIndex + calls[i - 1].indexCount);
}

// The corners of every triangle, in the order the batches draw them; every index must name a
// vertex of its own segment.
std::vector<DrawVertex> DrawnCorners(const DrawBatches& batches) {
    std::vector<DrawVertex> corners;
    for (const DrawBatch& b : batches.batches())
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            const size_t at = b.segmentStart + batches.indices()[i];
            EXPECT_LT(at, batches.vertices().size());
            EXPECT_LT(at, b.segmentStart + size_t{DrawBatches::kSegmentVertices});
            // The function returns a value, so it can't use ASSERT_LT to stop at a bad index. The
            // check above reports it, and this condition keeps the read inside the vector.
            if (at < batches.vertices().size()) corners.push_back(batches.vertices()[at]);
        }
    return corners;
}

// The sizes are compared first so that expected[i] stays in range. Positions must match exactly,
// as these vertices are to be passed on unrounded. A failed ASSERT leaves this helper, not the
// test that called it.
void ExpectSameCorners(const std::vector<DrawVertex>& drawn, const std::vector<DrawVertex>& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        ASSERT_TRUE(drawn[i].x == expected[i].x && drawn[i].y == expected[i].y) << "corner " << i;
}

TEST(DrawBatches, AFrameOfMoreVerticesThanSixteenBitIndicesReachOpensNewSegments) {
    auto picture = std::make_shared<Picture>(4, 4, "glyphs");
    DrawList list;
    std::vector<DrawVertex> expected;
    // 20,000 turned quads of one picture make one command of 80,000 vertices.
    for (int i = 0; i < 20000; ++i) {
        // The 0.001 step separates quads that fall on the same cell: quad 13,500 is back at column
        // 0 and row 0, but its y is 13.5 where quad 0 has 0.
        const float x = static_cast<float>(i % 150), y = static_cast<float>(i / 150 % 90) + i * 0.001f;
        const DrawVertex corners[4] = {{x + 1, y, kWhite, 0, 0}, {x + 2, y + 1, kWhite, 1, 0}, {x + 1, y + 2, kWhite, 1, 1}, {x, y + 1, kWhite, 0, 1}};
        list.AddQuad(picture, corners);
        for (int k : {0, 1, 2, 0, 2, 3}) expected.push_back(corners[k]);
    }
    DrawBatches batches;
    batches.Build(list, kWidth, kHeight);
    ASSERT_EQ(batches.batches().size(), 2u);
    EXPECT_EQ(batches.batches()[1].segmentStart, DrawBatches::kSegmentVertices) << "shared corners stay shared";
    // 20,000 quads of 4 corners: no vertex is stored twice, not even where the new segment begins.
    EXPECT_EQ(batches.vertices().size(), 80000u);
    ExpectSameCorners(DrawnCorners(batches), expected);
}

TEST(DrawBatches, OneMeshLargerThanASegmentIsSplitByTriangle) {
    constexpr int kVertices = 70000;
    std::vector<DrawVertex> strip(kVertices);
    // Positions tell vertices apart: number 69,999 sits at (199, 349), so a wrong index shows up
    // as a wrong corner.
    for (int i = 0; i < kVertices; ++i) strip[i] = {static_cast<float>(i % 200), static_cast<float>(i / 200), kWhite, 0, 0};
    // The first triangle reaches across the whole mesh.
    std::vector<int> triangles = {0, kVertices - 1, 1};
    for (int i = 2; i + 2 < kVertices - 1; i += 3) triangles.insert(triangles.end(), {i, i + 1, i + 2});
    std::vector<DrawVertex> expected;
    for (int index : triangles) expected.push_back(strip[index]);
    DrawList list;
    list.AddTriangles(nullptr, strip.data(), strip.size(), triangles.data(), triangles.size());
    DrawBatches batches;
    batches.Build(list, kWidth, kHeight);
    // The triangles name 69,999 different vertices, too many for one 16-bit segment, and the rest
    // fits in a second.
    ASSERT_EQ(batches.batches().size(), 2u);
    ExpectSameCorners(DrawnCorners(batches), expected);
}

}  // namespace
}  // namespace engine
