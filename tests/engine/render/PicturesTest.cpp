// Pictures by path, pictures made in code, PNG round trips and the draw list's bookkeeping.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include "RenderFixture.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/ProceduralPictures.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a new library object and a directory of its own under the system's temporary one.
// The process id in the name keeps test processes running side by side apart; tests within one
// process run in turn, and TearDown() removes the directory between them.
class PictureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lexilink-pictures-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Backgrounds" / "2.Gokyuzu");
        library.SetContentDirectory(dir.string());
    }
    // Runs after a failed ASSERT too, so the files do not pile up. A test must read the pixels it
    // needs before this, because a picture may still have to go to its file for them.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    PictureLibrary library;
};

TEST_F(PictureLibraryTest, LoadsAPngByResourcePathOnceAndCachesIt) {
    Picture p(3, 2, "made");
    // The marked pixel is the last of the 3 × 2 picture, so swapped axes or a wrong row length
    // would put it elsewhere.
    p.Set(2, 1, {10, 20, 30, 255});
    ASSERT_TRUE(SavePicturePng(p, (dir / "Backgrounds/2.Gokyuzu/Gokyuzu4.png").string()));

    // Resource paths leave out the extension: the file saved as Gokyuzu4.png is asked for as
    // Gokyuzu4.
    auto loaded = library.Load("Backgrounds/2.Gokyuzu/Gokyuzu4");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->At(2, 1), (Rgba8{10, 20, 30, 255}));
    // Compares the shared pointers, so it asks for the same object and not merely for equal
    // pixels.
    EXPECT_EQ(library.Load("Backgrounds/2.Gokyuzu/Gokyuzu4"), loaded);
}

// A picture file carries no slice borders: the ones set for its path are given to it when it is
// loaded, to a picture loaded before at once, and they outlive Clear().
TEST_F(PictureLibraryTest, SliceBordersSetForAPathReachItsPictureLoadedBeforeOrAfter) {
    Picture p(40, 40, "made");
    ASSERT_TRUE(SavePicturePng(p, (dir / "early.png").string()));
    ASSERT_TRUE(SavePicturePng(p, (dir / "late.png").string()));
    auto early = library.Load("early");
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->border().any());
    const PictureBorder border{12, 10, 12, 14};
    library.SetSliceBorder("early", border);
    library.SetSliceBorder("late", border);
    // early was loaded before the border was set and is not loaded again here, so SetSliceBorder()
    // has to change the picture already handed out.
    EXPECT_EQ(early->border(), border);
    EXPECT_EQ(library.Load("late")->border(), border);
    library.Clear();
    EXPECT_EQ(library.Load("early")->border(), border);
    // The counter-check: the same pixels under a path with no border set must come back without
    // one.
    ASSERT_TRUE(SavePicturePng(p, (dir / "other.png").string()));
    EXPECT_FALSE(library.Load("other")->border().any());
}

TEST_F(PictureLibraryTest, PixelsAreDecodedOnFirstReadAndABrokenBodyLeavesATransparentPictureWithOneWarning) {
    Picture p(40, 30, "made");
    // The last pixel of the picture is marked, so finding it later shows that the body was decoded
    // right to its end.
    p.Set(39, 29, {200, 100, 50, 255});
    const fs::path whole = dir / "Backgrounds" / "Whole.png";
    ASSERT_TRUE(SavePicturePng(p, whole.string()));
    auto loaded = library.Load("Backgrounds/Whole");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 40);
    EXPECT_EQ(loaded->height(), 30);
    EXPECT_FALSE(loaded->pixelsReady()) << "sized from the header, not decoded yet";
    // At() is the first read of the pixels and so the call that makes the picture decode itself;
    // the order of this and the two pixelsReady() checks matters.
    EXPECT_EQ(loaded->At(39, 29), (Rgba8{200, 100, 50, 255}));
    EXPECT_TRUE(loaded->pixelsReady());

    // A file whose header is whole but whose picture data is cut off.
    std::ifstream in(whole, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, CRC 4), so
    // 40 bytes hold the whole header and 7 bytes of the next chunk. The temporary stream closes at
    // the end of the statement, so the file is complete before it is loaded.
    std::ofstream(dir / "Backgrounds" / "Cut.png", std::ios::binary) << bytes.substr(0, 40);
    LogCapture log;
    auto cut = library.Load("Backgrounds/Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width(), 40);
    // The buffer has its full 4800 bytes although decoding failed, so code that indexes by width
    // and height stays inside it.
    EXPECT_EQ(cut->pixels().size(), 40u * 30 * 4);
    EXPECT_EQ(cut->At(39, 29), Rgba8{});
    EXPECT_EQ(cut->At(0, 0), Rgba8{});
    // The pixels were read three times above, yet the failed decoding is reported once: the
    // transparent result is kept and not tried again.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Cut.png", LogLevel::Warning));
}

TEST(PictureTest, PixelsPreparedInTheBackgroundAreTheSourcesWhicheverThreadReadsThem) {
    // Many pictures, each source filling its own colour; some are read before a worker can have
    // started, so the main thread takes those over.
    std::vector<std::shared_ptr<Picture>> pictures;
    // Atomic because sources run on several threads at once. They hold it by reference, so they
    // must be finished before the test ends, which the reads of all forty pictures below see to.
    std::atomic<int> runs{0};
    for (int i = 0; i < 40; ++i) {
        pictures.push_back(std::make_shared<Picture>(64, 32, "p" + std::to_string(i),
                                                     [i, &runs](PixelBuffer& pixels, std::string* error) {
                                                         ++runs;
                                                         // Pictures 9, 19, 29 and 39 fail, which gives the
                                                         // four warnings counted below.
                                                         if (i % 10 == 9) {
                                                             *error = "unreadable";
                                                             return false;
                                                         }
                                                         // Byte b of a picture holds i + b % 4, so its pixels
                                                         // are alike: picture 7 is filled with 7, 8, 9, 10. A
                                                         // picture given another one's pixels would show at
                                                         // once.
                                                         for (size_t b = 0; b < pixels.size(); ++b)
                                                             pixels[b] = static_cast<std::uint8_t>(i + b % 4);
                                                         return true;
                                                     }));
        pictures.back()->PrepareInBackground();
        pictures.back()->PrepareInBackground();  // a second request changes nothing
    }
    // Capturing starts after the background work was asked for, so a source may already have
    // failed. The count of four still holds because the warning comes from the thread that reads
    // the pixels and not from the worker.
    LogCapture log;
    // Read from the last request back to the first: the late ones are the least likely to have
    // been reached by a worker, so the reading thread meets pictures not yet started, in progress
    // and finished.
    for (int i = 39; i >= 0; --i) {
        const Picture& p = *pictures[static_cast<size_t>(i)];
        const Rgba8 expected = i % 10 == 9 ? Rgba8{} : Rgba8{std::uint8_t(i), std::uint8_t(i + 1), std::uint8_t(i + 2), std::uint8_t(i + 3)};
        // Reads the last pixel of 64 × 32, so a picture handed over half filled would fail here.
        EXPECT_EQ(p.At(63, 31), expected) << i;
        EXPECT_TRUE(p.pixelsReady());
    }
    EXPECT_EQ(runs.load(), 40) << "every source ran exactly once";
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u) << "one warning per unreadable picture, on the thread that reads it";
    EXPECT_TRUE(log.Contains("p19", LogLevel::Warning));

    // A picture dropped while its source is read does no harm.
    auto dropped = std::make_shared<Picture>(8, 8, "dropped", [](PixelBuffer&, std::string*) { return true; });
    dropped->PrepareInBackground();
    // Gives up the test's reference while the source may be waiting, running or done. The source
    // captures nothing, so it may also run after the test has ended.
    dropped.reset();
}

// Decoding ahead is switched by the frame renderer: on for pixels, off for frames without them.
TEST(PictureTest, DecodingAheadReadsOnAWorkerOnlyWhileFramesAreDrawnInPixels) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Makes a source that notes which thread ran it. A default thread id stands for no thread, so
    // readOn doubles as the flag for "not read yet".
    auto sourceOn = [](std::atomic<std::thread::id>& thread) {
        return [&thread](PixelBuffer& pixels, std::string*) {
            thread = std::this_thread::get_id();
            // Sets every byte to 200, so a single alpha value tells a decoded picture from the
            // transparent one, whose alpha is 0.
            pixels.assign(pixels.size(), 200);
            return true;
        };
    };
    // The pass without pixels comes second, so it would also notice decoding ahead left switched
    // on by the first.
    for (const bool drawsPixels : {true, false}) {
        SCOPED_TRACE(drawsPixels ? "pixels" : "no pixels");
        Engine engine;
        std::unique_ptr<Renderer> renderer;
        if (drawsPixels) renderer = SdlRenderer::CreateOffscreen(64, 64);
        else renderer = std::make_unique<NullRenderer>(64, 64);
        ASSERT_NE(renderer, nullptr);
        // Has to exist before DecodeAhead() is called below, as the decoding ahead depends on it.
        // The renderer is moved into it, so the later reset() ends both.
        auto frames = std::make_unique<FrameRenderer>(engine, std::move(renderer));
        // Declared before the picture whose source writes to it, so it is destroyed after the
        // picture.
        std::atomic<std::thread::id> readOn{};
        const auto picture = std::make_shared<Picture>(16, 16, "ahead", sourceOn(readOn));
        Element element("background");
        Image& image = element.AddComponent<Image>();
        image.SetPicture(picture);
        image.DecodeAhead();
        if (drawsPixels) {
            // Waits up to 5000 steps of at least a millisecond but leaves as soon as the worker
            // has noted its id, so a slow machine does not fail and a fast one does not wait.
            for (int i = 0; i < 5000 && readOn.load() == std::thread::id{}; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_NE(readOn.load(), std::thread::id{}) << "read without anyone asking for the pixels";
            EXPECT_NE(readOn.load(), mainThread);
        } else {
            // There is no event to wait for when nothing should happen; the pause gives a read
            // started by mistake the time to show itself.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(readOn.load(), std::thread::id{}) << "not read before it is asked for";
        }
        // The source notes its thread before it fills the pixels, so the worker may still be
        // filling them here; At() has to wait for it. Without pixel frames this very call runs the
        // source, which is why its thread is checked afterwards.
        EXPECT_EQ(picture->At(3, 3).a, 200);
        if (!drawsPixels) {
            EXPECT_EQ(readOn.load(), mainThread) << "read when first asked for, by the one asking";
        }
        // Destroying the frame renderer must switch decoding ahead off again, so the next picture
        // is read by the thread that calls At().
        frames.reset();
        std::atomic<std::thread::id> afterwards{};
        const auto later = std::make_shared<Picture>(16, 16, "after the renderer", sourceOn(afterwards));
        later->DecodeAhead();
        EXPECT_EQ(later->At(0, 0).a, 200);
        EXPECT_EQ(afterwards.load(), mainThread) << "no decoding ahead once the frames are gone";
    }
}

// The software renderer's pictures drawn at other sizes, stretched ahead on the workers, must draw
// the very pixels SDL draws when it stretches them itself: down and up, tinted, faded, opaque,
// inside a clip, one picture at two sizes, and (not stretched ahead then) cut by a clip or the
// screen's edge.
TEST(PictureTest, PicturesStretchedAheadDrawWhatTheRendererDrawsStretchingThemItself) {
    struct Quad {
        int width, height;  // of the picture
        float x, y, w, h;   // drawn
        Rgba8 colour;
        bool opaque;
        std::optional<ClipRect> clip;
        bool stretchedAhead;  // whether a worker stretches it (when its drawn size is not its own)
    };
    // The fifth quad lies inside its clip (20 to 90 across, 200 to 240 down), while the sixth
    // reaches 220 across and is cut at 180, so it is not stretched ahead. The last ends at 230 on
    // a screen 200 wide: a worker does stretch it, but the frame does not use the result.
    const Quad quads[] = {
        {360, 130, 10.2f, 12.7f, 165, 57, {255, 255, 255, 255}, false, {}, true},
        {40, 30, 100, 80, 90, 71, {255, 255, 255, 255}, true, {}, true},
        {128, 128, 5, 150, 43, 43, {200, 120, 60, 180}, false, {}, true},
        {64, 64, 120, 150, 64, 64, {255, 255, 255, 255}, false, {}, false},  // its own size: nothing to stretch
        {100, 60, 20, 200, 70, 40, {255, 255, 255, 255}, false, ClipRect{0, 190, 200, 60}, true},
        {100, 60, 150, 200, 70, 40, {255, 255, 255, 255}, false, ClipRect{0, 190, 180, 60}, false},
        {90, 90, 170, 5, 60, 60, {255, 255, 255, 255}, false, {}, true},  // past the right edge: drawn by SDL
    };
    // Draws the same quads into a new renderer, with or without stretching ahead. The pictures are
    // made anew in each run, so the second run cannot pick up sizes stretched by the first; kept
    // hands them out for inspection.
    auto draw = [&](bool stretchAhead, std::vector<std::shared_ptr<Picture>>* kept) {
        // The workers held until the list is built, so every size asked for is asked in time.
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        // Each job holds its own copy of the shared future, so it does not matter if one starts
        // only after this function has returned.
        for (int i = 0; i < 4; ++i) RunInBackground([open] { open.wait(); });
        auto renderer = SdlRenderer::CreateOffscreen(200, 260);
        EXPECT_NE(renderer->stretchAhead(), nullptr);
        DrawList list;
        // The last argument is what differs between the two runs: with null there, SDL does the
        // stretching.
        list.SetPreparesPictures(true, true, stretchAhead ? renderer->stretchAhead() : nullptr);
        std::vector<std::shared_ptr<Picture>> pictures;
        for (size_t i = 0; i < std::size(quads); ++i) {
            const Quad& q = quads[i];
            // The source takes i and the opaque flag by value, because it runs after this loop
            // step is over.
            pictures.push_back(std::make_shared<Picture>(q.width, q.height, "quad " + std::to_string(i),
                                                         [i, opaque = q.opaque](PixelBuffer& pixels, std::string*) {
                                                             // Gives neighbouring bytes unrelated values, so a
                                                             // shift by one pixel or a slightly different blend
                                                             // changes the frame. For the first picture bytes 0,
                                                             // 1 and 2 are 0, 221 and 187.
                                                             for (size_t b = 0; b < pixels.size(); ++b)
                                                                 pixels[b] = static_cast<std::uint8_t>((b * 7919 + i * 104729) >> 3);
                                                             // Alpha is every fourth byte starting at 3; at 255
                                                             // throughout, the picture can be drawn without
                                                             // blending.
                                                             if (opaque)
                                                                 for (size_t b = 3; b < pixels.size(); b += 4) pixels[b] = 255;
                                                             return true;
                                                         }));
            if (q.clip) list.PushClip(*q.clip);
            // Corners run clockwise from the top left, and texture coordinates from 0 to 1 show
            // the whole picture.
            const DrawVertex corners[4] = {{q.x, q.y, q.colour, 0, 0},
                                           {q.x + q.w, q.y, q.colour, 1, 0},
                                           {q.x + q.w, q.y + q.h, q.colour, 1, 1},
                                           {q.x, q.y + q.h, q.colour, 0, 1}};
            list.AddQuad(pictures.back(), corners);
            if (q.clip) list.PopClip();
        }
        // The second picture drawn again at a third size: stretched to both.
        const DrawVertex again[4] = {{150, 100, {255, 255, 255, 255}, 0, 0},
                                     {197, 100, {255, 255, 255, 255}, 1, 0},
                                     {197, 131, {255, 255, 255, 255}, 1, 1},
                                     {150, 131, {255, 255, 255, 255}, 0, 1}};
        list.AddQuad(pictures[1], again);
        // Opened once the list is complete and before the frame is drawn, so the workers can make
        // the sizes that the frame is to use.
        gate.set_value();
        std::shared_ptr<Picture> frame = renderer->Capture(list, Color(0.2f, 0.3f, 0.4f, 1));
        if (kept) *kept = pictures;
        return frame;
    };
    std::vector<std::shared_ptr<Picture>> pictures;
    const auto ahead = draw(true, &pictures);
    const auto itself = draw(false, nullptr);
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(itself, nullptr);
    // Compared inside EXPECT_TRUE, so a failure does not print two buffers of 208,000 bytes.
    EXPECT_TRUE(ahead->pixels() == itself->pixels());
    for (size_t i = 0; i < std::size(quads); ++i) {
        const Quad& q = quads[i];
        // The drawn size is the distance between the rounded edges. The first quad runs from 10.2
        // to 175.2 across, rounded 10 to 175, and from 12.7 to 69.7 down, rounded 13 to 70: 165 ×
        // 57.
        const int w = static_cast<int>(std::round(q.x + q.w) - std::round(q.x)), h = static_cast<int>(std::round(q.y + q.h) - std::round(q.y));
        EXPECT_EQ(pictures[i]->StretchedTo(w, h) != nullptr, q.stretchedAhead && (w != q.width || h != q.height)) << "quad " << i;
    }
    // The second drawing of this picture spans 150 to 197 and 100 to 131, so 47 × 31 must be there
    // beside 90 × 71. One column more was not asked for and must be missing.
    EXPECT_NE(pictures[1]->StretchedTo(47, 31), nullptr);
    EXPECT_EQ(pictures[1]->StretchedTo(48, 31), nullptr);
}

TEST_F(PictureLibraryTest, LargePicturesStayOnlyWhileShownOrAmongTheLastFewUsed) {
    // Backgrounds of 512 × 512 (a megabyte each), one per category.
    const Picture big(512, 512, "big");
    // Three more than the library keeps: B0 stays alive through shown, B1 and B2 are pushed out,
    // and the rest are the last ones used.
    const int count = static_cast<int>(PictureLibrary::kRecentLargePictures) + 3;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(SavePicturePng(big, (dir / "Backgrounds" / ("B" + std::to_string(i) + ".png")).string()));
    Picture small(4, 4, "small");
    ASSERT_TRUE(SavePicturePng(small, (dir / "Backgrounds" / "Small.png").string()));

    auto shown = library.Load("Backgrounds/B0");
    ASSERT_NE(shown, nullptr);
    // A plain pointer for comparing; shown is what keeps the object alive.
    const Picture* firstShown = shown.get();
    // Nothing holds the result, yet the small picture is still counted after all the large ones:
    // it does not take one of their places.
    library.Load("Backgrounds/Small");
    for (int i = 1; i < count; ++i) ASSERT_NE(library.Load("Backgrounds/B" + std::to_string(i)), nullptr);
    EXPECT_EQ(library.cachedPictureCount(), 1 + PictureLibrary::kRecentLargePictures)
        << "the small picture and the last large ones; the others went when nothing showed them";
    EXPECT_EQ(library.Load("Backgrounds/B0").get(), firstShown) << "a picture still shown is not loaded twice";
    const auto last = library.Load("Backgrounds/B" + std::to_string(count - 1));
    EXPECT_EQ(library.Load("Backgrounds/B" + std::to_string(count - 1)), last);
    EXPECT_NE(library.Load("Backgrounds/B1"), nullptr) << "a dropped picture loads again";
}

TEST_F(PictureLibraryTest, BadPathsWarnOnceEach) {
    // Here not even the header can be read, so Load() gives null, unlike a file with a whole
    // header and a broken body, which gives a transparent picture.
    std::ofstream(dir / "Backgrounds" / "Broken.png") << "not a png";
    LogCapture log;
    // Twelve failing loads of four paths must leave four warnings, so a failure has to be
    // remembered by its path.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(library.Load("Backgrounds/Nothing"), nullptr);
        EXPECT_EQ(library.Load("Backgrounds/Broken"), nullptr);
        EXPECT_EQ(library.Load("../outside/secret"), nullptr);
        EXPECT_EQ(library.Load("/etc/passwd"), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains("Backgrounds/Nothing", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Backgrounds/Broken", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("../outside/secret", LogLevel::Warning));
}

TEST_F(PictureLibraryTest, GeneratorsRunOnFirstUse) {
    int runs = 0;
    // The generator counts its runs through a reference to a local, so it must not be called once
    // the test is over.
    library.RegisterGenerator("Generated/Test", [&] {
        ++runs;
        return ProceduralPictures::Circle(8);
    });
    EXPECT_EQ(runs, 0);
    // runs is not checked again until after both loads, so the total of one covers Exists() as
    // well.
    EXPECT_TRUE(library.Exists("Generated/Test"));
    auto a = library.Load("Generated/Test");
    auto b = library.Load("Generated/Test");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(a, b);
}

TEST(ProceduralPicturesTest, ShapesAreWhiteWithSoftEdgesAndSliceBorders) {
    auto rounded = ProceduralPictures::RoundedRect(64, 32, 12);
    EXPECT_EQ(rounded->At(0, 0).a, 0);        // the corner is cut away
    EXPECT_EQ(rounded->At(32, 16).a, 255);    // the middle is solid
    // The arc has radius 12 around (12, 12). The centre of pixel (3, 3) is 8.5 away on both axes,
    // about 12.02 in all, so the edge passes through the pixel and covers it in part.
    EXPECT_GT(rounded->At(3, 3).a, 0);        // the arc is anti-aliased
    EXPECT_LT(rounded->At(3, 3).a, 255);
    EXPECT_EQ(rounded->border(), (PictureBorder{12, 12, 12, 12}));

    auto ring = ProceduralPictures::Ring(100, 10);
    EXPECT_EQ(ring->At(50, 50).a, 0);
    // The pixel's centre is 44.5 from the middle, between the inner radius 40 and the outer 50.
    EXPECT_EQ(ring->At(50, 5).a, 255);

    auto shadow = ProceduralPictures::SoftShadow(64, 64, 8, 16);
    EXPECT_EQ(shadow->At(32, 32).a, 255);
    EXPECT_LT(shadow->At(32, 1).a, 40);
    // Alpha has to grow from the edge inwards, so row 12 is stronger than row 4.
    EXPECT_GT(shadow->At(32, 12).a, shadow->At(32, 4).a);

    auto gradient = ProceduralPictures::VerticalGradient(2, 11, Color::White(), Color(0, 0, 0, 0));
    EXPECT_EQ(gradient->At(0, 0), (Rgba8{255, 255, 255, 255}));
    // Row 5 of rows 0 to 10 is exactly half way: 127.5, rounded up to 128.
    EXPECT_EQ(gradient->At(0, 5).a, 128);
    EXPECT_EQ(gradient->At(0, 10).a, 0);
}

TEST(DrawListTest, ClipsNestAndEmptyClipsDropDraws) {
    DrawList list;
    const DrawVertex quad[4] = {{0, 0, {}, 0, 0}, {10, 0, {}, 1, 0}, {10, 10, {}, 1, 1}, {0, 10, {}, 0, 1}};
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 50, 100, 100});
    // A pushed clip is cut by the one below it: 50 to 150 within 0 to 100 leaves 50 to 100, a size
    // of 50.
    EXPECT_EQ(list.currentClip(), (ClipRect{50, 50, 50, 50}));
    // The quad covers 0 to 10 and lies outside the clip, yet it is recorded: the list drops draws
    // for an empty clip and does not compare positions.
    list.AddQuad(nullptr, quad);
    // 0 to 10 and 50 to 100 have nothing in common, so the clip is empty and the next quad is
    // dropped.
    list.PushClip({0, 0, 10, 10});
    EXPECT_TRUE(list.clippedAway());
    list.AddQuad(nullptr, quad);
    list.PopClip();
    list.PopClip();
    list.PopClip();
    list.AddQuad(nullptr, quad);
    // Two of the three quads remain, and as separate commands, since one is clipped and the other
    // is not.
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].clipped);
    EXPECT_FALSE(list.commands()[1].clipped);
    EXPECT_TRUE(list.commands()[1].axisAlignedQuad);
}

TEST(DrawListTest, TriangleIndicesStayInsideTheirVertices) {
    DrawList list;
    const DrawVertex v[3] = {};
    const int indices[] = {0, 1, 2, 2, 99, -4, 1};  // bad indices, a trailing partial triple
    // Seven indices make two whole triples; the single one left over is dropped. The triple with
    // 99 and -4 still counts, but its bad indices must not reach the list.
    list.AddTriangles(nullptr, v, 3, indices, 7);
    list.AddTriangles(nullptr, v, 3, indices, 3);  // merged into the same command
    ASSERT_EQ(list.commands().size(), 1u);
    // Six indices from the first call and three from the second.
    EXPECT_EQ(list.indices().size(), 9u);
    for (int i : list.indices()) EXPECT_LT(i, 6);
    EXPECT_EQ(list.indices()[6], 3);  // the second call's indices are offset past the first's vertices
}

using RenderScreenshot = RenderFixture;

TEST_F(RenderScreenshot, APngScreenshotHoldsTheFrame) {
    Build([](Element& root) { Box(root, "Red", 0, 0, 540, 960).AddComponent<Image>().SetColor(Color(1, 0, 0)); });
    const fs::path file = fs::temp_directory_path() / ("lexilink-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(frames->SaveScreenshot(file.string()));
    auto shot = LoadPictureFile(file.string());
    // Removed before the assertions, so a failing one leaves no file behind. The pixels are read
    // further down, so LoadPictureFile() must have decoded them already.
    fs::remove(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 540);
    EXPECT_EQ(shot->height(), 960);
    // The box fills part of the frame: this point near the bottom left is in it, and the one near
    // the top right shows the background. A frame saved upside down would fail both checks.
    EXPECT_EQ(shot->At(100, 900), kRed);
    EXPECT_EQ(shot->At(400, 100), kBlack);

    LogCapture log;
    EXPECT_FALSE(frames->SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(log.Contains("/nonexistent-dir/shot.png", LogLevel::Error));
}

}  // namespace
}  // namespace engine::testing
