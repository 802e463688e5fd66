/*
 * Sets up desktop OpenGL through Qt and controls which surface the context is current on.
 * CreateGLContext checks the surface, creates the context in the shared format, turns down one
 * without the fixed-function pipeline and returns it already current; a failure at any of these
 * steps leaves as a GLContextError. Deletion goes through the destructor, which gives up the
 * context before Qt's object is destroyed.
 */
#include "app/GLBinding.h"

#include <QOffscreenSurface>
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

bool GLContext::makeCurrent(QSurface* surface)
{
    if (!surface)
        return false;
    // Both must match: the same context current on another surface still has to be bound anew.
    if (QOpenGLContext::currentContext() == m_context.get() && m_context->surface() == surface)
        return true;
    return m_context->makeCurrent(surface);
}

void GLContext::swapBuffers(QSurface* surface)
{
    if (surface && surface->surfaceClass() == QSurface::Window)
        m_context->swapBuffers(surface);
}

void GLContext::doneCurrent()
{
    // Another context that is current on this thread stays so.
    if (QOpenGLContext::currentContext() == m_context.get())
        m_context->doneCurrent();
}

namespace {

bool offersOpenGL(QSurface* surface)
{
    if (!surface || surface->surfaceType() != QSurface::OpenGLSurface)
        return false;
    if (surface->surfaceClass() == QSurface::Offscreen)
        return static_cast<QOffscreenSurface*>(surface)->isValid();
    auto* window = static_cast<QWindow*>(surface);
    // The handle is null until the native window has been created, so a window must exist natively
    // before it is passed in.
    return window->handle() && window->supportsOpenGL();
}

} // namespace

std::unique_ptr<GLContext> CreateGLContext(QSurface* surface)
{
    if (!offersOpenGL(surface))
        throw GLContextError("Das Fenster bietet keine OpenGL-Zeichenfläche.");
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(ViewSurfaceFormat());
    if (!context->create())
        throw GLContextError("Der Fensterserver bietet kein OpenGL an (weder GLX noch EGL).");
    // Selection, feedback, display lists and bitmaps need desktop OpenGL with
    // its fixed-function pipeline; OpenGL ES and core profiles have none.
    const QSurfaceFormat got = context->format();
    // Profiles begin with OpenGL 3.2, so a core answer counts only from there: 3.3 core is
    // refused, while 2.1 passes whatever profile it reports.
    if (context->isOpenGLES() ||
        (got.profile() == QSurfaceFormat::CoreProfile && got.version() >= qMakePair(3, 2)))
        throw GLContextError("Es steht nur OpenGL ES oder ein Core-Profil zur Verfügung.");
    // The constructor is private to this friend function, so make_unique could not call it.
    std::unique_ptr<GLContext> result(new GLContext(std::move(context)));
    if (!result->makeCurrent(surface))
        throw GLContextError("Der OpenGL-Kontext ließ sich nicht aktivieren.");
    return result;
}

void DeleteGLContext(std::unique_ptr<GLContext>& context)
{
    context.reset();
}
