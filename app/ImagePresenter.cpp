#include "app/ImagePresenter.h"

#include "app/GLBinding.h"

#include <GL/gl.h>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cmath>

ImagePresenter::ImagePresenter(QWidget& view) : m_view(view) { }

ImagePresenter::~ImagePresenter() = default;

QSurface* ImagePresenter::surface()
{
    if (!m_offscreen) {
        m_offscreen = std::make_unique<QOffscreenSurface>(m_view.screen());
        m_offscreen->setFormat(ViewSurfaceFormat());
        m_offscreen->create();
    }
    return m_offscreen->isValid() ? m_offscreen.get() : nullptr;
}

bool ImagePresenter::exposed() const
{
    const QWindow* shownOn = m_view.window()->windowHandle();
    return shownOn && shownOn->isExposed();
}

void ImagePresenter::begin(QSize devicePixels)
{
    m_frameSize = devicePixels.expandedTo({0, 0});
    const QSize size = m_frameSize.expandedTo({1, 1});
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    if (size != m_framebufferSize) {
        release();
        gl->glGenFramebuffers(1, &m_framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        // The colour buffer is a texture whose unsized format comes with a
        // BGRA hint, so that Mesa stores it in the very layout the read-back
        // asks for, and the read is a copy of rows: a buffer stored as RGBA
        // and read as BGRA makes a software renderer convert every pixel,
        // several times the cost of the copy. A 24-bit depth
        // buffer and no stencil, as the native window's format.
        glGenTextures(1, &m_colour);
        glBindTexture(GL_TEXTURE_2D, m_colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour,
                                   0);
        gl->glGenRenderbuffers(1, &m_depth);
        gl->glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width(),
                                  size.height());
        gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      m_depth);
        m_framebufferSize = size;
    }
    // Bound anew each time: nothing else in the program binds one, but a
    // frame must never go to the off-screen surface's own (empty) buffer.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void ImagePresenter::end(GLContext&)
{
    // The frame stays in the framebuffer until Qt paints the view: it is
    // read from there straight into the window's buffer where it can be,
    // into an image of its own otherwise (paint).
    m_heldSize = m_frameSize;
    m_frameRead = false;
}

void ImagePresenter::showNow()
{
    // Painted and flushed to the compositor now, as a swap would show it:
    // the frame has left the program when the handler returns. Only where
    // no control lies: the controls are opaque, and repainting them with
    // every frame would cost as much again and repaint the listing's rows
    // that did not change.
    QRegion uncovered(m_view.rect());
    for (const QWidget* control : m_view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisible())
            uncovered -= control->geometry();
    m_view.repaint(uncovered);
}

bool ImagePresenter::holdsFrameOf(QSize devicePixels) const
{
    return m_heldSize == devicePixels;
}

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr GLenum kBgraBytes = GL_UNSIGNED_BYTE;
#else
constexpr GLenum kBgraBytes = GL_UNSIGNED_INT_8_8_8_8_REV;
#endif

// Whether Mesa turns the rows over while it reads (GL_MESA_pack_invert): GL's
// rows run bottom up, QImage's top down.
bool PackInvert()
{
    static const bool packInvert =
        QOpenGLContext::currentContext()->hasExtension("GL_MESA_pack_invert");
    return packInvert;
}

} // namespace

bool ImagePresenter::frameReadable() const
{
    return m_framebuffer != 0 && !m_heldSize.isEmpty() && QOpenGLContext::currentContext();
}

void ImagePresenter::readFrame()
{
    m_frameRead = true;
    if (!frameReadable()) {
        if (m_heldSize.isEmpty())
            m_frame = QImage();
        return;
    }
    // BGRA read as 32-bit words is QImage's 0xffRRGGBB, the layout Qt paints
    // without conversion. The image is kept from frame to frame: a new one, the
    // size of the view, would come fresh from the kernel each frame, page by
    // page. Nothing
    // blends, so alpha is 1 everywhere, as RGB32 wants it.
    if (m_frame.size() != m_heldSize)
        m_frame = QImage(m_heldSize, QImage::Format_RGB32);
    QOpenGLContext::currentContext()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Elsewhere than Mesa the image is turned over in place afterwards. Reset
    // at once, as every other read expects GL's order.
    if (PackInvert())
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, m_heldSize.width(), m_heldSize.height(), GL_BGRA, kBgraBytes,
                 m_frame.bits());
    if (PackInvert())
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    else
        m_frame.mirror();
    m_frame.setDevicePixelRatio(m_view.devicePixelRatioF());
}

bool ImagePresenter::readFrameInto(QPainter& painter)
{
    // Only into a window buffer that is a plain image of 32-bit pixels, the
    // view on whole device pixels of it, and only where Mesa turns the rows.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!frameReadable() || !PackInvert() || !device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = m_view.devicePixelRatioF();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio ||
        toDevice.m22() != ratio || toDevice.dx() != std::floor(toDevice.dx()) ||
        toDevice.dy() != std::floor(toDevice.dy()))
        return false;
    const QPoint origin(int(toDevice.dx()), int(toDevice.dy()));
    const QRect held(origin, m_heldSize);
    // What Qt paints now, in the buffer's pixels.
    const QRegion clip = engine->systemClip();
    const QRegion region = clip.isEmpty() ? QRegion(held) : clip & held;
    if (!image->rect().contains(region.boundingRect()))
        return false;
    QOpenGLContext::currentContext()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ROW_LENGTH, int(image->bytesPerLine() / 4));
    glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    for (const QRect& r : region) {
        const QPoint inFrame = r.topLeft() - origin;
        glReadPixels(inFrame.x(), m_heldSize.height() - inFrame.y() - r.height(), r.width(),
                     r.height(), GL_BGRA, kBgraBytes, image->scanLine(r.y()) + r.x() * 4);
    }
    glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return true;
}

void ImagePresenter::paint(QPaintEvent* event)
{
    const qreal ratio = m_view.devicePixelRatioF();
    QPainter painter(&m_view);
    // Straight from the framebuffer into the window's buffer, rectangle by
    // rectangle of what Qt paints now: one copy of the frame, not two.
    const bool inPlace = readFrameInto(painter);
    if (!inPlace) {
        if (!m_frameRead)
            readFrame();
        // Rectangle by rectangle where the frame's pixels fall on whole
        // device pixels: clipped to one rectangle, Qt copies the rows
        // straight on this thread; clipped to the whole region, the view with
        // the controls cut out, it blends span by span in pieces handed to
        // its thread pool, some fifteen wake-ups a frame. At a fractional
        // ratio a rectangle's edges could round a pixel short of the
        // region's and leave a seam.
        if (ratio == std::floor(ratio)) {
            for (const QRect& r : event->region()) {
                painter.setClipRect(r);
                painter.drawImage(QPointF(0, 0), m_frame);
            }
            painter.setClipping(false);
        } else {
            painter.drawImage(QPointF(0, 0), m_frame);
        }
    }
    // What no frame covers (no context, or none drawn yet) shows the
    // background a frame clears to.
    const QSize shown = inPlace ? m_heldSize : m_frame.size();
    const QRegion rest =
        QRegion(event->rect()) - QRect(QPoint(0, 0), (QSizeF(shown) / ratio).toSize());
    for (const QRect& r : rest)
        painter.fillRect(r, QColor::fromRgbF(1.0f, 1.0f, 0.9f));
}

void ImagePresenter::release()
{
    if (m_framebuffer == 0)
        return;
    if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
        QOpenGLFunctions* gl = context->functions();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl->glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_colour);
        gl->glDeleteRenderbuffers(1, &m_depth);
    }
    m_framebuffer = m_colour = m_depth = 0;
    m_framebufferSize = {};
}
