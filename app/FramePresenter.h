// How a frame the context draws reaches the screen: one of two ways, chosen
// once for the platform the program runs on.
//
// On X11 (and wherever else a native child window works) the view is a native
// child window that the context draws into directly, ending each frame with a
// buffer swap (app/NativeWindowPresenter.h). The panels lying over it are
// native children of it, so the window system clips the GL drawing around
// them. This is the cheap way: no pixel of the frame is copied by the program.
//
// On Wayland every native child becomes a subsurface, and Qt's shm backing
// store does not give native controls over a native GL view buffers of their
// own: they are not shown, or shown out of place (README, "Two ways to show a
// frame"); on Windows (tested under wine) the child's frames never
// reach the screen. So there the view is a plain widget: the same context
// draws off the screen, and Qt paints the frame as an image with the window
// (app/ImagePresenter.h).
#pragma once

#include <QSize>
#include <memory>

class GLContext;
class QPaintEvent;
class QSurface;
class QWidget;

class FramePresenter {
public:
    enum class Kind {
        // GL draws on the view's native window, which shows the frame.
        NativeWindow,
        // GL draws off the screen; the view paints the frame as an image.
        Image,
    };
    // NativeWindow on X11, Image everywhere else (Wayland, Windows): the
    // program's one question about the platform it runs on.
    static Kind KindOnThisPlatform();
    // The presenter of `kind` for `view`, which it sets up for that way of
    // showing; made in the view's constructor, before its window exists.
    static std::unique_ptr<FramePresenter> Make(Kind kind, QWidget& view);

    virtual ~FramePresenter() = default;
    virtual Kind kind() const = 0;

    // The surface the context draws on: the native window, created here with
    // the whole native hierarchy, or the off-screen surface. Null when there
    // is none (no OpenGL).
    virtual QSurface* surface() = 0;
    // Whether a frame would reach the screen now: the window is shown and
    // not hidden by the window system.
    virtual bool exposed() const = 0;

    // With the context current, before a frame or a selection pass: makes
    // sure everything GL draws goes where this presenter shows it from.
    virtual void begin(QSize devicePixels) = 0;
    // The frame drawn since begin() is finished: swapped to the screen, or
    // kept for Qt's paint of the view to show.
    virtual void end(GLContext& context) = 0;
    // Outside Qt's paint of the view: has the frame just ended reach the
    // window system now, as a swap does.
    virtual void showNow() = 0;
    // Whether the frame kept is one of `devicePixels`, all that Qt's paint of
    // the view at that size has to show; never, where a paint needs a frame.
    virtual bool holdsFrameOf(QSize devicePixels) const = 0;
    // Qt's paint of the view: the frame kept, where Qt paints now.
    virtual void paint(QPaintEvent* event) = 0;
    // GL resources belong to the context: let them go while it is still
    // current, before it is deleted.
    virtual void release() = 0;
};
