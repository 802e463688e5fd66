#include "app/GLView.h"

#include "app/GLBinding.h"

#include <GL/gl.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>
#include <cmath>

namespace {

// A plain widget is a "filler" to AT-SPI, which screen readers pass over.
// The view is where the lessons happen: a canvas, which they announce.
QAccessibleInterface* viewAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("GLView") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Canvas);
    return nullptr;
}

} // namespace

GLView::Shown GLView::ShownOnThisPlatform()
{
    // Only X11 shows GL drawn on a native child beneath native controls: on
    // Wayland those controls get no buffer of their own, and on Windows
    // (tested under wine) the child's frames never reach the screen.
    return QGuiApplication::platformName() == QLatin1String("xcb") ? Shown::OnNativeWindow
                                                                   : Shown::AsImage;
}

GLView::GLView(QWidget* parent, Shown shown) : QWidget(parent), m_shown(shown)
{
    // Every pixel is the frame's: Qt need not clear anything first.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // By Tab, after the controls, and by a click.
    setFocusPolicy(Qt::StrongFocus);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(viewAccessible);
        return true;
    }();
    (void)accessibleInstalled;
    if (m_shown == Shown::AsImage)
        return;
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    // The native window must be an OpenGL surface before it is created: making
    // a context current on a raster surface fails. Qt creates this widget's
    // QWindow when the top level is created and parents it there; we catch that
    // moment, while the platform window does not exist yet.
    if (QWindow* window = windowHandle(); window && !window->handle()) {
        window->setSurfaceType(QSurface::OpenGLSurface);
        window->setFormat(ViewSurfaceFormat());
    } else if (!window) {
        m_watchingForWindow = true;
        qApp->installEventFilter(this);
    }
}

GLView::~GLView()
{
    if (m_watchingForWindow)
        qApp->removeEventFilter(this);
}

bool GLView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        QWindow* window = windowHandle();
        if (window && child == window && !window->handle()) {
            window->setSurfaceType(QSurface::OpenGLSurface);
            window->setFormat(ViewSurfaceFormat());
            qApp->removeEventFilter(this);
            m_watchingForWindow = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPaintEngine* GLView::paintEngine() const
{
    return m_shown == Shown::OnNativeWindow ? nullptr : QWidget::paintEngine();
}

QSurface* GLView::surface()
{
    if (m_shown == Shown::OnNativeWindow) {
        winId();
        return windowHandle();
    }
    if (!m_offscreen) {
        m_offscreen = std::make_unique<QOffscreenSurface>(screen());
        m_offscreen->setFormat(ViewSurfaceFormat());
        m_offscreen->create();
    }
    return m_offscreen->isValid() ? m_offscreen.get() : nullptr;
}

bool GLView::exposed() const
{
    const QWindow* shownOn =
        m_shown == Shown::OnNativeWindow ? windowHandle() : window()->windowHandle();
    return shownOn && shownOn->isExposed();
}

void GLView::beginFrame(QSize devicePixels)
{
    if (m_shown == Shown::OnNativeWindow)
        return;
    m_frameSize = devicePixels.expandedTo({0, 0});
    const QSize size = m_frameSize.expandedTo({1, 1});
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    if (size != m_framebufferSize) {
        releaseFrame();
        gl->glGenFramebuffers(1, &m_framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        // The colour buffer is a texture whose unsized format comes with a
        // BGRA hint, so that Mesa stores it in the very layout the read-back
        // asks for, and the read is a copy of rows: a buffer stored as RGBA
        // and read as BGRA cost llvmpipe four times as long (0.25 against
        // 1.0 ms at 1274 x 971), converting every pixel. A 24-bit depth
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

void GLView::endFrame(GLContext& context)
{
    if (m_shown == Shown::OnNativeWindow) {
        context.swapBuffers(windowHandle());
        emit frameShown();
        return;
    }
    // The frame stays in the framebuffer until Qt paints the view: it is
    // read from there straight into the window's buffer where it can be,
    // into an image of its own otherwise (paintEvent).
    m_heldSize = m_frameSize;
    m_frameRead = false;
    if (m_inPaint) {
        // The paint under way shows it.
        m_frameDuringPaint = true;
        return;
    }
    // Painted and flushed to the compositor now, as a swap would show it:
    // the frame has left the program when the handler returns. Only where
    // no control lies: the controls are opaque, and repainting them with
    // every frame would cost as much again and repaint the listing's rows
    // that did not change.
    QRegion uncovered(rect());
    for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisible())
            uncovered -= control->geometry();
    repaint(uncovered);
    emit frameShown();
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

bool GLView::frameReadable() const
{
    return m_framebuffer != 0 && !m_heldSize.isEmpty() && QOpenGLContext::currentContext();
}

void GLView::readFrame()
{
    m_frameRead = true;
    if (!frameReadable()) {
        if (m_heldSize.isEmpty())
            m_frame = QImage();
        return;
    }
    // BGRA read as 32-bit words is QImage's 0xffRRGGBB, the layout Qt paints
    // without conversion. The image is kept from frame to frame: a new one of
    // 5 MB each frame would come fresh from the kernel, page by page. Nothing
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
    m_frame.setDevicePixelRatio(devicePixelRatioF());
}

bool GLView::readFrameInto(QPainter& painter)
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
    const qreal ratio = devicePixelRatioF();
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

void GLView::releaseFrame()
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

void GLView::dropHandlers()
{
    onPaint = {};
    onPress = onMove = onRelease = {};
    onKey = {};
    onFocusIn = onFocusOut = {};
}

void GLView::paintEvent(QPaintEvent* event)
{
    if (m_shown == Shown::OnNativeWindow) {
        if (onPaint)
            onPaint();
        return;
    }
    // Shown for the first time, or grown or shrunk since the last frame: a
    // frame of the size the view has now, as a native window would be asked
    // for. Otherwise the last frame is still what the view shows.
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    if (onPaint && m_heldSize != device && !m_inPaint) {
        m_inPaint = true;
        m_frameDuringPaint = false;
        onPaint();
        m_inPaint = false;
    }
    QPainter painter(this);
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
    painter.end();
    if (m_frameDuringPaint) {
        m_frameDuringPaint = false;
        emit frameShown();
    }
}

bool GLView::reachesView(const QPoint& pos) const
{
    return m_leftCaptured || (rect().contains(pos) && childAt(pos) == nullptr);
}

void GLView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftCaptured = true;
    if (onPress)
        onPress(event);
    // A modal box opened by the press takes the release: the button is up by
    // the time the handler returns, and no release will come here.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        m_leftCaptured = false;
}

void GLView::mouseMoveEvent(QMouseEvent* event)
{
    // The release went to another window (a popup, another application's
    // grab): a move without the left button ends the capture.
    if (!(event->buttons() & Qt::LeftButton))
        m_leftCaptured = false;
    if (onMove && reachesView(event->position().toPoint()))
        onMove(event);
}

bool GLView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
        // The mouse went elsewhere; its release will not come here.
        m_leftCaptured = false;
        break;
    default: break;
    }
    return QWidget::event(event);
}

void GLView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool reaches = reachesView(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftCaptured = false;
    if (onRelease && reaches)
        onRelease(event);
}

void GLView::keyPressEvent(QKeyEvent* event)
{
    // X delivers keys to the native window under the pointer, focus or not:
    // only a key the view has the keyboard for is the user's word to it.
    if (hasFocus() && onKey && onKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GLView::keyReleaseEvent(QKeyEvent* event)
{
    m_releasedKey = event->key();
    m_releasedAt = event->timestamp();
    QWidget::keyReleaseEvent(event);
}

bool GLView::isRepeat(const QKeyEvent* event) const
{
    return event->isAutoRepeat() ||
        (event->key() == m_releasedKey && event->timestamp() != 0 &&
         event->timestamp() == m_releasedAt);
}

// QWidget's own handlers would repaint the view at once; the focus is a
// frame input, and the next tick draws what it changes.
void GLView::focusInEvent(QFocusEvent* event)
{
    if (onFocusIn)
        onFocusIn(event->reason());
}

void GLView::focusOutEvent(QFocusEvent* event)
{
    if (onFocusOut)
        onFocusOut(event->reason());
}
