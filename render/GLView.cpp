#include "render/GLView.h"

#include "render/GLBinding.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QWindow>

GLView::GLView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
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

void GLView::paintEvent(QPaintEvent*)
{
    if (onPaint)
        onPaint();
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
}

void GLView::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove && reachesView(event->position().toPoint()))
        onMove(event);
}

void GLView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool reaches = reachesView(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftCaptured = false;
    if (onRelease && reaches)
        onRelease(event);
}
