// WebGL adapter: draws a DrawList through the GLES2 API. Everything but the canvas's context and
// size (WebGlRenderer::Canvas, at the end) is plain GLES2, which a desktop GL ES context runs too.
#include "engine/render/WebGlRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawBatches.h"

namespace engine {

namespace {

// Clamps to 0..1 before rounding to the nearest byte, so 0.5 gives 127.5 and then 128. A NaN
// becomes 0, because fmax returns its other argument.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

// Screen pixels (y down) to clip space; texture times vertex colour, as SDL modulates a copy.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 texCoord;
uniform vec2 toClip;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_Position = vec4(position * toClip + vec2(-1.0, 1.0), 0.0, 1.0);
    vColor = color;
    vTexCoord = texCoord;
}
)";

// High precision where the device has it: a background's texture coordinates need more than
// mediump's 10 bits to land on the right texel.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(picture, vTexCoord) * vColor;
}
)";

// Fixed attribute locations: Init binds the shader's names to them before linking, and Draw uses
// them without asking the program.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

// Returns a shader the caller must delete, or 0 with the reason in error, which must not be null.
// The driver's log is cut at 511 characters.
GLuint CompileShader(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = std::string(kind == GL_VERTEX_SHADER ? "the vertex" : "the fragment") + " shader does not compile: " + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Everything that belongs to one GL context. Init fills it, Draw uses it, and Release or Forget
// empties it so that Init can run again on a restored context. Its GL calls need the context to be
// current.
struct WebGlRenderer::Gl {
    GLuint program = 0, vertexBuffer = 0, indexBuffer = 0;
    GLuint white = 0;  // what untextured triangles sample, so one program draws everything
    GLint toClip = -1;
    GLint maxTextureSize = 0;
    DrawBatches batches;
    // Kept between captures so that its memory is reused.
    std::vector<std::uint8_t> readBack;
    // The weak pointer lets the picture die while its texture is cached; ReleaseUnusedTextures
    // notices that later.
    struct Texture {
        GLuint id = 0;  // 0: the picture could not be uploaded; not tried again
        std::weak_ptr<const Picture> picture;
    };
    // Keyed by the picture's id. Failed pictures have entries too, so the size of the map is not
    // the number of GL textures.
    std::unordered_map<std::uint64_t, Texture> textures;

    bool Init(std::string* error);
    // Deletes what the live context holds.
    void Release();
    // The context is gone and took every object with it.
    void Forget();
    GLuint TextureFor(const std::shared_ptr<const Picture>& picture);
    void ReleaseUnusedTextures();
    void Draw(const DrawList& list, int width, int height, Color clear);
    void ReadPixels(int width, int height, Picture& into);
};

// Builds the program, buffers and white texture and sets the state that Draw relies on but does
// not set again. It runs for the first context and again after each restore, since a new context
// starts with GL's defaults.
bool WebGlRenderer::Gl::Init(std::string* error) {
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vertexShader) return false;
    const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fragmentShader) {
        glDeleteShader(vertexShader);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Locations take effect at the next link, so these calls must come before glLinkProgram.
    glBindAttribLocation(program, kPosition, "position");
    glBindAttribLocation(program, kColor, "color");
    glBindAttribLocation(program, kTexCoord, "texCoord");
    glLinkProgram(program);
    // The attached program keeps the shaders alive; these calls only make them go away together
    // with it.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        *error = std::string("the shaders do not link: ") + log;
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    glUseProgram(program);
    toClip = glGetUniformLocation(program, "toClip");
    // Texture unit 0, the one Draw makes active. The uniform belongs to the program in use, hence
    // glUseProgram first.
    glUniform1i(glGetUniformLocation(program, "picture"), 0);

    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    // GL's default minifying filter wants mipmaps. With only level 0 present, the texture would be
    // incomplete and sample as black instead of white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    // SDL's blend mode: colour by source alpha over what is there, alpha added under it.
    glEnable(GL_BLEND);
    // Source alpha 0.5 over an opaque pixel gives half of each colour, and alpha 0.5 + 1 × 0.5 =
    // 1, so an opaque target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    // RGBA8 rows are a multiple of four bytes at any width, so neither uploads nor ReadPixels meet
    // padding between rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (GLuint attribute : {kPosition, kColor, kTexCoord}) glEnableVertexAttribArray(attribute);
    return true;
}

// Needs the live context to be current. Names that are still 0 are skipped, so it also cleans up
// after an Init that stopped halfway.
void WebGlRenderer::Gl::Release() {
    for (auto& [id, texture] : textures)
        if (texture.id) glDeleteTextures(1, &texture.id);
    if (white) glDeleteTextures(1, &white);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (program) glDeleteProgram(program);
    Forget();
}

// Makes no GL calls, as there may be no context to take them. Clearing the map also drops the
// failed entries, so those pictures get another try on the next context.
void WebGlRenderer::Gl::Forget() {
    textures.clear();
    program = vertexBuffer = indexBuffer = white = 0;
    toClip = -1;
}

// Answers the cached texture or uploads the picture on first sight; 0 means that it cannot be
// drawn. A failure is cached like a success, so it is logged once and not repeated every frame.
GLuint WebGlRenderer::Gl::TextureFor(const std::shared_ptr<const Picture>& picture) {
    auto it = textures.find(picture->id());
    if (it != textures.end()) return it->second.id;
    // Entered with id 0 before anything can fail, so each early return below leaves the mark of a
    // failed picture behind.
    Texture& entry = textures[picture->id()];
    entry.picture = picture;
    // Checked before the pixels are asked for, so a picture that cannot fit is never uploaded.
    if (picture->width() > maxTextureSize || picture->height() > maxTextureSize) {
        Log::Error("[WebGlRenderer] " + picture->name() + " is " + std::to_string(picture->width()) + " × " +
                   std::to_string(picture->height()) + " pixels, more than this GPU's textures hold (" +
                   std::to_string(maxTextureSize) + "); it is not drawn");
        return 0;
    }
    const PixelBuffer& pixels = picture->pixels();
    // Empties GL's queue of earlier errors, so that the check after glTexImage2D reports on this
    // upload alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Linear without mipmaps, since only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering at an edge from mixing in texels of the opposite edge. WebGL 1 also
    // requires clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture->width(), picture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (const GLenum failure = glGetError(); failure != GL_NO_ERROR) {
        Log::Error("[WebGlRenderer] Cannot make a texture for " + picture->name() + " (GL error " + std::to_string(failure) + ")");
        glDeleteTextures(1, &id);
        return 0;
    }
    entry.id = id;
    return id;
}

// Drops entries whose picture no longer exists, including failed ones, which have no texture to
// delete. erase answers the next entry, so the iterator is advanced only when nothing was erased.
void WebGlRenderer::Gl::ReleaseUnusedTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.picture.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws one frame: groups the list into batches, clears, uploads all vertices and indices once,
// then issues one draw call per batch. The batches keep their order, which blending depends on.
void WebGlRenderer::Gl::Draw(const DrawList& list, int width, int height, Color clear) {
    batches.Build(list, width, height);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor, so it has to be off for the whole canvas to be cleared.
    glDisable(GL_SCISSOR_TEST);
    // Rounded to whole bytes first, so the background gets the same steps as ToByte: 0.5 is
    // cleared as 128/255.
    glClearColor(ToByte(clear.r) / 255.0f, ToByte(clear.g) / 255.0f, ToByte(clear.b) / 255.0f, ToByte(clear.a) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // An empty list still leaves a cleared frame.
    if (batches.batches().empty()) return;

    glUseProgram(program);
    // For an 800 × 600 canvas the factors are 2/800 and -2/600. With the shader's offset, pixel
    // (0, 0) lands on (-1, 1), the top left, and (800, 600) on (1, -1).
    glUniform2f(toClip, 2.0f / static_cast<float>(width), -2.0f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches.vertices().size() * sizeof(DrawVertex)),
                 batches.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches.indices().size() * sizeof(std::uint16_t)),
                 batches.indices().data(), GL_STREAM_DRAW);

    GLuint bound = 0;
    bool scissoring = false;
    ClipRect scissor;
    // Stands for no segment yet, so that the first batch drawn sets the attribute pointers.
    std::uint32_t segment = ~0u;
    for (const DrawBatch& batch : batches.batches()) {
        const GLuint texture = batch.picture ? TextureFor(batch.picture) : white;
        // The picture has no texture; the rest of the frame is still drawn.
        if (!texture) continue;
        if (texture != bound) {
            glBindTexture(GL_TEXTURE_2D, texture);
            bound = texture;
        }
        if (batch.scissored != scissoring) {
            if (batch.scissored)
                glEnable(GL_SCISSOR_TEST);
            else
                glDisable(GL_SCISSOR_TEST);
            scissoring = batch.scissored;
            scissor = {};
        }
        if (batch.scissored && batch.scissor != scissor) {
            // GL counts rows from the bottom.
            glScissor(batch.scissor.x, height - batch.scissor.y - batch.scissor.height, batch.scissor.width, batch.scissor.height);
            scissor = batch.scissor;
        }
        // Indices are 16 bits wide and reach only 65536 vertices, and GLES2 has no base vertex for
        // a draw call. Larger frames are therefore split into segments, and moving the attribute
        // pointers makes index 0 mean the segment's first vertex.
        if (batch.segmentStart != segment) {
            const std::size_t base = static_cast<std::size_t>(batch.segmentStart) * sizeof(DrawVertex);
            const GLsizei stride = sizeof(DrawVertex);
            glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(DrawVertex, x)));
            // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
            glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(DrawVertex, color)));
            glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(DrawVertex, u)));
            segment = batch.segmentStart;
        }
        // The last argument is an offset in bytes into the bound index buffer: first index 6
        // starts at byte 12.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint16_t)));
    }
    if (scissoring) glDisable(GL_SCISSOR_TEST);
}

// Copies the frame just drawn into a picture, which must already hold width × height RGBA pixels.
void WebGlRenderer::Gl::ReadPixels(int width, int height, Picture& into) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    readBack.resize(row * static_cast<std::size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
    // GL's first row is the bottom one.
    std::uint8_t* to = into.pixels().data();
    // Turns the rows over: with height 3, row 0 of the picture comes from row 2 of the read-back.
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<std::size_t>(y) * row, readBack.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
}

// The part that knows it runs in a browser: the canvas, its WebGL context and its size.
EM_JS(bool, SetCanvasPixelSize, (const char* selector, int width, int height), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return false;
    canvas.width = width;
    canvas.height = height;
    return true;
});

// Owns the WebGL context of one canvas; a context of 0 means that none was opened.
struct WebGlRenderer::Canvas {
    std::string selector;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int version = 0;

    // The callbacks hold a plain pointer to the renderer, so they are removed before the context
    // goes; a later event would otherwise reach a destroyed object.
    ~Canvas() {
        if (!context) return;
        emscripten_set_webglcontextlost_callback(selector.c_str(), nullptr, true, nullptr);
        emscripten_set_webglcontextrestored_callback(selector.c_str(), nullptr, true, nullptr);
        emscripten_webgl_destroy_context(context);
    }

    // Creates the context, makes it current and registers the loss and restore callbacks. The
    // owner must keep its address for as long as they are registered.
    bool Open(WebGlRenderer* owner) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        // The page never shows through the game, and SDL draws without multisampling.
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_FALSE;
        attributes.stencil = EM_FALSE;
        attributes.antialias = EM_FALSE;
        attributes.premultipliedAlpha = EM_FALSE;
        // The browser may discard the drawing buffer once it has shown it, so Capture has to read
        // in the same call that draws.
        attributes.preserveDrawingBuffer = EM_FALSE;
        attributes.enableExtensionsByDefault = EM_TRUE;
        // WebGL 2 first, then WebGL 1; the first that opens is kept.
        for (int major : {2, 1}) {
            attributes.majorVersion = major;
            context = emscripten_webgl_create_context(selector.c_str(), &attributes);
            if (context > 0) {
                version = major;
                break;
            }
        }
        // Failures can be negative, and they are stored as 0 because the destructors test only for
        // that.
        if (context <= 0) {
            context = 0;
            return false;
        }
        emscripten_webgl_make_context_current(context);
        emscripten_set_webglcontextlost_callback(selector.c_str(), owner, true, [](int, const void*, void* user) -> EM_BOOL {
            static_cast<WebGlRenderer*>(user)->OnContextLost();
            return EM_TRUE;  // asks the browser to give the context back
        });
        emscripten_set_webglcontextrestored_callback(selector.c_str(), owner, true, [](int, const void*, void* user) -> EM_BOOL {
            static_cast<WebGlRenderer*>(user)->OnContextRestored();
            return EM_TRUE;
        });
        return true;
    }

    // Asks the browser directly, since a context can be lost before the event that reports it is
    // delivered.
    bool Lost() const { return emscripten_is_webgl_context_lost(context); }

    void Size(int& width, int& height) const {
        // A failed query then reads as 0 × 0, which DrawFrame refuses.
        width = height = 0;
        emscripten_get_canvas_element_size(selector.c_str(), &width, &height);
    }

    // Not emscripten_set_canvas_element_size: it reads the context's viewport first, which a
    // lost context answers with null, and throws.
    bool SetSize(int width, int height) const { return SetCanvasPixelSize(selector.c_str(), width, height); }
};

WebGlRenderer::WebGlRenderer() : canvas_(std::make_unique<Canvas>()), gl_(std::make_unique<Gl>()) {}

// Runs before the members are destroyed, so the context still exists while Release deletes its
// objects. A lost context has nothing left to delete.
WebGlRenderer::~WebGlRenderer() {
    if (canvas_->context && !lost_) {
        emscripten_webgl_make_context_current(canvas_->context);
        gl_->Release();
    }
}

// When opening or Init fails, destroying r undoes whatever was already made.
std::unique_ptr<WebGlRenderer> WebGlRenderer::Create(const std::string& canvasSelector) {
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<WebGlRenderer> r(new WebGlRenderer());
    r->canvas_->selector = canvasSelector;
    if (!r->canvas_->Open(r.get())) {
        Log::Error("[WebGlRenderer] The canvas " + canvasSelector + " has no WebGL context");
        return nullptr;
    }
    std::string error;
    if (!r->gl_->Init(&error)) {
        Log::Error("[WebGlRenderer] Cannot draw on " + canvasSelector + ": " + error);
        return nullptr;
    }
    r->backendName_ = r->canvas_->version == 2 ? "webgl2" : "webgl";
    return r;
}

int WebGlRenderer::width() const {
    int w = 0, h = 0;
    canvas_->Size(w, h);
    return w;
}

int WebGlRenderer::height() const {
    int w = 0, h = 0;
    canvas_->Size(w, h);
    return h;
}

// Only the canvas changes here; the next frame asks for the size anew. Setting a canvas's size
// also clears it, so it stays blank until that frame.
bool WebGlRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    return canvas_->SetSize(width, height);
}

// Counts cached pictures, including those that failed to upload.
size_t WebGlRenderer::textureCount() const { return gl_->textures.size(); }

void WebGlRenderer::OnContextLost() {
    if (lost_) return;
    lost_ = true;
    gl_->Forget();
    Log::Warning("[WebGlRenderer] The browser took the WebGL context; nothing is drawn until it gives it back");
}

// Rebuilds the GL objects in the returned context. The texture map was emptied at the loss, so
// TextureFor uploads each picture when it is next drawn.
void WebGlRenderer::OnContextRestored() {
    emscripten_webgl_make_context_current(canvas_->context);
    std::string error;
    if (!gl_->Init(&error)) {
        Log::Error("[WebGlRenderer] The WebGL context came back but cannot draw: " + error);
        // lost_ stays true, so DrawFrame keeps refusing instead of drawing without a program.
        return;
    }
    lost_ = false;
    Log::Info("[WebGlRenderer] The WebGL context is back; pictures upload again as they are drawn");
}

// Answers whether a frame was drawn. lost_ covers the time until OnContextRestored has rebuilt the
// objects, and Lost() the time before the loss event arrives.
bool WebGlRenderer::DrawFrame(const DrawList& list, Color clear) {
    if (lost_ || canvas_->Lost()) return false;
    int w = 0, h = 0;
    canvas_->Size(w, h);
    // A canvas without pixels would make Draw divide by zero for toClip.
    if (w <= 0 || h <= 0) return false;
    gl_->Draw(list, w, h, clear);
    return true;
}

void WebGlRenderer::Render(const DrawList& list, Color clear) {
    // The browser shows what was drawn once the frame's callback returns.
    DrawFrame(list, clear);
    // Looks for dead pictures on every 120th call, about every two seconds at 60 frames a second,
    // rather than walking the map each frame.
    if (++frames_ % 120 == 0 && !lost_) gl_->ReleaseUnusedTextures();
}

// Draws the list afresh and reads it back at once, since an earlier frame may no longer be in the
// drawing buffer.
std::shared_ptr<Picture> WebGlRenderer::Capture(const DrawList& list, Color clear) {
    if (!DrawFrame(list, clear)) {
        Log::Error("[WebGlRenderer] No frame to read back: " + std::string(lost_ ? "the WebGL context is lost" : "the canvas has no pixels"));
        return nullptr;
    }
    int w = 0, h = 0;
    canvas_->Size(w, h);
    auto picture = std::make_shared<Picture>(w, h, "screenshot");
    gl_->ReadPixels(w, h, *picture);
    return picture;
}

}  // namespace engine
