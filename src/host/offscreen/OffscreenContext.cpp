// EGL on the surfaceless platform, an ES 2 context and a framebuffer object to draw into.
#include "host/offscreen/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace offscreen {
namespace {

/// The process's one EGL display: started at the first context, kept to the end.
class Display {
public:
    // Built on the first call and only once, so a failed start is remembered: later contexts get
    // the same reason without another try.
    static Display& instance()
    {
        static Display display;
        return display;
    }
    EGLDisplay get() const { return display_; }
    const std::string& failure() const { return failure_; }

private:
    // Every early return leaves display_ at EGL_NO_DISPLAY and names the reason in failure_.
    // Callers test the display, so it is assigned only after eglInitialize has succeeded.
    Display()
    {
        // Before EGL reads its environment: the software rasterizer on every machine.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // Without a display this asks for the client extensions; an EGL that does not know the
        // query answers null, which counts as no surfaceless platform.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            failure_ = "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless)";
            return;
        }
        // An extension's function is looked up at run time, since the EGL library need not export
        // it for linking.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            failure_ = "EGL has no eglGetPlatformDisplayEXT";
            return;
        }
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            failure_ = "the surfaceless EGL display does not start";
            return;
        }
        display_ = display;
    }
    // Never terminated: ending EGL at exit unloads the driver before
    // LeakSanitizer looks, which leaves the driver's own allocations nameless.
    ~Display() = default;

    EGLDisplay display_ = EGL_NO_DISPLAY;
    std::string failure_;
};

} // namespace

// A context whose init() fails is destroyed here, and its destructor releases whatever init() had
// already made.
std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string& why)
{
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    if (!context->init(width, height, why)) return nullptr;
    return context;
}

bool OffscreenContext::init(int width, int height, std::string& why)
{
    if (width <= 0 || height <= 0) {
        why = "the frame size must be positive";
        return false;
    }
    Display& display = Display::instance();
    if (display.get() == EGL_NO_DISPLAY) {
        why = display.failure();
        return false;
    }
    // EGL looks for window support when no surface type is named, and this platform has no
    // windows. The pbuffer bit only widens the choice; no pbuffer is made.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed with no match, so the count is checked as well.
    if (!eglChooseConfig(display.get(), configAttributes, &config, 1, &configs) || configs < 1) {
        why = "EGL has no OpenGL ES 2 configuration";
        return false;
    }
    // The bound API decides which kind of context eglCreateContext makes, so this comes first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        why = "EGL does not offer OpenGL ES";
        return false;
    }
    // ES 2.0 is asked for, as a device gives; Mesa may hand out a later
    // version, so the renderer checks every extension before using it.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display.get(), config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        why = "EGL does not create an OpenGL ES 2 context";
        return false;
    }
    // Stored before anything else can fail: makeCurrent() reads it, and the destructor needs it to
    // release the context.
    context_ = context;
    if (!makeCurrent()) {
        why = "the OpenGL ES 2 context does not become current without a surface";
        return false;
    }
    // glGetString answers only with a current context, so the renderer cannot be checked earlier.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !std::strstr(renderer, "llvmpipe")) {
        why = std::string("the renderer is not llvmpipe but ") + (renderer ? renderer : "(none)");
        return false;
    }

    width_ = width;
    height_ = height;
    // The names go straight into the members, so the destructor also frees them when the
    // completeness check below fails.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Plain ES 2 offers only 16-bit colour formats for renderbuffers; this extension format keeps
    // the 8 bits a channel that Pixels holds.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        why = "the framebuffer object is incomplete";
        return false;
    }
    // There is no surface whose size could set the viewport, so it is set to the frame here.
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

// GL names belong to their context, so they are deleted with it current. Afterwards the thread has
// no current context, even if another one was current before: call that one's makeCurrent() before
// drawing on.
OffscreenContext::~OffscreenContext()
{
    EGLDisplay display = Display::instance().get();
    if (context_ == nullptr || display == EGL_NO_DISPLAY) return;
    if (makeCurrent()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (stencil_) glDeleteRenderbuffers(1, &stencil_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    }
    // A context that is still current would only be marked for deletion, so it is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
}

bool OffscreenContext::makeCurrent()
{
    EGLDisplay display = Display::instance().get();
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)))
        return false;
    // Still 0 during the first call from init(). Later calls rebind the object, so drawing returns
    // to the frame whatever was bound before.
    if (framebuffer_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

Pixels readFramebuffer(int width, int height)
{
    // A negative size becomes an empty picture instead of a huge vector length.
    width = std::max(width, 0);
    height = std::max(height, 0);
    Pixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // Rows must be packed tightly. With an alignment of 8 left by other code, a row of 3 pixels
    // would take 16 bytes instead of 12 and run past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    // GL counts rows from the bottom; pictures count them from the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swapping half the rows turns the picture over: with height 5, rows 0 and 4 and rows 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    return pixels;
}

// Reads whatever context and framebuffer are current, so call makeCurrent() first if another
// context has been used since.
Pixels OffscreenContext::readPixels() const
{
    return readFramebuffer(width_, height_);
}

} // namespace offscreen
