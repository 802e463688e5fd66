// The window-system side of GL: one double-buffered compatibility context on
// the view's native window, made current once and swapped explicitly per frame.
#pragma once

#include <QSurfaceFormat>
#include <memory>
#include <stdexcept>

class QOpenGLContext;
class QWindow;

// Raised when no context can be made or made current; what() says why.
class GLContextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format every GL surface of the program uses. Depth 24, no stencil:
// a stencil buffer makes llvmpipe pick a slower visual.
QSurfaceFormat ViewSurfaceFormat();

// Qt's context for the platform the program runs on (GLX or EGL), kept
// current on the view's window for the whole run.
class GLContext {
public:
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes the context current on `window`; nothing to do when it already is.
    bool makeCurrent(QWindow* window);
    void swapBuffers(QWindow* window);
    void doneCurrent();

private:
    friend std::unique_ptr<GLContext> CreateGLContext(QWindow* window);
    explicit GLContext(std::unique_ptr<QOpenGLContext> context);

    std::unique_ptr<QOpenGLContext> m_context;
};

// Creates the context for `window` and makes it current. Throws GLContextError.
std::unique_ptr<GLContext> CreateGLContext(QWindow* window);

// Makes the context not current and deletes it. Safe on an empty pointer.
void DeleteGLContext(std::unique_ptr<GLContext>& context);
