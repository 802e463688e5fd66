// The main window's side of the explanation panel: F1, the panel's showing
// and hiding, its text made anew when what it explains changes, and the
// arguments a student changes in it. What it explains is kept whether it is
// shown or not (a press, a drag: their buffers and arguments); the text is
// worked out only while it is shown.
#include "app/MainWindow.h"

#include "app/Announce.h"
#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "app/GLView.h"
#include "app/LessonArguments.h"
#include "app/ListingMemo.h"
#include "app/SpeechPacing.h"
#include "logic/Explanation.h"
#include "logic/HitRecords.h"
#include "logic/Spoken.h"
#include "render/PickCursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>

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
    connect(Erklaerung, &ExplanationPanel::shownChanged, this, [this](bool shown) {
        if (shown) {
            // Shown anew, it starts at the top of what it explains.
            m_explainedLesson.reset();
            ShowArguments();
            explain();
        }
    });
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
        FBText->accessibleDescription() != description)
        FBText->setAccessibleDescription(description);
}

void TForm1::PickRegionChosen(int width, int height)
{
    m_model.PickWidth = width;
    m_model.PickHeight = height;
    // The place of the last press, selected once more through the new
    // region: the hits, the explanation and the outline follow it. In a
    // view other than the one pressed, that place shows something else: the
    // region counts from the next press.
    std::optional<HitRecords> hits;
    ExplanationRecord& record = recordOf(Example::Picking);
    const QSize client = ClientPixels();
    if (RC && m_model.ExampleCase == Example::Picking && record.press &&
        record.press->example == Example::Picking &&
        SameViewAsThePress(record.press->call, m_model, m_lastFrame, client.width(),
                           client.height())) {
        const SelectionCall call = record.press->call;
        const SelectionResult pass = RunSelectionPass({call.pointerX, call.pointerY});
        hits = ParseHitRecords(pass.hits, pass.buffer.data(), pass.buffer.size());
        const double ratio = m_lastFrame.PixelRatio;
        record.press = PressAccountFor(m_model, m_lastFrame, call.pointerX, call.pointerY,
                                       client.width(), client.height(), GLsizei(pass.buffer.size()),
                                       PickRegionPixels(width, ratio),
                                       PickRegionPixels(height, ratio), call.captionName, *hits);
        record.press->reselected = true;
    }
    explain();
    const QString text = PickRegionSpoken(width, height, hits ? &*hits : nullptr);
    m_argumentSpeech->step([text] { return text; });
}

void TForm1::SamplingToleranceChosen(int tolerance)
{
    m_model.SamplingTolerance = float(tolerance);
    explain();
    // How many pieces GLU makes of the curve, the next frame tells.
    m_argumentSpokenAfterFrame = [this] {
        const auto& curves = recordOf(Example::NurbsCurves).curves;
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
        return FeedbackTypeSpoken(m_model.FeedbackType, m_listedValues);
    };
}

void TForm1::Erklaerung1Click()
{
    if (!Erklaerung)
        makeExplanation();
    const bool keyboardInIt = Erklaerung->isAncestorOf(QApplication::focusWidget());
    if (!Erklaerung->isVisible())
        Erklaerung->showAndFocus();
    else if (keyboardInIt)
        Erklaerung->hideAndGiveBack();
    else
        // In view already: F1 elsewhere takes the reader there; over the
        // hit report's box it stays in view with what it explains.
        Erklaerung->showAndFocus();
}

ExplanationPanel* TForm1::Explaining() const
{
    return Erklaerung && Erklaerung->isVisible() ? Erklaerung : nullptr;
}

void TForm1::explain()
{
    ExplanationPanel* panel = Explaining();
    if (!panel)
        return;
    ++m_explanationsMade;
    const Example lesson = m_model.ExampleCase;
    m_explainedCurves = recordOf(Example::NurbsCurves).curves;
    const QStringList lines =
        ExplanationText(lessonCard(), m_model, recordOf(lesson), m_locale).split(QLatin1Char('\n'));
    if (m_explainedLesson == lesson) {
        panel->Text->setLines(lines);
        return;
    }
    m_explainedLesson = lesson;
    panel->Text->showFromTop(lines);
}

void TForm1::dropExplanation()
{
    if (Erklaerung)
        Erklaerung->disconnect(this);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // "Ende", the close button and the system menu all close the main
    // window; a floating panel goes with it.
    if (Erklaerung)
        Erklaerung->hide();
    QMainWindow::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The docked panel takes its width from the view, and its edge can be
    // dragged: the controls follow the view as they follow the window.
    if (watched == View && event->type() == QEvent::Resize)
        followOuterSize();
    return QMainWindow::eventFilter(watched, event);
}
