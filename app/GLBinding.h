// The window-system side of GL: one double-buffered compatibility context,
// made current once and ending every frame explicitly. On X11 it is current on
// the view's native window and a frame ends with a buffer swap; on Wayland it
// is current on an off-screen surface, draws into a framebuffer object, and a
// frame ends with the read-back of that framebuffer (app/FramePresenter.h
// says why).
#pragma once

#include <QSurfaceFormat>
#include <memory>
#include <stdexcept>

class QOpenGLContext;
class QSurface;

// Raised when no context can be made or made current; what() says why.
class GLContextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format every GL surface of the program uses. Depth 24, no stencil:
// a stencil buffer makes llvmpipe pick a slower visual.
QSurfaceFormat ViewSurfaceFormat();

// Qt's context for the platform the program runs on (GLX or EGL), kept
// current on the view's surface for the whole run.
class GLContext {
public:
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes the context current on `surface`; nothing to do when it already is.
    bool makeCurrent(QSurface* surface);
    // Ends a frame on a window surface; an off-screen surface has no buffers
    // to swap, and its frame ends with the read-back (app/ImagePresenter.h).
    void swapBuffers(QSurface* surface);
    void doneCurrent();

private:
    friend std::unique_ptr<GLContext> CreateGLContext(QSurface* surface);
    explicit GLContext(std::unique_ptr<QOpenGLContext> context);

    std::unique_ptr<QOpenGLContext> m_context;
};

// Creates the context for `surface` (the view's native window, or its
// off-screen surface) and makes it current. Throws GLContextError.
std::unique_ptr<GLContext> CreateGLContext(QSurface* surface);

// Makes the context not current and deletes it. Safe on an empty pointer.
void DeleteGLContext(std::unique_ptr<GLContext>& context);
