// The GL view, with two ways to show the frame the context draws.
//
// On X11 (and wherever else a native child window works) the view is a native
// child window that the context draws into directly, ending each frame with a
// buffer swap. The panels lying over it are native children of it, so the
// window system clips the GL drawing around them. This is the cheap way: no
// pixel of the frame is copied by the program.
//
// On Wayland every native child becomes a subsurface, and Qt's shm backing
// store does not give native controls over a native GL view buffers of their
// own (Qt 6.4: never shown; Qt 6.8: shown a title bar and menu bar too low,
// with black bands). So there the view is a plain widget: the same context
// draws, current on an off-screen surface, into a framebuffer object the size
// of the view in device pixels, and the frame ends with the view painted at
// once: the frame is read from the framebuffer straight into the window's
// buffer, only where no control lies (into an image of its own first where
// the window's buffer is no plain image); the controls are plain widgets
// over it, painted by Qt into the same window. A QOpenGLWidget would copy the
// frame twice more, through a texture, at 5 to 20 times the CPU on a software
// renderer.
//
// Either way a press reaches the view only where no control lies.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class GLContext;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QOffscreenSurface;
class QPainter;
class QSurface;

class GLView : public QWidget {
    Q_OBJECT
public:
    enum class Shown {
        // GL draws on the view's native window, which shows the frame.
        OnNativeWindow,
        // GL draws off the screen; the view paints the frame as an image.
        AsImage,
    };
    // OnNativeWindow on X11, AsImage everywhere else (Wayland, Windows).
    static Shown ShownOnThisPlatform();

    explicit GLView(QWidget* parent = nullptr, Shown shown = ShownOnThisPlatform());
    ~GLView() override;

    Shown shown() const { return m_shown; }

    // The surface the context draws on: the native window, created here with
    // the whole native hierarchy, or the off-screen surface. Null when there
    // is none (no OpenGL).
    QSurface* surface();
    // Whether a frame would reach the screen now: the window is shown and
    // not hidden by the window system.
    bool exposed() const;

    // With the context current, before a frame or a selection pass: off the
    // screen, makes the framebuffer `devicePixels` large (at least one pixel)
    // and binds it, so that everything GL draws goes there.
    void beginFrame(QSize devicePixels);
    // Ends a frame: swaps the native window's buffers, or has the view
    // painted at once from the framebuffer.
    void endFrame(GLContext& context);
    // The framebuffer belongs to the context: let it go while the context is
    // still current, before the context is deleted.
    void releaseFrame();

signals:
    // A frame has been handed to the window system: swapped, or painted and
    // flushed with the window.
    void frameShown();

public:
    // Qt must not paint a native view: GL owns every pixel of it.
    QPaintEngine* paintEngine() const override;

    std::function<void()> onPaint;
    std::function<void(QMouseEvent*)> onPress;
    std::function<void(QMouseEvent*)> onMove;
    std::function<void(QMouseEvent*)> onRelease;
    // A key pressed while the view has the keyboard; true when it was used.
    std::function<bool(QKeyEvent*)> onKey;
    std::function<void(Qt::FocusReason)> onFocusIn;
    std::function<void(Qt::FocusReason)> onFocusOut;
    // Calls none of the above again. For an owner that ends before the view:
    // QWidget's destructor hides the window after the owner's has run, and
    // the view would report the keyboard leaving it.
    void dropHandlers();

    // True from a left-button press on the view until that button's release,
    // or until the view loses the mouse (a modal box, another window's grab,
    // the window losing activation).
    bool leftCaptured() const { return m_leftCaptured; }

    // Whether a key press is a held key repeating. Qt tells by looking for
    // the release X sends with each repeat in the events already queued, and
    // on a loaded machine the release may not be there yet; the pair has one
    // time stamp, which tells as well.
    bool isRepeat(const QKeyEvent* event) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Qt grabs the pointer for every button it sees pressed on a widget. Only
    // the left button captures here: outside a left press, moves and releases
    // count only over the uncovered part of the view.
    bool reachesView(const QPoint& pos) const;
    // Off the screen: whether the framebuffer holds a frame that can be read
    // now; the frame read into m_frame; the frame read straight into the
    // buffer the painter paints the window in, false where it cannot be.
    bool frameReadable() const;
    void readFrame();
    bool readFrameInto(QPainter& painter);

    const Shown m_shown;
    std::unique_ptr<QOffscreenSurface> m_offscreen;
    // The framebuffer object, its colour texture and its depth
    // renderbuffer. Zero when there is none.
    unsigned m_framebuffer = 0, m_colour = 0, m_depth = 0;
    QSize m_framebufferSize;
    // The last frame read into an image of its own, for a paint that cannot
    // read into the window's buffer; m_frameRead when it is the frame held.
    QImage m_frame;
    bool m_frameRead = false;
    // The size asked of the frame being drawn off the screen, and of the last
    // one ended, which the framebuffer holds; the framebuffer has at least one
    // pixel, the frame none for an empty view.
    QSize m_frameSize, m_heldSize;
    bool m_inPaint = false;
    bool m_frameDuringPaint = false;

    bool m_leftCaptured = false;
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
    bool m_watchingForWindow = false;
};
