// The GL view: the widget the context's frames are shown in, and where a
// press, a move, a key and the keyboard's focus reach the program.
//
// How a frame reaches the screen is its presenter's (app/FramePresenter.h):
// on the view's native window with a swap on X11, painted by Qt as an image
// elsewhere. Either way a press reaches the view only where no control lies.
//
// When a frame is drawn is the view's, as in Qt's own OpenGL window example:
// renderNow() draws a frame and shows it at once, where one would reach the
// screen; renderLater() asks for one from the event loop, and every request
// made before it comes, during a frame as well, is that one frame. A frame
// is drawn only from the event loop's handlers (the timer's tick, Qt's paint
// of the view, the later frame) and never yields to the event loop itself, so
// no frame ever starts inside another: the timer keeps firing inside modal
// loops (the hit report's box, an open menu), which run between frames.
#pragma once

#include "app/FramePresenter.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class GLContext;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QSurface;

class GLView : public QWidget {
    Q_OBJECT
public:
    explicit GLView(QWidget* parent = nullptr,
                    FramePresenter::Kind kind = FramePresenter::KindOnThisPlatform());
    ~GLView() override;

    FramePresenter::Kind presentedAs() const { return m_presenter->kind(); }

    // The surface the context draws on: the native window, created here with
    // the whole native hierarchy, or the off-screen surface. Null when there
    // is none (no OpenGL).
    QSurface* surface() { return m_presenter->surface(); }
    // Whether a frame would reach the screen now: the window is shown and
    // not hidden by the window system.
    bool exposed() const { return m_presenter->exposed(); }
    // The context frames are drawn with, the owner's; none until it is made
    // and after it is gone, and no frame is drawn then.
    void setContext(GLContext* context) { m_context = context; }

    // With the context current, before a frame or a selection pass: makes
    // sure everything GL draws goes where the frame is shown from (off the
    // screen, a framebuffer `devicePixels` large).
    void beginFrame(QSize devicePixels) { m_presenter->begin(devicePixels); }
    // GL resources of the view belong to the context: let them go while the
    // context is still current, before it is deleted.
    void releaseFrame() { m_presenter->release(); }

    // Draws the frame the owner's state shows now, with the context current
    // on surface() (through beginFrame): the drawing alone, never its showing.
    std::function<void()> onRender;
    // Draws a frame and shows it now, when there is a context and a frame
    // would reach the screen: with `render` in place of onRender, for an
    // owner that has read the frame's inputs already. True when one was.
    bool renderNow();
    bool renderNow(const std::function<void()>& render);
    // A frame from the event loop, soon; one for every request made before
    // it comes. A frame drawn meanwhile answers them.
    void renderLater();

signals:
    // A frame has been handed to the window system: swapped, or painted and
    // flushed with the window.
    void frameShown();

public:
    // Qt must not paint a native view: GL owns every pixel of it.
    QPaintEngine* paintEngine() const override;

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
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The frame drawn with `render` and ended, not yet shown; false when none
    // could be drawn.
    bool drawFrame(const std::function<void()>& render);
    // The view's size in device pixels, as a frame is drawn for it.
    QSize devicePixels() const;
    // Qt grabs the pointer for every button it sees pressed on a widget. Only
    // the left button captures here: outside a left press, moves and releases
    // count only over the uncovered part of the view.
    bool reachesView(const QPoint& pos) const;

    std::unique_ptr<FramePresenter> m_presenter;
    GLContext* m_context = nullptr;
    // Fires once for the requests made since a frame was last drawn.
    QTimer m_later;

    bool m_leftCaptured = false;
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
};
