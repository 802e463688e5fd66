// The window-system side of GL: one double-buffered compatibility context on
// the view's native window, made current once and swapped explicitly per frame.
#pragma once

#include <QSurfaceFormat>
#include <memory>
#include <stdexcept>

class QWindow;
struct _XDisplay;
struct __GLXcontextRec;

// Raised when no context can be made or made current; what() says why.
class GLContextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format every GL surface of the program uses. Depth 24, no stencil:
// a stencil buffer makes llvmpipe pick a slower visual.
QSurfaceFormat ViewSurfaceFormat();

// A GLX context on an X connection of its own.
//
// Qt reads its connection on a thread of its own. Every reply GL waits for in
// a frame (Mesa's software path asks for the window's size and waits until
// the server has taken each swap) would wake that thread, which then hands it
// over: on a virtual machine without a GPU that cost 0.25 to 0.5 ms a frame,
// a tenth to a fifth of example 10.3's frame. On its own connection GL reads
// its replies itself, as a plain Xlib program does. The window is Qt's; X
// window ids are valid on every connection to the server.
class GLContext {
public:
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes the context current on the window's native window.
    bool makeCurrent(QWindow* window);
    void swapBuffers(QWindow* window);
    void doneCurrent();

private:
    friend std::unique_ptr<GLContext> CreateGLContext(QWindow* window);
    GLContext(_XDisplay* display, __GLXcontextRec* context);

    _XDisplay* m_display;
    __GLXcontextRec* m_context;
};

// Creates the context for `window` and makes it current. Throws GLContextError.
std::unique_ptr<GLContext> CreateGLContext(QWindow* window);

// Makes the context not current and deletes it. Safe on an empty pointer.
void DeleteGLContext(std::unique_ptr<GLContext>& context);
