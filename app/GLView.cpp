#include "app/GLView.h"

#include "app/GLBinding.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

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

GLView::GLView(QWidget* parent, FramePresenter::Kind kind) : QWidget(parent)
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
    m_presenter = FramePresenter::Make(kind, *this);
    m_later.setSingleShot(true);
    m_later.setInterval(0);
    connect(&m_later, &QTimer::timeout, this, [this] { renderNow(); });
}

GLView::~GLView() = default;

QPaintEngine* GLView::paintEngine() const
{
    if (m_presenter && m_presenter->kind() == FramePresenter::Kind::NativeWindow)
        return nullptr;
    return QWidget::paintEngine();
}

QSize GLView::devicePixels() const
{
    const qreal ratio = devicePixelRatioF();
    return {qRound(width() * ratio), qRound(height() * ratio)};
}

bool GLView::drawFrame(const std::function<void()>& render)
{
    // A window the window system has not shown yet, or has hidden, has no
    // pixels to show a frame in.
    if (!m_context || !render || !m_presenter->exposed())
        return false;
    // This frame answers every request made so far; one made while it is
    // drawn asks for the next.
    m_later.stop();
    render();
    m_presenter->end(*m_context);
    return true;
}

bool GLView::renderNow()
{
    return renderNow(onRender);
}

bool GLView::renderNow(const std::function<void()>& render)
{
    if (!drawFrame(render))
        return false;
    m_presenter->showNow();
    emit frameShown();
    return true;
}

void GLView::renderLater()
{
    m_later.start();
}

void GLView::paintEvent(QPaintEvent* event)
{
    // A native window's pixels are the last frame's, and Qt asks for them
    // again: a new frame, swapped. Off the screen a frame is drawn here only
    // when the view is shown for the first time, or grown or shrunk since the
    // last frame, as a native window would be asked for one; otherwise the
    // last frame is still what the view shows. Either way the frame drawn
    // here is shown by this paint.
    const bool drawn = !m_presenter->holdsFrameOf(devicePixels()) && drawFrame(onRender);
    m_presenter->paint(event);
    if (drawn)
        emit frameShown();
}

void GLView::dropHandlers()
{
    onRender = {};
    onPress = onMove = onRelease = {};
    onKey = {};
    onFocusIn = onFocusOut = {};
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
