// The main window: its menu, its controls and their layout, wired to the
// handlers; what the handlers hand on is in the classes app/MainWindow.h names.
#include "app/MainWindow.h"

#include "app/Announce.h"
#include "app/ExplanationFeed.h"
#include "app/ExplanationPanel.h"
#include "app/GLView.h"
#include "app/HitReport.h"
#include "app/LessonArguments.h"
#include "app/ListingFill.h"
#include "app/ListingMemo.h"
#include "app/SpeechPacing.h"
#include "app/ViewFrames.h"
#include "app/ViewInteraction.h"
#include "lessons/Lessons.h"
#include "logic/Handlers.h"
#include "logic/Layout.h"
#include "logic/Readouts.h"
#include "logic/Spoken.h"
#include "logic/ViewKeys.h"
#include "render/DrawingAids.h"
#include "render/GLSetup.h"
#include "render/PickCursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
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

    m_controls.buildMenu(this);
    wireMenu();
    m_controls.build(View, m_model.PerspectiveOn);
    wireControls();
    buildExplanationKey();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    m_frames = new ViewFrames(m_model, View, this);
    m_explanation = new ExplanationFeed(m_model, *m_frames, this);
    m_listing = std::make_unique<ListingFill>(m_controls.FBText, View, *m_explanation);
    wireInteraction();
    wireView();

    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
    // A window still shown is hidden after this, by QWidget's destructor,
    // and the view and the panel would report it to what is gone by then.
    View->dropHandlers();
    if (Erklaerung)
        Erklaerung->disconnect(m_explanation);
}

void TForm1::wireMenu()
{
    for (qsizetype i = 0; i < m_controls.LessonItems.size(); ++i) {
        QAction* item = m_controls.LessonItems[i];
        // A bar item's click comes when its pull-down opens, before any choice.
        connect(m_controls.LessonMenus[i], &QMenu::aboutToShow, this, &TForm1::Fall1bisClick);
        connect(item, &QAction::triggered, this, [this, item] { Fall1Click(item); });
    }
    connect(m_controls.Ende1, &QAction::triggered, this, &TForm1::Ende1Click);
}

void TForm1::wireControls()
{
    const WindowControls& c = m_controls;
    // A radio group reports only a change of its selection, not a click on
    // the item already selected.
    connect(c.RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            RadioGroup1Click();
    });
    connect(c.RadioGroup2Items, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            RadioGroup2Click();
    });
    connect(c.RadioGroup3Items, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            RadioGroup3Click();
    });
    // `clicked` comes from the user only, never from setChecked.
    connect(c.CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    connect(c.CheckBox2, &QCheckBox::clicked, this, &TForm1::CheckBox2Click);
    // Value1 turns the figure of 10.3: the listing that follows is told.
    connect(c.Wert1, &QSpinBox::valueChanged, this,
            [this](int value) { listingChangedByUser(QStringLiteral("Value1 = %1").arg(value)); });
}

void TForm1::wireView()
{
    View->onRender = [this] { RenderFrame(); };
    View->onPress = [this](QMouseEvent* e) { FormMouseDown(e); };
    View->onMove = [this](QMouseEvent* e) { FormMouseMove(e); };
    View->onRelease = [this](QMouseEvent* e) { FormMouseUp(e); };
    View->onKey = [this](QKeyEvent* e) { return FormKeyDown(e); };
    View->onFocusIn = [this](Qt::FocusReason r) { ViewFocusIn(r); };
    View->onFocusOut = [this](Qt::FocusReason r) { ViewFocusOut(r); };
}

void TForm1::wireInteraction()
{
    m_interaction = new ViewInteraction(
        m_model, m_frames->lastFrame(), View,
        [this](QPointF at, bool press) -> std::optional<SelectionResult> {
            if (!m_frames->context())
                return std::nullopt;
            const SelectionResult pass = RunSelectionPass(at);
            if (press)
                m_frames->countPress();
            return pass;
        },
        this);
    connect(m_interaction, &ViewInteraction::pressed, m_explanation, &ExplanationFeed::keepPress);
    connect(m_interaction, &ViewInteraction::hitsToReport, this,
            [this](const HitRecords& hits) { ShowHitReport(this, hits, Erklaerung1, m_locale); });
    connect(m_interaction, &ViewInteraction::picked, m_controls.Edit1, &QLineEdit::setText);
    connect(m_interaction, &ViewInteraction::moved, m_controls.Edit2, &QLineEdit::setText);
    connect(m_interaction, &ViewInteraction::dragged, m_explanation, &ExplanationFeed::keepDrag);
    connect(m_interaction, &ViewInteraction::carryTaken, this,
            [this] { m_edit2BeforeCarry = m_controls.Edit2->text(); });
    connect(m_interaction, &ViewInteraction::carryUndone, this, [this] {
        m_controls.Edit2->setText(m_edit2BeforeCarry);
        // The point is back where it was: the last move is no longer its place.
        m_explanation->forgetDrag();
    });
    connect(m_interaction, &ViewInteraction::say, this,
            [this](const QString& text) { Announce(View, text); });
}

void TForm1::buildExplanationKey()
{
    // An action of the window, not of the menu bar: the bar keeps exactly its
    // items, and F1 works wherever the keyboard is in the program, in the
    // panel as well.
    Erklaerung1 = new QAction(QStringLiteral("Erklärung"), this);
    Erklaerung1->setObjectName(QStringLiteral("Erklaerung1"));
    Erklaerung1->setShortcut(QKeySequence(Qt::Key_F1));
    Erklaerung1->setShortcutContext(Qt::ApplicationShortcut);
    addAction(Erklaerung1);
    connect(Erklaerung1, &QAction::triggered, this, &TForm1::Erklaerung1Click);
    // Said from the panel, in whichever window it is.
    m_argumentSpeech = new SpeechPacing(
        [this](const QString& text) {
            Announce(Erklaerung ? static_cast<QWidget*>(Erklaerung) : View, text);
        },
        ArgumentSpeechIntervalMs, 0, this);
}

void TForm1::makeExplanation()
{
    Erklaerung = new ExplanationPanel(this);
    resizeDocks(
        {Erklaerung},
        {Erklaerung->widthFor(ExplanationPanel::WidestCall, ExplanationPanel::LargestShare)},
        Qt::Horizontal);
    m_explanation->showIn(Erklaerung);
    connect(Erklaerung, &ExplanationPanel::shownChanged, this, [this](bool shown) {
        if (shown)
            ShowArguments();
        keepSmallestView();
    });
    connect(Erklaerung, &QDockWidget::topLevelChanged, this, [this] { keepSmallestView(); });
    LessonArguments* arguments = Erklaerung->Arguments;
    connect(arguments, &LessonArguments::pickRegionChosen, this, &TForm1::PickRegionChosen);
    connect(arguments, &LessonArguments::samplingToleranceChosen, this,
            &TForm1::SamplingToleranceChosen);
    connect(arguments, &LessonArguments::feedbackTypeChosen, this, &TForm1::FeedbackTypeChosen);
    ShowArguments();
}

void TForm1::ShowArguments()
{
    if (Erklaerung)
        Erklaerung->Arguments->showValuesOf(m_model);
    // The listing's vertex lines hold what the feedback type gives.
    if (const QString description = ListingDescription(m_model.FeedbackType);
        m_controls.FBText->accessibleDescription() != description)
        m_controls.FBText->setAccessibleDescription(description);
    // Another lesson's row may make the panel wider.
    keepSmallestView();
}

void TForm1::PickRegionChosen(int width, int height)
{
    m_model.PickWidth = width;
    m_model.PickHeight = height;
    // The place of the last press, selected once more through the new
    // region: the hits, the explanation and the outline follow it.
    std::optional<HitRecords> hits;
    if (m_frames->context())
        if (const std::optional<SelectionCall> press = m_explanation->pressToSelectAgain()) {
            const SelectionResult pass = RunSelectionPass({press->pointerX, press->pointerY});
            hits = ParseHitRecords(pass.hits, pass.buffer.data(), pass.buffer.size());
            m_explanation->keepPressSelectedAgain(*press, *hits, GLsizei(pass.buffer.size()));
        }
    m_explanation->explain();
    const QString text = PickRegionSpoken(width, height, hits ? &*hits : nullptr);
    m_argumentSpeech->step([text] { return text; });
}

void TForm1::SamplingToleranceChosen(int tolerance)
{
    m_model.SamplingTolerance = float(tolerance);
    m_explanation->explain();
    // How many pieces GLU makes of the curve, the next frame tells.
    m_argumentSpokenAfterFrame = [this] {
        const std::optional<CurveSampling> curves = m_explanation->curves();
        return curves
            ? SamplingToleranceSpoken(m_model.SamplingTolerance, curves->edited, curves->reference)
            : QString();
    };
}

void TForm1::FeedbackTypeChosen(GLenum type)
{
    m_model.FeedbackType = type;
    ShowArguments();
    // What the buffer holds, the next frame's pass tells.
    m_argumentSpokenAfterFrame = [this] {
        return FeedbackTypeSpoken(m_model.FeedbackType, m_listing->listedValues());
    };
}

void TForm1::ShowMaximisedOnWorkArea()
{
    // A Wayland compositor always maximises, to a size it chooses, and takes
    // a window of any other size in that state as a protocol error.
    if (QScreen* s = screen(); s && !compositorPlacesWindows())
        setGeometry(s->availableGeometry());
    showMaximized();
}

int TForm1::FormDestroyRuns()
{
    return g_formDestroyRuns;
}

const LessonCard* TForm1::lessonCard() const
{
    return LessonCardOf(m_model.ExampleCase);
}

void TForm1::LayOutControls(QSize outer)
{
    m_laidOutFor = outer;
    const ControlLayout layout = LayoutForOuterSize(outer.width(), outer.height());
    const WindowControls& c = m_controls;
    c.Panel1->setGeometry(layout.Panel1);
    c.Panel2->setGeometry(layout.Panel2);
    c.Panel4->setGeometry(layout.Panel4);
    c.FBText->setGeometry(layout.FBText);
    c.RadioGroup1->setGeometry(layout.RadioGroup1);
    c.RadioGroup2->setGeometry(layout.RadioGroup2);
    c.RadioGroup3->setGeometry(layout.RadioGroup3);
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

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The docked panel takes its width from the view, and its edge can be
    // dragged: the controls follow the view as they follow the window.
    if (watched == View && event->type() == QEvent::Resize)
        followOuterSize();
    return QMainWindow::eventFilter(watched, event);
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

void TForm1::keepSmallestView(std::optional<bool> docked)
{
    // What the layout's outer size has more than the view: the frame round
    // the window and the menu bar above the view. Read from the window and
    // its bar, not from the view, which for a moment is larger than the
    // window as it comes out of the maximised state.
    const QSize frame = (outerSize() - size()).expandedTo({0, 0});
    const QSize margins(frame.width(), frame.height() + menuBar()->height());
    const qreal ratio = m_frames->pixelRatio();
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
    if (docked.value_or(m_explanation->shown() && !Erklaerung->isFloating()))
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

    if (!m_frames->makeContext()) {
        // Shown once the window is up, which it still is: the controls work,
        // only the view stays empty.
        QTimer::singleShot(0, this, [this] {
            QMessageBox::critical(
                this, QStringLiteral("Projekt QUELVORN"),
                QStringLiteral("Es konnte kein OpenGL-Kontext erzeugt werden.\n") +
                    m_frames->contextError());
        });
    }
    SetStartView(m_model);
    InitCurveData(m_model);

    hideLessonControls(nullptr);
}

void TForm1::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    ++g_formDestroyRuns;
    Timer1->stop();
    m_frames->dropContext();
}

void TForm1::FormPaint()
{
    View->renderNow();
}

void TForm1::copyValueFields()
{
    m_model.Speed = SpinTextValue(m_controls.SpinEdit1->cleanText());
    m_model.Value1 = SpinTextValue(m_controls.Wert1->cleanText());
    m_model.Value2 = SpinTextValue(m_controls.Wert2->cleanText());
    m_model.Value3 = SpinTextValue(m_controls.Wert3->cleanText());
}

FrameSnapshot TForm1::NextFrame()
{
    copyValueFields();
    const bool explaining = m_explanation->shown() != nullptr;
    return m_frames->nextSnapshot(
        m_interaction->cursorShown() ? std::optional(m_interaction->cursor()) : std::nullopt,
        explaining, explaining ? m_explanation->outline() : std::nullopt);
}

void TForm1::RenderFrame()
{
    RenderFrame(NextFrame());
}

void TForm1::RenderFrame(const FrameSnapshot& frame)
{
    hideLessonControls(LessonCardOf(frame.model.ExampleCase));
    showLessonControls();
    m_frames->drawFrame(frame, {m_listing->walk(), [this](int curve, GLsizei pieces) {
                                    m_explanation->keepCurve(curve, pieces);
                                }});
    afterFrame();
}

void TForm1::afterFrame()
{
    if (m_argumentSpokenAfterFrame)
        m_argumentSpeech->step(std::exchange(m_argumentSpokenAfterFrame, {}));
    m_explanation->afterFrame();
}

SelectionResult TForm1::RunSelectionPass(QPointF at)
{
    showLessonControls();
    const double ratio = m_frames->lastFrame().PixelRatio;
    const PickRegion region{at.x(), at.y(), PickRegionPixels(m_model.PickWidth, ratio),
                            PickRegionPixels(m_model.PickHeight, ratio)};
    return m_frames->selectionPass(at, {m_listing->walk(region), {}});
}

void TForm1::hideLessonControls(const LessonCard* drawn)
{
    if (!drawn || !drawn->pointFields) {
        m_controls.Panel4->setEnabled(false);
        m_controls.Panel4->setVisible(false);
    }
    if (!drawn || !drawn->listing) {
        m_controls.FBText->setEnabled(false);
        m_controls.FBText->setVisible(false);
    }
}

void TForm1::showLessonControls()
{
    const LessonCard* shown = lessonCard();
    if (!shown)
        return;
    if (shown->pointFields) {
        m_controls.Panel4->setEnabled(true);
        m_controls.Panel4->setVisible(true);
    }
    if (shown->listing) {
        m_controls.FBText->setEnabled(true);
        m_controls.FBText->setVisible(true);
    }
}

void TForm1::FormMouseDown(QMouseEvent* event)
{
    m_interaction->mouseDown(event->position());
}

void TForm1::FormMouseMove(QMouseEvent* event)
{
    m_interaction->mouseMove(event->position());
}

void TForm1::FormMouseUp(QMouseEvent*)
{
    m_interaction->mouseUp();
}

bool TForm1::FormKeyDown(QKeyEvent* event)
{
    return m_interaction->keyDown(event);
}

void TForm1::ViewFocusIn(Qt::FocusReason reason)
{
    m_interaction->focusIn(reason);
}

void TForm1::ViewFocusOut(Qt::FocusReason reason)
{
    m_interaction->focusOut(reason);
}

void TForm1::listingChangedByUser(const QString& change)
{
    if (lessonCard() && lessonCard()->listing && !m_resettingValues)
        m_listing->changedByUser(change);
}

void TForm1::Timer1Timer()
{
    // Setting the interval of a running QTimer restarts it; leave it alone
    // when it already is 100 ms.
    if (Timer1->interval() != 100)
        Timer1->setInterval(100);
    // No event comes when the window manager changes the window's frame
    // after its size; the tick looks whether the controls must follow.
    followOuterSize();
    TimerStep(m_model);
    // A frame that would show what is on the screen already is not drawn:
    // at rest the program costs next to nothing.
    if (FrameSnapshot next = NextFrame(); m_frames->differsFromShown(next))
        View->renderNow([this, &next] { RenderFrame(next); });
}

void TForm1::RadioGroup1Click()
{
    RadioGroup1Select(m_model, m_controls.RadioGroup1Items->checkedId());
}

void TForm1::RadioGroup2Click()
{
    RadioGroup2Select(m_model, m_controls.RadioGroup2Items->checkedId());
    listingChangedByUser(m_controls.RadioGroup2Items->checkedButton()->text());
}

void TForm1::RadioGroup3Click()
{
    RadioGroup3Select(m_model, m_controls.RadioGroup3Items->checkedId());
    listingChangedByUser(m_controls.RadioGroup3Items->checkedButton()->text());
}

void TForm1::CheckBox1Click()
{
    m_controls.CheckBox1->setChecked(ToggleAxes(m_model));
}

void TForm1::CheckBox2Click()
{
    ToggleMovement(m_model);
}

void TForm1::Fall1Click(QObject* sender)
{
    // Any other sender changes nothing.
    const auto lessons = AllLessons();
    for (qsizetype i = 0; i < m_controls.LessonItems.size(); ++i)
        if (sender == m_controls.LessonItems[i])
            ChooseExample(m_model, lessons[i].card.example);
    View->setAccessibleDescription(ViewDescription(lessonCard()));
    ShowArguments();
    m_explanation->explain();
    // Said once the menu has closed and the keyboard is back where it was,
    // after what the screen reader says of that place.
    QTimer::singleShot(LessonSpeechDelayMs, this,
                       [this] { Announce(View, LessonChosenSpoken(lessonCard())); });
}

void TForm1::resetValueFields()
{
    m_resettingValues = true;
    for (QSpinBox* value : {m_controls.Wert1, m_controls.Wert2, m_controls.Wert3})
        value->setValue(0);
    m_resettingValues = false;
}

void TForm1::Fall1bisClick()
{
    resetValueFields();
}

void TForm1::Ende1Click()
{
    close();
}

void TForm1::Erklaerung1Click()
{
    if (!Erklaerung)
        makeExplanation();
    const bool keyboardInIt = Erklaerung->isAncestorOf(QApplication::focusWidget());
    if (!Erklaerung->isVisible()) {
        // The window lays the panel out beside the view as it shows it: a
        // view kept at its smallest beside it would first widen a maximised
        // window past the screen.
        if (!Erklaerung->isFloating())
            keepSmallestView(true);
        Erklaerung->showAndFocus();
    } else if (keyboardInIt)
        Erklaerung->hideAndGiveBack();
    else
        // In view already: F1 elsewhere takes the reader there; over the
        // hit report's box it stays in view with what it explains.
        Erklaerung->showAndFocus();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // "Ende", the close button and the system menu all close the main
    // window; a floating panel goes with it.
    if (Erklaerung)
        Erklaerung->hide();
    QMainWindow::closeEvent(event);
}
