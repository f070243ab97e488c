// One interface for the three ways a frame is drawn: a window, an offscreen software surface
// (no display needed; screenshots), and a null renderer that draws nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Picture.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Output size in pixels (a window's drawable size, which may exceed its logical size).
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual const char* backendName() const = 0;
    // Changes the output size, as a window resized by the player does; false (the size kept)
    // where the back-end cannot, or for a size that is not positive.
    virtual bool Resize(int width, int height) {
        (void)width;
        (void)height;
        return false;
    }
    // Whether frames become pixels (not so for the null renderer), which is when pictures need theirs.
    virtual bool drawsPixels() const { return true; }
    // Whether textures are kept in main memory (a software renderer) rather than on a GPU.
    virtual bool texturesInMainMemory() const { return false; }
    // For a back-end that resamples a picture drawn at another size than its own every time it
    // draws it: the same resampling, for workers to do ahead (DrawList::SetPreparesPictures).
    virtual Picture::Stretch stretchAhead() const { return nullptr; }

    // Draws a whole frame (clear, then every command) and shows it.
    virtual void Render(const DrawList& list, Color clear) = 0;
    // Draws the list and reads the result back; nullptr where the back-end keeps no pixels.
    virtual std::shared_ptr<Picture> Capture(const DrawList& list, Color clear) = 0;
};

}  // namespace engine
