/*
 * Connects an engine to a renderer through the engine's frame hooks. BeginFrame passes the
 * renderer's size on to the engine and the platform; Draw and CaptureFrame both go through
 * BuildDrawList, which refills one member list from the loaded scenes. Construction also tells
 * Picture, for the whole process, whether reading pixels ahead is of use, and destruction turns
 * that off again.
 */
#include "engine/render/FrameRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/platform/Platform.h"
#include "engine/render/PictureFile.h"

namespace engine {

namespace {
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
}  // namespace

FrameRenderer::FrameRenderer(Engine& engine, std::unique_ptr<Renderer> renderer)
    : engine_(engine), renderer_(std::move(renderer)) {
    Picture::SetDecodingAhead(renderer_->drawsPixels(), renderer_->texturesInMainMemory());
    // Run before the hooks are added, so the engine already has the renderer's size ahead of its
    // first hooked frame.
    BeginFrame(engine_);
    engine_.AddHooks(this);
}

FrameRenderer::~FrameRenderer() {
    engine_.RemoveHooks(this);
    Picture::SetDecodingAhead(false, false);
}

ScreenMapping FrameRenderer::DefaultMapping(int screenWidth, int screenHeight) {
    // Halfway (in log space) between matching the reference width and height, so a portrait
    // screen of another shape neither crops nor shrinks the canvas much.
    const float w = static_cast<float>(std::max(screenWidth, 1)), h = static_cast<float>(std::max(screenHeight, 1));
    // This is the square root of the two ratios' product: 1080 × 1920 gives 1, 540 × 960 gives 0.5
    // and 1080 × 2400 gives about 1.118. Raising both sides to at least 1 above keeps log away
    // from zero.
    const float scale = std::exp(0.5f * (std::log(w / kReferenceWidth) + std::log(h / kReferenceHeight)));
    ScreenMapping m;
    // Canvas y points up and screen y down, so y is negated and shifted by the height: canvas y 0
    // lands on the bottom edge.
    m.worldToScreen = Affine2D{scale, 0, 0, -scale, 0, h};
    m.pixelsPerUnit = scale;
    m.screenWidth = screenWidth;
    m.screenHeight = screenHeight;
    return m;
}

ScreenMapping FrameRenderer::MappingOf(const Element& element) const {
    if (const IDrawScope* scope = DrawListBuilder::MappingScopeOf(element)) return scope->SubtreeMapping();
    return CurrentMapping();
}

ScreenMapping FrameRenderer::CurrentMapping() const {
    if (provider_) return provider_(engine_);
    return DefaultMapping(engine_.screenWidth(), engine_.screenHeight());
}

void FrameRenderer::BeginFrame(Engine& engine) {
    const int w = renderer_->width(), h = renderer_->height();
    if (w != engine.screenWidth() || h != engine.screenHeight()) engine.SetScreenSize(w, h);
    if (Platform* platform = Platform::Current())
        if (platform->device().screenWidth() != w || platform->device().screenHeight() != h)
            platform->device().SetScreenSize(w, h);
}

const DrawList& FrameRenderer::BuildDrawList() {
    list_.Clear();
    list_.SetPreparesPictures(renderer_->drawsPixels(), renderer_->texturesInMainMemory(), renderer_->stretchAhead());
    const ScreenMapping mapping = CurrentMapping();
    for (Scene* scene : engine_.scenes().loadedScenes()) builder_.Append(scene->root(), mapping, list_);
    return list_;
}

void FrameRenderer::Draw(Engine&) {
    if (!drawing_) return;
    renderer_->Render(BuildDrawList(), clear_);
    ReleasePreparedBlocks();
}

// Does not look at drawing_, so a frame can be captured while drawing is off.
std::shared_ptr<Picture> FrameRenderer::CaptureFrame() {
    std::shared_ptr<Picture> frame = renderer_->Capture(BuildDrawList(), clear_);
    ReleasePreparedBlocks();
    return frame;
}

bool FrameRenderer::SaveScreenshot(const std::string& path) {
    auto frame = CaptureFrame();
    if (!frame) {
        Log::Error(std::string("[FrameRenderer] The ") + renderer_->backendName() + " renderer keeps no pixels; no screenshot");
        return false;
    }
    return SavePicturePng(*frame, path);
}

}  // namespace engine
