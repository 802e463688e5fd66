#include "app/GLBinding.h"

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

GLContext::GLContext(std::unique_ptr<QOpenGLContext> context) : m_context(std::move(context)) { }

GLContext::~GLContext()
{
    doneCurrent();
}

bool GLContext::makeCurrent(QWindow* window)
{
    if (!window)
        return false;
    if (QOpenGLContext::currentContext() == m_context.get() && m_context->surface() == window)
        return true;
    return m_context->makeCurrent(window);
}

void GLContext::swapBuffers(QWindow* window)
{
    if (window)
        m_context->swapBuffers(window);
}

void GLContext::doneCurrent()
{
    if (QOpenGLContext::currentContext() == m_context.get())
        m_context->doneCurrent();
}

std::unique_ptr<GLContext> CreateGLContext(QWindow* window)
{
    if (!window || window->surfaceType() != QSurface::OpenGLSurface || !window->handle() ||
        !window->supportsOpenGL())
        throw GLContextError("Das Fenster bietet keine OpenGL-Zeichenfläche.");
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(ViewSurfaceFormat());
    if (!context->create())
        throw GLContextError("Der Fensterserver bietet kein OpenGL an (weder GLX noch EGL).");
    // Selection, feedback, display lists and bitmaps need desktop OpenGL with
    // its fixed-function pipeline; OpenGL ES and core profiles have none.
    const QSurfaceFormat got = context->format();
    if (context->isOpenGLES() ||
        (got.profile() == QSurfaceFormat::CoreProfile && got.version() >= qMakePair(3, 2)))
        throw GLContextError("Es steht nur OpenGL ES oder ein Core-Profil zur Verfügung.");
    std::unique_ptr<GLContext> result(new GLContext(std::move(context)));
    if (!result->makeCurrent(window))
        throw GLContextError("Der OpenGL-Kontext ließ sich nicht aktivieren.");
    return result;
}

void DeleteGLContext(std::unique_ptr<GLContext>& context)
{
    context.reset();
}
