// The browser's half of the renderer check: draws frame files (FrameFile.h) with the WebGL
// renderer on the page's canvas at the size they were built for and hands what it read back to
// the page (index.html), which sends it to the check's server; also times the drawing.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/WebGlRenderer.h"
#include "tests/web/render/FrameFile.h"

namespace {

std::unique_ptr<engine::WebGlRenderer> renderer;
std::shared_ptr<engine::Picture> captured;

// The frame of the `size` bytes at `bytes`, on a canvas of its size; false where it cannot be.
bool Prepare(const unsigned char* bytes, int size, engine::sample::SampleFrame& frame, engine::sample::FrameHeader& header) {
    std::string error;
    if (!engine::sample::ReadFrameFile(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)), frame,
                                       header, &error)) {
        engine::Log::Error("[RenderSample] " + error);
        return false;
    }
    if (!renderer) renderer = engine::WebGlRenderer::Create("#canvas");
    return renderer && renderer->Resize(header.width, header.height);
}

}  // namespace

// The frame drawn and read back: a pointer to its RGBA bytes (top row first), valid until the
// next call; 0 when nothing could be drawn.
extern "C" EMSCRIPTEN_KEEPALIVE const unsigned char* render_frame(const unsigned char* bytes, int size) {
    engine::sample::SampleFrame frame;
    engine::sample::FrameHeader header;
    captured = nullptr;
    if (Prepare(bytes, size, frame, header)) captured = renderer->Capture(frame.list, header.clear);
    return captured ? captured->pixels().data() : nullptr;
}

// Milliseconds of the main thread per frame over `frames` frames, after one that uploads the
// pictures; -1 when nothing could be drawn.
extern "C" EMSCRIPTEN_KEEPALIVE double time_frame(const unsigned char* bytes, int size, int frames) {
    engine::sample::SampleFrame frame;
    engine::sample::FrameHeader header;
    if (frames <= 0 || !Prepare(bytes, size, frame, header)) return -1;
    renderer->Render(frame.list, header.clear);
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) renderer->Render(frame.list, header.clear);
    return (emscripten_get_now() - start) / frames;
}

// The commands of the frame, for the report.
extern "C" EMSCRIPTEN_KEEPALIVE int frame_commands(const unsigned char* bytes, int size) {
    engine::sample::SampleFrame frame;
    engine::sample::FrameHeader header;
    const bool read = engine::sample::ReadFrameFile(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)),
                                                    frame, header, nullptr);
    return read ? static_cast<int>(frame.list.commands().size()) : -1;
}

int main() { return 0; }
