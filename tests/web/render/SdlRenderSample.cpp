// The desktop's half of the renderer check. It writes the frames the browser draws, as frame
// files (a draw list with its pictures), and compares the browser's drawing of one with the
// desktop's: the offscreen renderer (the one the desktop's screenshots come from) and, where this
// machine has a GPU window, the window's renderer.
//   render_sample --sample WIDTHxHEIGHT FILE.frame   the sample frame
//   render_sample --game WIDTHxHEIGHT FOLDER          the game's main screen after the first start
//                                                     and its first level: FOLDER/main_WxH.frame,
//                                                     FOLDER/level_WxH.frame (LEXILINK_DATA_DIR
//                                                     should name an empty folder)
//   render_sample --compare FILE.frame BROWSER.rgba [PNG-PREFIX]
// A .rgba file is the pixels as they are, top row first, 4 bytes each; with PNG-PREFIX the three
// drawings are kept as PREFIX_browser.png, PREFIX_offscreen.png and PREFIX_window.png. Each
// comparison prints the largest and the mean difference of a channel and the pixels apart by
// more than 24 levels. The browser's WebGL draws as the desktop's GPU window does, and the check
// fails when the two differ by more than the desktop's own window and offscreen frames of the
// game may. The offscreen renderer samples turned pictures by the nearest pixel where GPUs
// filter; against it only a gross difference fails.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "AppAssembly.h"
#include "Driver.h"
#include "engine/render/PictureFile.h"
#include "engine/render/SdlRenderer.h"
#include "tests/web/render/FrameFile.h"
#include "tests/web/render/SampleFrame.h"

namespace {

int Usage() {
    std::cerr << "usage: render_sample --sample WIDTHxHEIGHT FILE.frame\n"
                 "       render_sample --game WIDTHxHEIGHT FOLDER\n"
                 "       render_sample --compare FILE.frame BROWSER.rgba [PNG-PREFIX]\n";
    return 2;
}

std::string ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteWhole(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out.flush()) return true;
    std::cerr << "render_sample: cannot write " << file << "\n";
    return false;
}

struct Difference {
    int largest = 0;
    double mean = 0;
    long long far = 0;  // pixels apart by more than 24 levels in a channel
};

Difference Compare(const engine::PixelBuffer& a, const std::string& b, int width, int height) {
    Difference d;
    long long total = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int pixel = 0;
        for (size_t c = 0; c < 3; ++c)
            pixel = std::max(pixel, std::abs(int(a[i + c]) - int(static_cast<unsigned char>(b[i + c]))));
        d.largest = std::max(d.largest, pixel);
        total += pixel;
        if (pixel > 24) ++d.far;
    }
    d.mean = static_cast<double>(total) / (static_cast<double>(width) * height);
    return d;
}

void Print(const char* against, const Difference& d, int width, int height) {
    std::printf("%dx%d against the %s: largest difference %d, mean %.3f, pixels apart by more than 24 levels %lld (%.3f%%)\n",
                width, height, against, d.largest, d.mean, d.far, 100.0 * static_cast<double>(d.far) / (static_cast<double>(width) * height));
}

// The sample drawn by a hidden window's GPU renderer (SDL's offscreen video driver gives one
// through EGL where Mesa is installed; a display's X11 first); nullptr where SDL only has its
// software renderer for windows, which is the offscreen renderer's drawing again.
std::shared_ptr<engine::Picture> DrawnByWindow(const engine::sample::SampleFrame& frame, const engine::sample::FrameHeader& header) {
    const int width = header.width, height = header.height;
    const char* display = std::getenv("DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, display && *display ? "x11" : "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    std::shared_ptr<engine::Picture> drawn;
    if (SDL_Window* window = SDL_CreateWindow("render sample", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                              SDL_WINDOW_HIDDEN)) {
        auto renderer = engine::SdlRenderer::CreateForWindow(window, false);
        if (renderer && !renderer->texturesInMainMemory() && renderer->width() == width && renderer->height() == height) {
            drawn = renderer->Capture(frame.list, header.clear);
            std::printf("desktop window renderer: %s\n", renderer->backendName());
        }
        renderer.reset();
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return drawn;
}

// The game as a player first meets it, on the shipped content: the first start's choices, the
// main screen, then the first level; each frame written as the game built it.
int WriteGameFrames(int width, int height, const std::string& folder) {
    Lexilink::AppOptions options;
    options.headless = options.driver = options.noAds = true;
    options.width = width;
    options.height = height;
    Lexilink::AppAssembly app(options);
    app.Start(engine::SdlRenderer::CreateOffscreen(width, height));
    const std::unique_ptr<Lexilink::Driver> driver = app.MakeDriver(true);
    auto run = [&driver](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) driver->Handle(line);
    };
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    auto write = [&](const std::string& name) {
        const engine::DrawList& list = app.frames().BuildDrawList();
        return WriteWhole(folder + "/" + name + "_" + size + ".frame",
                          engine::sample::WriteFrameFile(list, {width, height, app.frames().clearColor()}));
    };
    run({R"({"cmd":"advance","seconds":12})", R"({"cmd":"tap","name":"Language_EN"})", R"({"cmd":"tap","name":"OkButton"})",
         R"({"cmd":"advance","seconds":3})", R"({"cmd":"tap","name":"ConfirmButton"})", R"({"cmd":"tap","name":"DailyBonusBox2"})",
         R"({"cmd":"advance","seconds":6})", R"({"cmd":"tap","name":"DailyBonusCollectButton"})", R"({"cmd":"advance","seconds":3})"});
    if (!write("main")) return 1;
    run({R"({"cmd":"tap","name":"PlayButton"})", R"({"cmd":"advance","seconds":3})"});
    return write("level") ? 0 : 1;
}

int CompareFrame(const std::string& frameFile, const std::string& browserFile, const std::string& pngPrefix) {
    engine::sample::SampleFrame frame;
    engine::sample::FrameHeader header;
    std::string error;
    if (!engine::sample::ReadFrameFile(ReadWhole(frameFile), frame, header, &error)) {
        std::cerr << "render_sample: " << frameFile << ": " << error << "\n";
        return 1;
    }
    const int width = header.width, height = header.height;
    auto renderer = engine::SdlRenderer::CreateOffscreen(width, height);
    if (!renderer) return 1;
    const auto offscreen = renderer->Capture(frame.list, header.clear);
    const std::string browser = ReadWhole(browserFile);
    if (!offscreen || browser.size() != offscreen->pixels().size()) {
        std::cerr << "render_sample: " << browserFile << " holds " << browser.size() << " bytes, not a " << width << " × "
                  << height << " frame\n";
        return 1;
    }
    const auto window = DrawnByWindow(frame, header);
    if (!pngPrefix.empty()) {
        engine::Picture drawn(width, height, browserFile);
        std::copy(browser.begin(), browser.end(), drawn.pixels().begin());
        if (!engine::SavePicturePng(drawn, pngPrefix + "_browser.png") || !engine::SavePicturePng(*offscreen, pngPrefix + "_offscreen.png") ||
            (window && !engine::SavePicturePng(*window, pngPrefix + "_window.png")))
            return 1;
    }
    const long long pixelCount = static_cast<long long>(width) * height;
    Print("offscreen renderer", Compare(offscreen->pixels(), browser, width, height), width, height);
    if (window) {
        const Difference windowed = Compare(window->pixels(), browser, width, height);
        Print("window renderer", windowed, width, height);
        // The bounds of the desktop's window against its offscreen frame of a level.
        return windowed.mean < 1.0 && windowed.far * 2500 < pixelCount ? 0 : 1;
    }
    std::printf("no GPU window on this machine: the offscreen renderer's drawing is the reference\n");
    const Difference offscreenDifference = Compare(offscreen->pixels(), browser, width, height);
    return offscreenDifference.mean < 4.0 && offscreenDifference.far * 33 < pixelCount ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    int width = 0, height = 0;
    auto size = [&](const std::string& text) { return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0; };
    if (args.size() == 3 && args[0] == "--sample" && size(args[1])) {
        engine::sample::SampleFrame frame;
        engine::sample::BuildSampleFrame(frame, width, height);
        return WriteWhole(args[2], engine::sample::WriteFrameFile(frame.list, {width, height, engine::sample::SampleClearColor()})) ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == "--game" && size(args[1])) return WriteGameFrames(width, height, args[2]);
    if ((args.size() == 3 || args.size() == 4) && args[0] == "--compare") return CompareFrame(args[1], args[2], args.size() == 4 ? args[3] : "");
    return Usage();
}
