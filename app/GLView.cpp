#include "app/GLView.h"

#include "app/GLBinding.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QWindow>

GLView::GLView(QWidget* parent) : QWidget(parent)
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
