#include "app/ViewFrames.h"

#include "app/GLBinding.h"
#include "app/GLView.h"
#include "render/GLSetup.h"

ViewFrames::ViewFrames(const DemoModel& model, GLView* view, QObject* parent)
    : QObject(parent), m_model(model), m_view(view)
{
    // What the screen shows now: a tick that would show it again draws
    // nothing.
    connect(m_view, &GLView::frameShown, this, [this] {
        m_shownFrame = m_drawnFrame;
        ++m_framesShown;
    });
}

ViewFrames::~ViewFrames() = default;

bool ViewFrames::makeContext()
{
    DC = m_view->surface();
    try {
        RC = CreateGLContext(DC);
    } catch (const GLContextError& error) {
        m_contextError = QString::fromUtf8(error.what());
    }
    m_view->setContext(RC.get());
    if (!RC)
        return false;
    m_gl = MakeGLResources(pixelRatio());
    // Until the first frame, a press meets the view at the ratio the fonts
    // were made for.
    m_lastFrame.PixelRatio = m_gl.FontRatio;
    SetFixedGLState();
    return true;
}

void ViewFrames::dropContext()
{
    m_view->setContext(nullptr);
    if (RC && RC->makeCurrent(DC)) {
        m_view->releaseFrame();
        FreeGLResources(m_gl);
    }
    DeleteGLContext(RC);
}

bool ViewFrames::makeCurrent()
{
    return RC && RC->makeCurrent(DC);
}

qreal ViewFrames::pixelRatio() const
{
    return m_view->devicePixelRatioF();
}

QSize ViewFrames::clientPixels() const
{
    const qreal ratio = pixelRatio();
    return {qRound(m_view->width() * ratio), qRound(m_view->height() * ratio)};
}

FrameSnapshot ViewFrames::nextSnapshot(std::optional<QPoint> cursor, bool explaining,
                                       std::optional<PickRegion> outline) const
{
    const QSize client = clientPixels();
    return SnapshotOf(m_model, client.width(), client.height(), pixelRatio(), m_presses, cursor,
                      explaining, outline);
}

void ViewFrames::drawFrame(const FrameSnapshot& frame, const LessonReadback& readback)
{
    RC->makeCurrent(DC);
    m_view->beginFrame({frame.clientWidth, frame.clientHeight});
    // The glyphs are bitmaps in device pixels: on a screen of another scale
    // they are made again, once, and nothing else is.
    if (frame.pixelRatio != m_gl.FontRatio)
        MakeFonts(m_gl, frame.pixelRatio);
    m_drawnFrame = frame;
    m_lastFrame = DrawWholeFrame(m_gl, frame, m_lastFrame, readback);
}

SelectionResult ViewFrames::selectionPass(QPointF at, const LessonReadback& readback)
{
    RC->makeCurrent(DC);
    const QSize client = clientPixels();
    m_view->beginFrame(client);
    return SelectAt(m_gl, m_model, m_lastFrame, at.x(), at.y(), client.width(), client.height(),
                    readback);
}
