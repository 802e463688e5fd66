#include "render/GLBinding.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>
#include <X11/Xlib.h>

namespace {
// Qt would fall back to EGL on a server without GLX, but freeglut, which draws
// the solids, needs GLX and ends the process without it.
bool serverHasGlx()
{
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

std::unique_ptr<QOpenGLContext> CreateGLContext(QWindow* window)
{
    if (!window || window->surfaceType() != QSurface::OpenGLSurface)
        throw GLContextError("Das Fenster bietet keine OpenGL-Zeichenfläche.");
    if (!serverHasGlx())
        throw GLContextError("Der X-Server bietet die Erweiterung GLX nicht an.");
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(ViewSurfaceFormat());
    if (!context->create())
        throw GLContextError("Der Fensterserver bietet kein OpenGL an (GLX fehlt oder "
                             "kein passendes Pixelformat).");
    if (!context->makeCurrent(window))
        throw GLContextError("Der OpenGL-Kontext ließ sich nicht aktivieren.");
    return context;
}

void DeleteGLContext(std::unique_ptr<QOpenGLContext>& context)
{
    if (!context)
        return;
    context->doneCurrent();
    context.reset();
}
