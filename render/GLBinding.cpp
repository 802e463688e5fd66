/*
 * Picks a GLX config that matches the window's visual, asks for a GL 2.1 compatibility context on
 * it and ties the context to a private X connection. CreateGLContext runs the steps in order:
 * check the surface type and GLX, sync Qt's connection, open the second one, choose the config,
 * create the context and make it current. The GLContext it returns owns the connection and the
 * context and releases them together. The visual, settled when the window was created, decides
 * which configs qualify.
 */
#include "render/GLBinding.h"

#include <QGuiApplication>
#include <QWindow>
#include <X11/Xlib.h>
#include <GL/glx.h>
#include <GL/glxext.h>

namespace {
// Qt would fall back to EGL on a server without GLX, but freeglut, which draws
// the solids, needs GLX and ends the process without it.
bool serverHasGlx()
{
    // Null when Qt runs on a platform other than X11, and then there is no X server to ask.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return false;
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(x11->display(), "GLX", &opcode, &event, &error);
}
} // namespace

QSurfaceFormat ViewSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(0);
    // The frame rate is the timer's; waiting for vertical blank would only
    // stall the user-interface thread.
    format.setSwapInterval(0);
    return format;
}

namespace {
// The config Qt chose the window's visual for. Mesa gives every config a
// visual of its own; where several share one, the closest to the view's
// format wins: depth 24, no stencil, no multisampling.
GLXFBConfig configForWindow(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || !attributes.visual)
        return nullptr;
    const VisualID visual = XVisualIDFromVisual(attributes.visual);
    const int wanted[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    GLXFBConfig best = nullptr;
    int bestCost = 0;
    for (int i = 0; i < count; ++i) {
        int id = 0, depth = 0, stencil = 0, samples = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id);
        if (VisualID(id) != visual)
            continue;
        glXGetFBConfigAttrib(display, configs[i], GLX_DEPTH_SIZE, &depth);
        glXGetFBConfigAttrib(display, configs[i], GLX_STENCIL_SIZE, &stencil);
        glXGetFBConfigAttrib(display, configs[i], GLX_SAMPLES, &samples);
        // Fewer depth bits than asked for lose precision; more cost speed only.
        const int cost = (depth < 24 ? 100 + 24 - depth : depth - 24) + 8 * stencil + 64 * samples;
        if (!best || cost < bestCost) {
            best = configs[i];
            bestCost = cost;
        }
    }
    // Only the array has to be freed; the config handle copied out of it stays valid.
    if (configs)
        XFree(configs);
    return best;
}

GLXContext createCompatibilityContext(Display* display, GLXFBConfig config)
{
    using CreateWithAttributes = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool,
                                                const int*);
    const auto createWithAttributes = reinterpret_cast<CreateWithAttributes>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    if (createWithAttributes) {
        const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 2,
                                  GLX_CONTEXT_MINOR_VERSION_ARB, 1,
                                  GLX_CONTEXT_PROFILE_MASK_ARB,
                                  GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
        if (GLXContext context = createWithAttributes(display, config, nullptr, True, attributes))
            return context;
    }
    // Reached when the entry point is missing or gives no context; this older call cannot name a
    // version or profile.
    return glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
}
} // namespace

GLContext::GLContext(Display* display, GLXContext context)
    : m_display(display)
    , m_context(context)
{
}

GLContext::~GLContext()
{
    // A context that is still current would only be marked for deletion, so it is released first.
    // The connection closes last because both steps before it use it.
    doneCurrent();
    glXDestroyContext(m_display, m_context);
    XCloseDisplay(m_display);
}

bool GLContext::makeCurrent(QWindow* window)
{
    if (!window)
        return false;
    const auto drawable = GLXDrawable(window->winId());
    // The drawable is compared too, since the context may be current on a different window from
    // the one asked for.
    if (glXGetCurrentContext() == m_context && glXGetCurrentDrawable() == drawable)
        return true;
    return glXMakeCurrent(m_display, drawable, m_context);
}

void GLContext::swapBuffers(QWindow* window)
{
    if (window)
        glXSwapBuffers(m_display, GLXDrawable(window->winId()));
}

void GLContext::doneCurrent()
{
    // Another context that is current on this thread is left alone.
    if (glXGetCurrentContext() == m_context)
        glXMakeCurrent(m_display, None, nullptr);
}

std::unique_ptr<GLContext> CreateGLContext(QWindow* window)
{
    if (!window || window->surfaceType() != QSurface::OpenGLSurface)
        throw GLContextError("Das Fenster bietet keine OpenGL-Zeichenfläche.");
    if (!serverHasGlx())
        throw GLContextError("Der X-Server bietet die Erweiterung GLX nicht an.");
    // The window must exist on the server before another connection names it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    XSync(x11->display(), False);
    Display* display = XOpenDisplay(DisplayString(x11->display()));
    if (!display)
        throw GLContextError("Die Verbindung zum X-Server für OpenGL ließ sich nicht öffnen.");
    const GLXFBConfig config = configForWindow(display, Window(window->winId()));
    GLXContext context = config ? createCompatibilityContext(display, config) : nullptr;
    // No GLContext owns the connection yet, so it is closed by hand before the throw.
    if (!context) {
        XCloseDisplay(display);
        throw GLContextError("Der Fensterserver bietet kein OpenGL an (GLX fehlt oder "
                             "kein passendes Pixelformat).");
    }
    // From here the pointer owns both handles, so the throw below releases them too. The
    // constructor is private, which rules out std::make_unique.
    std::unique_ptr<GLContext> result(new GLContext(display, context));
    if (!result->makeCurrent(window))
        throw GLContextError("Der OpenGL-Kontext ließ sich nicht aktivieren.");
    return result;
}

void DeleteGLContext(std::unique_ptr<GLContext>& context)
{
    context.reset();
}
