// SDL adapter: draws a DrawList with SDL_Renderer.
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SdlMemory.h"
#include "engine/render/SoftwareBlend.h"

namespace engine {

// DrawFrame hands a list's vertices to SDL_RenderGeometry through a reinterpret_cast, without
// copying, so both structs must agree in size and in where the colour and the texture coordinates
// sit. A change to DrawVertex that breaks this stops the build here instead of scrambling what is
// drawn.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }
}  // namespace

// The surface holds the pixels and the software renderer draws into it; the returned object owns
// both. A set surface_ is what later tells the other methods that they may reach the pixels
// directly.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("[SdlRenderer] Offscreen size must be positive");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("[SdlRenderer] Cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("[SdlRenderer] Cannot create the software renderer: ") + SDL_GetError());
        // A software renderer does not own its surface, and no SdlRenderer exists yet to free it.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->renderer_ = renderer;
    r->surface_ = surface;
    r->backendName_ = "offscreen";
    r->software_ = true;
    CleanUpSdlOnWorkers();  // its pictures are stretched on the workers
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return r;
}

// Tries a hardware renderer first, then software without the vsync flag. The window stays the
// caller's: the destructor destroys the renderer but not the window.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::Warning(std::string("[SdlRenderer] No hardware renderer (") + SDL_GetError() + "); using software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("[SdlRenderer] Cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->renderer_ = renderer;
    r->window_ = window;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    r->backendName_ = std::string("window/") + (info.name ? info.name : "?");
    // Taken from what SDL reports rather than from the argument, because the renderer obtained may
    // differ from the one asked for, above all after the software fallback.
    r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (r->software_) CleanUpSdlOnWorkers();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return r;
}

// Textures go before the renderer they belong to, and the surface goes last because the renderer
// draws into it. The stretches are plain surfaces, tied to no renderer.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : stretches_) SDL_FreeSurface(entry.surface);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// A window is only asked to change; width() and height() then report what SDL made of it.
// Offscreen, the new surface and renderer are both made before the old pair is touched, so a
// failure leaves the old size working. The kept stretches survive, since they do not depend on the
// renderer.
bool SdlRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
        return true;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("[SdlRenderer] Cannot create the offscreen surface: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("[SdlRenderer] Cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    // Textures belong to the renderer that made them; pictures upload again on first use.
    for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
    // Without this, TextureFor would find the old entries and hand out textures that are already
    // destroyed.
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    // The draw blend mode is state of the renderer, so a new one needs it set again for
    // translucent fills to blend.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

namespace {

// What SDL's software renderer does to a picture it draws at another size before it copies it:
// a linear stretch into a picture of the drawn size, which it then copies like any other.
bool StretchAsSdlDraws(const PixelBuffer& from, int fromWidth, int fromHeight, PixelBuffer& to, int toWidth, int toHeight) {
    // Both surfaces only wrap the caller's memory, so freeing them leaves the pixels alone. `to`
    // must already hold toWidth × toHeight × 4 bytes, in rows without padding.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(from.data()), fromWidth, fromHeight,
                                                             32, fromWidth * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormatFrom(to.data(), toWidth, toHeight, 32, toWidth * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = source && target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
    return ok;
}

// The picture pixels a quad's texture coordinates cover.
SDL_Rect SourceRect(const DrawVertex* v, int width, int height) {
    // Corner 1 lies to the right of corner 0, and corner 3 below it. With a picture 64 pixels
    // wide, u from 0.25 to 0.75 gives x = 16 and a width of 32. Mirrored coordinates give a
    // negative width or height, which the callers test for before copying.
    const float pw = static_cast<float>(width), ph = static_cast<float>(height);
    return {static_cast<int>(std::lround(v[0].u * pw)), static_cast<int>(std::lround(v[0].v * ph)),
            static_cast<int>(std::lround((v[1].u - v[0].u) * pw)), static_cast<int>(std::lround((v[3].v - v[0].v) * ph))};
}

}  // namespace

// The function works only on the buffers passed to it and touches no renderer, which is what lets
// a worker call it.
Picture::Stretch SdlRenderer::stretchAhead() const { return software_ ? &StretchAsSdlDraws : nullptr; }

// Uploads a picture on its first use and finds it by id from then on; the pixels are not uploaded
// again while the entry lasts. Returns null for no picture, an empty one, or one whose texture
// could not be made.
SdlRenderer::TextureEntry* SdlRenderer::TextureFor(const std::shared_ptr<const Picture>& picture) {
    if (!picture || picture->width() == 0 || picture->height() == 0) return nullptr;
    auto it = textures_.find(picture->id());
    if (it != textures_.end()) return it->second.texture ? &it->second : nullptr;
    // The pixels first: reading them may stock the memory the texture is about to take.
    const PixelBuffer& pixels = picture->pixels();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture->width(), picture->height());
    if (!texture) {
        Log::Error("[SdlRenderer] Cannot make a texture for " + picture->name() + ": " + SDL_GetError());
        // An entry with no texture remembers the failure, so the error is not logged and the
        // creation not retried on every frame.
        textures_[picture->id()] = {nullptr, picture};
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), picture->width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureEntry& entry = textures_[picture->id()];
    // The last value records that blending is on, as set just above. DrawFrame compares against it
    // to skip needless mode changes, so it must stay in step with the texture's real mode.
    entry = {texture, picture, picture->opaque(), true};
    return &entry;
}

// Entries refer to their pictures weakly, so this cache keeps no picture alive; a texture goes at
// the first sweep after its picture's last owner lets go.
void SdlRenderer::ReleaseUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.picture.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws the commands in list order, each by the first way that fits: DrawsItself, a plain fill or
// texture copy for upright quads, or SDL_RenderGeometry for the rest. It does not present the
// frame; the callers decide when.
void SdlRenderer::DrawFrame(const DrawList& list, Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);

    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    bool clipping = false;
    int targetWidth = 0, targetHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &targetWidth, &targetHeight);
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.clipped) {
            const SDL_Rect clip{cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height};
            // Nothing could show, so the command is dropped before the renderer's clip changes,
            // and `clipping` still describes the clip that is set.
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        const DrawVertex* v = vertices.data() + cmd.firstVertex;
        // A quad's edges are rounded one by one, so neighbouring quads (the slices of a panel) meet
        // without seams or overlaps, and a right edge at the screen's edge reaches it.
        SDL_FRect dst{};
        SDL_Rect src{};
        if (cmd.axisAlignedQuad) {
            // Quads spanning 0 to 10.4 and 10.4 to 20.6 become 0 to 10 and 10 to 21, sharing the
            // edge at 10. Rounding the second one's width of 10.2 by itself would end it at 20, a
            // pixel short.
            const float x0 = std::round(v[0].x), y0 = std::round(v[0].y);
            dst = {x0, y0, std::round(v[1].x) - x0, std::round(v[3].y) - y0};
            if (dst.w <= 0 || dst.h <= 0) continue;
            if (cmd.picture) src = SourceRect(v, cmd.picture->width(), cmd.picture->height());
        }
        // A picture drawn whole at another size, stretched ahead by a worker, is copied as it is:
        // what SDL draws after stretching it itself. Not when the copy is clipped, since SDL then
        // stretches only the part inside.
        std::shared_ptr<const Picture> stretched;
        const float x1 = dst.x + dst.w, y1 = dst.y + dst.h;
        // A 64×64 picture drawn at 100×50 qualifies when its coordinates run from 0 to 1; with u
        // ending at 0.5, src.w is 32 and it does not. Without a ready stretch, the code below
        // scales from the original.
        if (software_ && cmd.axisAlignedQuad && cmd.picture && src.x == 0 && src.y == 0 && src.w == cmd.picture->width() &&
            src.h == cmd.picture->height() && ClipRect{0, 0, targetWidth, targetHeight}.Contains(dst.x, dst.y, x1, y1) &&
            (!cmd.clipped || cmd.clip.Contains(dst.x, dst.y, x1, y1)))
            stretched = cmd.picture->StretchedTo(static_cast<int>(dst.w), static_cast<int>(dst.h));
        // The stretched picture has its own pixel size, so the rectangle measured in the
        // original's pixels no longer applies.
        if (stretched) src = {0, 0, stretched->width(), stretched->height()};
        // A false result means nothing was drawn, so the command carries on to SDL below.
        if (ownBlending_ && surface_ && cmd.axisAlignedQuad && DrawsItself(cmd, v, dst, src, stretched, targetWidth, targetHeight))
            continue;
        TextureEntry* entry = TextureFor(stretched ? stretched : cmd.picture);
        // A picture without a texture is skipped; going on would paint its quad as a solid block
        // of the tint colour.
        if (cmd.picture && !entry) continue;
        SDL_Texture* texture = entry ? entry->texture : nullptr;
        auto blend = [entry](bool needed) {
            if (needed == entry->blending) return;
            SDL_SetTextureBlendMode(entry->texture, needed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            entry->blending = needed;
        };
        if (cmd.axisAlignedQuad) {
            // The first corner's colour stands for the whole quad, so a quad whose corners differ
            // in colour must not be marked axisAlignedQuad.
            const Rgba8 c = v[0].color;
            if (!texture) {
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &dst);
                continue;
            }
            // A mirrored or empty source cannot go through a rectangle copy; it falls through to
            // SDL_RenderGeometry, which takes the coordinates as they are.
            if (v[1].u > v[0].u && v[3].v > v[0].v && src.w > 0 && src.h > 0) {
                blend(!entry->opaque || c.a < 255);
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
                continue;
            }
        }
        // Tint and alpha stay on a texture from an earlier copy. They are reset because the
        // vertices carry the colour here, and it would otherwise be applied on top of the old
        // tint.
        if (texture) {
            blend(true);  // vertex colours may fade it, and the edges of turned quads need blending
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        // The vertex pointer already starts at this command's first vertex, so its indices count
        // from there and not from the start of the list.
        SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(v), static_cast<int>(cmd.vertexCount),
                           indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount));
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Finds or makes the part `src` of a picture, scaled to the given size. The surface belongs to
// stretches_: callers must not free it, nor keep it past ReleaseOldStretches. Each use stamps the
// current frame, which is what keeps it from being released. A failure is not remembered, so the
// next draw tries again.
SDL_Surface* SdlRenderer::StretchOf(const Picture& picture, const SDL_Rect& src, int width, int height) {
    const StretchKey key{picture.id(), src.x, src.y, src.w, src.h, width, height};
    auto it = stretches_.find(key);
    if (it != stretches_.end()) {
        it->second.lastFrame = frames_;
        return it->second.surface;
    }
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels().data()), picture.width(),
                                                            picture.height(), 32, picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect from = src;
    const bool ok = whole && stretched && SDL_SoftStretchLinear(whole, &from, stretched, nullptr) == 0;
    SDL_FreeSurface(whole);
    if (!ok) {
        SDL_FreeSurface(stretched);
        return nullptr;
    }
    // A 200×100 stretch counts as 80,000 bytes. ReleaseOldStretches subtracts by the same formula,
    // so the two must change together or the total drifts.
    stretchBytes_ += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    stretches_[key] = {stretched, frames_};
    return stretched;
}

void SdlRenderer::ReleaseOldStretches() {
    // A picture drawn at a size that changes every frame (a growing popup) leaves a stretch per
    // frame behind: those go soon, and all that was not drawn lately goes once they add up.
    const bool crowded = stretchBytes_ > kStretchBudgetBytes;
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        const std::uint64_t age = frames_ - it->second.lastFrame;
        // Render calls this before advancing frames_, so age 0 means drawn in the frame just
        // shown, and such a stretch stays even over budget. `crowded` is settled once before the
        // loop, so a crowded pass drops everything older, not just enough to get under the budget.
        if (age > kStretchKeptFrames || (crowded && age > 0)) {
            stretchBytes_ -= static_cast<size_t>(it->second.surface->w) * static_cast<size_t>(it->second.surface->h) * 4;
            SDL_FreeSurface(it->second.surface);
            it = stretches_.erase(it);
        } else {
            ++it;
        }
    }
}

// Writes straight into surface_ in place of SDL's renderer, for fills, tinted copies and scaled
// copies. True means the command is done; false is returned before any pixel is written, so the
// caller can still draw it through SDL.
bool SdlRenderer::DrawsItself(const DrawCommand& cmd, const DrawVertex* v, const SDL_FRect& dst, const SDL_Rect& src,
                              const std::shared_ptr<const Picture>& stretched, int targetWidth, int targetHeight) {
    const Rgba8 c = v[0].color;
    const PixelRect screen{0, 0, targetWidth, targetHeight};
    const PixelRect clip =
        cmd.clipped ? PixelRect{cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height}.Intersect(screen) : screen;
    const PixelRect area{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    const PixelRows target{static_cast<std::uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch};
    if (!cmd.picture) {
        // SDL queues its drawing, so commands issued earlier may not have reached the surface yet.
        // Without the flush they would land on top of this one, out of order.
        SDL_RenderFlush(renderer_);
        BlendFill(target, area, clip, c);
        return true;
    }
    const Picture& picture = *cmd.picture;
    if (picture.width() == 0 || picture.height() == 0) return false;
    if (!(v[1].u > v[0].u && v[3].v > v[0].v && src.w > 0 && src.h > 0)) return false;
    // The rounded coordinates may reach past the picture, and the rows below are addressed
    // directly from its pixels.
    if (src.x < 0 || src.y < 0 || src.x + src.w > picture.width() || src.y + src.h > picture.height()) return false;
    const bool blend = !picture.opaque() || c.a < 255;
    // As SDL decides whether a copy is modulated, which picks its blitter.
    const bool modulated = (c.r & c.g & c.b) != 255 || c.a != 255;
    const bool atSize = stretched || (src.w == area.width && src.h == area.height);
    // A plain copy, blended or not, is SDL's own fast path.
    if (atSize && !modulated) return false;
    PixelRows source;
    if (stretched) {
        source = {const_cast<std::uint8_t*>(stretched->pixels().data()), stretched->width(), stretched->height(), stretched->width() * 4};
    } else if (atSize) {
        // Starts at the first pixel of the part but keeps the whole picture's row length: in a
        // picture 64 wide, a part at (16, 8) starts (8 × 64 + 16) × 4 = 2112 bytes in.
        source = {const_cast<std::uint8_t*>(picture.pixels().data()) + (static_cast<size_t>(src.y) * picture.width() + src.x) * 4,
                  src.w, src.h, picture.width() * 4};
    } else {
        // SDL stretches the part of the source rectangle left by a clip that cuts a copy lying
        // on the screen; everywhere else it stretches the whole rectangle to the drawn size
        // first (off the screen's edge too), which is what the kept stretch is.
        const PixelRect shown = screen.Intersect(area);
        const bool onScreen = shown.width == area.width && shown.height == area.height;
        if (onScreen && cmd.clipped && !cmd.clip.Contains(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)) return false;
        SDL_Surface* scaled = StretchOf(picture, src, area.width, area.height);
        if (!scaled) return false;
        if (!modulated) {
            SDL_SetSurfaceBlendMode(scaled, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_Rect kept{};
            // The clip belongs to the surface the renderer also draws into, so it is saved here
            // and put back after the blit. Queued drawing is flushed before the clip changes.
            SDL_GetClipRect(surface_, &kept);
            const SDL_Rect limit{clip.x, clip.y, clip.width, clip.height};
            SDL_RenderFlush(renderer_);
            SDL_SetClipRect(surface_, &limit);
            // SDL_BlitSurface writes the clipped rectangle back into its destination argument,
            // hence a local copy.
            SDL_Rect to{area.x, area.y, area.width, area.height};
            SDL_BlitSurface(scaled, nullptr, surface_, &to);
            SDL_SetClipRect(surface_, &kept);
            return true;
        }
        source = {static_cast<std::uint8_t*>(scaled->pixels), scaled->w, scaled->h, scaled->pitch};
    }
    SDL_RenderFlush(renderer_);
    ModulatedCopy(target, area.x, area.y, clip, source, c, blend);
    return true;
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
    DrawFrame(list, clear);
    SDL_RenderPresent(renderer_);
    ReleaseOldStretches();
    // Stretches are checked every frame, but textures only every 120th, since that walks the whole
    // map just to find pictures that are gone.
    if (++frames_ % 120 == 0) ReleaseUnusedTextures();
}

// Draws the frame as Render does but leaves frames_ alone and releases nothing, so captures do not
// age the caches.
std::shared_ptr<Picture> SdlRenderer::Capture(const DrawList& list, Color clear) {
    DrawFrame(list, clear);
    const int w = width(), h = height();
    auto picture = std::make_shared<Picture>(w, h, "screenshot");
    if (surface_) {
        // The software renderer draws straight into the surface; flushing makes it current.
        SDL_RenderFlush(renderer_);
        SDL_LockSurface(surface_);
        const auto* src = static_cast<const std::uint8_t*>(surface_->pixels);
        for (int y = 0; y < h; ++y)
            std::memcpy(picture->pixels().data() + static_cast<size_t>(y) * w * 4, src + static_cast<size_t>(y) * surface_->pitch,
                        static_cast<size_t>(w) * 4);
        // The rows were copied one at a time because the surface's pitch may be longer than w × 4,
        // while the picture's rows are packed.
        SDL_UnlockSurface(surface_);
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels().data(), w * 4) != 0) {
        Log::Error(std::string("[SdlRenderer] Cannot read the frame back: ") + SDL_GetError());
        return nullptr;
    }
    // Presenting comes after the read, because the back buffer's contents are not defined once it
    // has been presented. An offscreen surface has nothing to show.
    if (!surface_) SDL_RenderPresent(renderer_);
    return picture;
}

}  // namespace engine
