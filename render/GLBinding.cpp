#include "render/GLBinding.h"

#include <QOpenGLContext>
#include <QWindow>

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
