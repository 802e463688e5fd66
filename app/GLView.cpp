#include "app/GLView.h"

#include "app/GLBinding.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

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

GLView::GLView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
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

void GLView::dropHandlers()
{
    onPaint = {};
    onPress = onMove = onRelease = {};
    onKey = {};
    onFocusIn = onFocusOut = {};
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
