#include "app/MainWindow.h"

#include "app/Announce.h"
#include "app/ExplanationPanel.h"
#include "app/GLBinding.h"
#include "app/GLView.h"
#include "app/ListingMemo.h"
#include "app/ViewInteraction.h"
#include "lessons/Feedback.h"
#include "lessons/Scene.h"
#include "logic/FeedbackTokens.h"
#include "logic/Handlers.h"
#include "logic/Layout.h"
#include "logic/Readouts.h"
#include "logic/Spoken.h"
#include "logic/ViewKeys.h"
#include "render/DrawingAids.h"
#include "render/GLSetup.h"
#include "render/PickCursor.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <utility>
#include <vector>

namespace {
int g_formDestroyRuns = 0;

// A Wayland compositor tells no work area and chooses the maximised size
// itself.
bool compositorPlacesWindows()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}
} // namespace

TForm1::TForm1()
{
    setWindowTitle(QStringLiteral("Projekt QUELVORN"));
    setGeometry(221, 169, 574, 413);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);

    View = new GLView(this);
    View->setObjectName(QStringLiteral("View"));
    setCentralWidget(View);
    View->setAccessibleName(QStringLiteral("Ansicht"));
    View->setAccessibleDescription(ViewDescription(nullptr));
    View->installEventFilter(this);

    buildMenu();
    buildControls();
    buildExplanationKey();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    buildInteraction();

    View->onRender = [this] { RenderFrame(); };
    // What the screen shows now: a tick that would show it again draws
    // nothing.
    connect(View, &GLView::frameShown, this, [this] {
        m_shownFrame = m_renderedFrame;
        ++m_framesShown;
    });
    View->onPress = [this](QMouseEvent* e) { FormMouseDown(e); };
    View->onMove = [this](QMouseEvent* e) { FormMouseMove(e); };
    View->onRelease = [this](QMouseEvent* e) { FormMouseUp(e); };
    View->onKey = [this](QKeyEvent* e) { return FormKeyDown(e); };
    View->onFocusIn = [this](Qt::FocusReason r) { ViewFocusIn(r); };
    View->onFocusOut = [this](Qt::FocusReason r) { ViewFocusOut(r); };

    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
    // A window still shown is hidden after this, by QWidget's destructor.
    View->dropHandlers();
    dropExplanation();
}
void TForm1::ShowMaximisedOnWorkArea()
{
    // A Wayland compositor always maximises, to a size it chooses, and takes
    // a window of any other size in that state as a protocol error.
    if (QScreen* s = screen(); s && !compositorPlacesWindows())
        setGeometry(s->availableGeometry());
    showMaximized();
}

qreal TForm1::DevicePixelRatio() const
{
    return View->devicePixelRatioF();
}

QSize TForm1::ClientPixels() const
{
    const qreal ratio = DevicePixelRatio();
    return {qRound(View->width() * ratio), qRound(View->height() * ratio)};
}

int TForm1::FormDestroyRuns()
{
    return g_formDestroyRuns;
}

void TForm1::LayOutControls(QSize outer)
{
    m_laidOutFor = outer;
    const ControlLayout layout = LayoutForOuterSize(outer.width(), outer.height());
    Panel1->setGeometry(layout.Panel1);
    Panel2->setGeometry(layout.Panel2);
    Panel4->setGeometry(layout.Panel4);
    FBText->setGeometry(layout.FBText);
    RadioGroup1->setGeometry(layout.RadioGroup1);
    RadioGroup2->setGeometry(layout.RadioGroup2);
    RadioGroup3->setGeometry(layout.RadioGroup3);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The same rule as at the start, from the outer size the window has now:
    // the columns hang from the bottom and right edges, so a smaller window
    // (a projector, a window no longer maximised) keeps every control inside.
    // On Wayland this is the only place the real size is known: there is no
    // work area, and the compositor chooses the maximised size after the
    // window is shown. A hidden window waits for the size it is shown with.
    followOuterSize();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Maximised or no longer: the outer size counts otherwise.
    if (event->type() == QEvent::WindowStateChange)
        followOuterSize();
}

QSize TForm1::outerSize() const
{
    // Maximised where there is a work area, the window is the work area, as
    // at the start. Its frame is the window manager's, told in a property that
    // may change after the new size has come (openbox takes the border and
    // the handle off a maximised window and puts them back on the way out),
    // and the size plus the frame Qt knew before is no size the window has.
    if (isMaximized() && !compositorPlacesWindows() && screen())
        return screen()->availableGeometry().size();
    // Otherwise the frame as the window has it now. QWidget keeps a copy
    // taken at the last resize or move; the window reads the frame again once
    // the window manager has changed it.
    if (const QWindow* window = windowHandle())
        return window->frameGeometry().size();
    return frameGeometry().size();
}

QSize TForm1::layoutSize() const
{
    // A docked explanation beside the view takes its width from the view:
    // the controls are laid out as in a window narrower by that much.
    QSize outer = outerSize();
    outer.rwidth() -= width() - View->width();
    return outer;
}

void TForm1::followOuterSize()
{
    if (!isVisible())
        return;
    if (const QSize outer = layoutSize(); outer != m_laidOutFor)
        LayOutControls(outer);
    keepSmallestView();
}

void TForm1::keepSmallestView()
{
    // What the layout's outer size has more than the view: the frame round
    // the window and the menu bar above the view. Read from the window and
    // its bar, not from the view, which for a moment is larger than the
    // window as it comes out of the maximised state.
    const QSize frame = (outerSize() - size()).expandedTo({0, 0});
    const QSize margins(frame.width(), frame.height() + menuBar()->height());
    const qreal ratio = DevicePixelRatio();
    if (!m_smallestView || m_smallestView->margins != margins || m_smallestView->ratio != ratio) {
        std::vector<const LessonCard*> lessons;
        for (const Lesson& lesson : AllLessons())
            lessons.push_back(&lesson.card);
        const auto reachOf = [ratio](const CaptionFacts& caption) {
            const InkReach ink = CaptionInkReach(caption, ratio);
            return TextReach{ink.left / ratio, ink.right / ratio, ink.up / ratio, ink.down / ratio};
        };
        m_smallestView = SmallestView{margins, ratio, SmallestViewSize(margins, lessons, reachOf)};
    }
    // A window larger than the screen would put controls out of sight, and a
    // maximised one has the size the window system gives it (a Wayland
    // compositor takes a smallest size beyond that as a protocol error):
    // with less room than the layout needs, the view may be as small as the
    // room makes it, beside a docked explanation at its narrowest.
    QSize room = isMaximized() || isFullScreen() || !screen()
        ? outerSize()
        : screen()->availableGeometry().size();
    room -= margins;
    if (Explaining() && !Erklaerung->isFloating())
        room.rwidth() -= Erklaerung->minimumSizeHint().width() +
            style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QSize smallest = m_smallestView->size.boundedTo(room);
    if (View->minimumSize() != smallest)
        View->setMinimumSize(smallest);
}

void TForm1::FormCreate()
{
    // The maximised window's outer size is the screen's work area, known
    // before the window is shown on X11; every later size comes through
    // resizeEvent.
    LayOutControls(screen() ? screen()->availableGeometry().size() : size());

    // On X11 this creates the view's native window and with it the whole
    // native hierarchy, still hidden; on Wayland an off-screen surface.
    DC = View->surface();
    try {
        RC = CreateGLContext(DC);
    } catch (const GLContextError& error) {
        ContextError = QString::fromUtf8(error.what());
    }
    View->setContext(RC.get());
    if (RC) {
        m_gl = MakeGLResources(DevicePixelRatio());
        // Until the first frame, a press meets the view at the ratio the
        // fonts were made for.
        m_lastFrame.PixelRatio = m_gl.FontRatio;
        SetStartView(m_model);
        SetFixedGLState();
    } else {
        SetStartView(m_model);
        // Shown once the window is up, which it still is: the controls work,
        // only the view stays empty.
        QTimer::singleShot(0, this, [this] {
            QMessageBox::critical(
                this, QStringLiteral("Projekt QUELVORN"),
                QStringLiteral("Es konnte kein OpenGL-Kontext erzeugt werden.\n") + ContextError);
        });
    }
    InitCurveData(m_model);

    FBText->setEnabled(false);
    FBText->setVisible(false);
    Panel4->setEnabled(false);
    Panel4->setVisible(false);
}

void TForm1::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    ++g_formDestroyRuns;
    Timer1->stop();
    View->setContext(nullptr);
    if (RC && RC->makeCurrent(DC)) {
        View->releaseFrame();
        FreeGLResources(m_gl);
    }
    DeleteGLContext(RC);
}

void TForm1::FormPaint()
{
    View->renderNow();
}

void TForm1::copyValueFields()
{
    m_model.Speed = SpinTextValue(SpinEdit1->cleanText());
    m_model.Value1 = SpinTextValue(Wert1->cleanText());
    m_model.Value2 = SpinTextValue(Wert2->cleanText());
    m_model.Value3 = SpinTextValue(Wert3->cleanText());
}

FrameSnapshot TForm1::NextFrame()
{
    copyValueFields();
    const QSize client = ClientPixels();
    const bool explaining = Explaining() != nullptr;
    return SnapshotOf(m_model, client.width(), client.height(), DevicePixelRatio(),
                      m_selectionPasses,
                      PickCursorShown() ? std::optional(PickCursor()) : std::nullopt, explaining,
                      explaining ? PickRegionToOutline(lessonCard(), m_model, m_lastFrame,
                                                       recordOf(m_model.ExampleCase),
                                                       client.width(), client.height())
                                 : std::nullopt);
}

void TForm1::RenderFrame()
{
    RenderFrame(NextFrame());
}

void TForm1::RenderFrame(const FrameSnapshot& frame)
{
    const LessonCard* drawn = LessonCardOf(frame.model.ExampleCase);
    if (!drawn || !drawn->pointFields) {
        Panel4->setEnabled(false);
        Panel4->setVisible(false);
    }
    if (!drawn || !drawn->listing) {
        FBText->setEnabled(false);
        FBText->setVisible(false);
    }
    RC->makeCurrent(DC);
    View->beginFrame({frame.clientWidth, frame.clientHeight});
    // The glyphs are bitmaps in device pixels: on a screen of another scale
    // they are made again, once, and nothing else is.
    if (frame.pixelRatio != m_gl.FontRatio)
        MakeFonts(m_gl, frame.pixelRatio);
    m_renderedFrame = frame;
    showLessonControls();
    m_lastFrame = DrawWholeFrame(m_gl, frame, m_lastFrame, listFeedback());
}

QPoint TForm1::PickCursor() const
{
    return m_interaction->cursor();
}

bool TForm1::PickCursorShown() const
{
    return m_interaction->cursorShown();
}

bool TForm1::KeyboardDragging() const
{
    return m_interaction->carrying();
}

void TForm1::showLessonControls()
{
    const LessonCard* shown = lessonCard();
    if (!shown)
        return;
    if (shown->pointFields) {
        Panel4->setEnabled(true);
        Panel4->setVisible(true);
    }
    if (shown->listing) {
        FBText->setEnabled(true);
        FBText->setVisible(true);
    }
}

QMenu* TForm1::LessonPullDown(Example example) const
{
    const auto lessons = AllLessons();
    for (qsizetype i = 0; i < m_lessonMenus.size(); ++i)
        if (lessons[i].card.example == example)
            return m_lessonMenus[i];
    return nullptr;
}

QAction* TForm1::LessonItem(Example example) const
{
    const QMenu* menu = LessonPullDown(example);
    return menu ? menu->actions().value(0) : nullptr;
}

FeedbackWalk TForm1::listFeedback(std::optional<PickRegion> press)
{
    return [this, press](const GLfloat* buffer, GLint count) {
        FeedbackTokens tokens = ParseFeedbackTokens(buffer, count);
        const QStringList lines = FeedbackListing(tokens, m_locale);
        FBText->setLines(lines);
        if (m_listingChange) {
            Announce(View, ListingRefilledSpoken(*m_listingChange, lines.size()));
            m_listingChange.reset();
        }
        if (Explaining()) {
            // A frame draws its snapshot into a viewport of the snapshot's
            // client size (BeginFrame) and has not yet become the last
            // frame; a press's pass draws the model into the last frame's.
            if (press) {
                const QSize client = ClientPixels();
                const GLint* v = m_lastFrame.Viewport;
                recordOf(m_model.ExampleCase).feedback = FeedbackAccountFor(
                    m_model, {v[0], v[1], v[2], v[3]}, client.width(), client.height(),
                    FeedbackBufferSize, std::move(tokens), press);
            } else {
                const FrameSnapshot& drawn = m_renderedFrame;
                recordOf(m_model.ExampleCase).feedback = FeedbackAccountFor(
                    drawn.model, {0, 0, drawn.clientWidth, drawn.clientHeight}, drawn.clientWidth,
                    drawn.clientHeight, FeedbackBufferSize, std::move(tokens));
            }
            explain();
        }
    };
}

SelectionResult TForm1::RunSelectionPass(QPointF at)
{
    RC->makeCurrent(DC);
    const QSize client = ClientPixels();
    View->beginFrame(client);
    showLessonControls();
    return SelectAt(
        m_gl, m_model, m_lastFrame, at.x(), at.y(), client.width(), client.height(),
        listFeedback(PickRegion{at.x(), at.y(), PickRegionSide(m_lastFrame.PixelRatio)}));
}
