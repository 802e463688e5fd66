// Frames drawn off the screen and painted by Qt as an image (Wayland,
// Windows): the context is current on an off-screen surface and draws into a
// framebuffer object the size of the view in device pixels. A frame ends with
// the view painted at once: the frame is read from the framebuffer straight
// into the window's buffer, only where no control lies (into an image of its
// own first where the window's buffer is no plain image); the controls are
// plain widgets over it, painted by Qt into the same window. A QOpenGLWidget
// would copy the frame twice more, through a texture, at several times the
// CPU on a software renderer (README, "Measured facts behind the code").
#pragma once

#include "app/FramePresenter.h"

#include <QImage>
#include <QSize>
#include <memory>

class QOffscreenSurface;
class QPainter;

class ImagePresenter final : public FramePresenter {
public:
    explicit ImagePresenter(QWidget& view);
    ~ImagePresenter() override;

    Kind kind() const override { return Kind::Image; }
    QSurface* surface() override;
    // The window the view is painted in is shown and not hidden.
    bool exposed() const override;
    // Makes the framebuffer `devicePixels` large (at least one pixel) and
    // binds it, so that everything GL draws goes there.
    void begin(QSize devicePixels) override;
    // Keeps the frame in the framebuffer until Qt paints the view.
    void end(GLContext& context) override;
    // Has the view painted now, where no control lies.
    void showNow() override;
    bool holdsFrameOf(QSize devicePixels) const override;
    void paint(QPaintEvent* event) override;
    void release() override;

private:
    // Whether the framebuffer holds a frame that can be read now; the frame
    // read into m_frame; the frame read straight into the buffer the painter
    // paints the window in, false where it cannot be.
    bool frameReadable() const;
    void readFrame();
    bool readFrameInto(QPainter& painter);

    QWidget& m_view;
    std::unique_ptr<QOffscreenSurface> m_offscreen;
    // The framebuffer object, its colour texture and its depth
    // renderbuffer. Zero when there is none.
    unsigned m_framebuffer = 0, m_colour = 0, m_depth = 0;
    QSize m_framebufferSize;
    // The last frame read into an image of its own, for a paint that cannot
    // read into the window's buffer; m_frameRead when it is the frame held.
    QImage m_frame;
    bool m_frameRead = false;
    // The size asked of the frame being drawn, and of the last one ended,
    // which the framebuffer holds; the framebuffer has at least one pixel,
    // the frame none for an empty view.
    QSize m_frameSize, m_heldSize;
};
