#include "app/NativeWindowPresenter.h"

#include "app/GLBinding.h"

#include <QApplication>
#include <QChildEvent>
#include <QWidget>
#include <QWindow>

NativeWindowPresenter::NativeWindowPresenter(QWidget& view) : m_view(view)
{
    m_view.setAttribute(Qt::WA_NativeWindow);
    m_view.setAttribute(Qt::WA_PaintOnScreen);
    // The native window must be an OpenGL surface before it is created: making
    // a context current on a raster surface fails. Qt creates the view's
    // QWindow when the top level is created and parents it there; we catch
    // that moment, while the platform window does not exist yet.
    if (QWindow* window = m_view.windowHandle(); window && !window->handle()) {
        window->setSurfaceType(QSurface::OpenGLSurface);
        window->setFormat(ViewSurfaceFormat());
    } else if (!window) {
        m_watchingForWindow = true;
        qApp->installEventFilter(this);
    }
}

NativeWindowPresenter::~NativeWindowPresenter()
{
    if (m_watchingForWindow)
        qApp->removeEventFilter(this);
}

bool NativeWindowPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        QWindow* window = m_view.windowHandle();
        if (window && child == window && !window->handle()) {
            window->setSurfaceType(QSurface::OpenGLSurface);
            window->setFormat(ViewSurfaceFormat());
            qApp->removeEventFilter(this);
            m_watchingForWindow = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

QSurface* NativeWindowPresenter::surface()
{
    m_view.winId();
    return m_view.windowHandle();
}

bool NativeWindowPresenter::exposed() const
{
    const QWindow* window = m_view.windowHandle();
    return window && window->isExposed();
}

void NativeWindowPresenter::end(GLContext& context)
{
    context.swapBuffers(m_view.windowHandle());
}
