// The handlers: what a press, a move, a release, the timer, a radio group, a
// check box and a menu item do. Each reads its control, calls the logic and
// writes the control back.
#include "app/MainWindow.h"

#include "app/Announce.h"
#include "app/GLBinding.h"
#include "app/GLView.h"
#include "app/ListingMemo.h"
#include "app/ViewInteraction.h"
#include "logic/Handlers.h"
#include "logic/HitRecords.h"
#include "logic/Readouts.h"
#include "logic/Spoken.h"
#include "logic/ViewKeys.h"
#include "render/PickCursor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>

void TForm1::buildInteraction()
{
    m_interaction = new ViewInteraction(
        m_model, m_lastFrame, View,
        [this](QPointF at, bool press) -> std::optional<SelectionResult> {
            if (!RC)
                return std::nullopt;
            const SelectionResult pass = RunSelectionPass(at);
            if (press)
                ++m_selectionPasses;
            return pass;
        },
        this);
    connect(m_interaction, &ViewInteraction::pressed, this, &TForm1::explainPress);
    connect(m_interaction, &ViewInteraction::hitsToReport, this, &TForm1::showHitReport);
    connect(m_interaction, &ViewInteraction::picked, Edit1, &QLineEdit::setText);
    connect(m_interaction, &ViewInteraction::moved, Edit2, &QLineEdit::setText);
    connect(m_interaction, &ViewInteraction::dragged, this, &TForm1::explainDrag);
    connect(m_interaction, &ViewInteraction::carryTaken, this,
            [this] { m_edit2BeforeCarry = Edit2->text(); });
    connect(m_interaction, &ViewInteraction::carryUndone, this, [this] {
        Edit2->setText(m_edit2BeforeCarry);
        // The point is back where it was: the last move is no longer its place.
        recordOf(m_model.ExampleCase).drag.reset();
        explain();
    });
    connect(m_interaction, &ViewInteraction::say, this,
            [this](const QString& text) { Announce(View, text); });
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

void TForm1::explainPress(QPointF at, const HitRecords& hits, GLsizei bufferSize)
{
    const QSize client = ClientPixels();
    const LessonCard* card = lessonCard();
    ExplanationRecord& record = recordOf(m_model.ExampleCase);
    const double ratio = m_lastFrame.PixelRatio;
    record.press = PressAccountFor(
        m_model, m_lastFrame, at.x(), at.y(), client.width(), client.height(), bufferSize,
        PickRegionPixels(m_model.PickWidth, ratio), PickRegionPixels(m_model.PickHeight, ratio),
        card ? card->captionName : 0, hits);
    record.drag.reset();
    // Before the hit report's box, which waits for the user.
    explain();
}

void TForm1::explainDrag(QPointF at)
{
    recordOf(m_model.ExampleCase).drag = DragAccountFor(m_model, m_lastFrame, at.x(), at.y());
    explain();
}

void TForm1::showHitReport(const HitRecords& hits)
{
    const QString report = HitReportText(hits, m_locale);
    // Titled with the program's name as the user knows it, the main
    // window's caption, not the executable's: the title is what the
    // window system lists and what a screen reader announces.
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), report, QMessageBox::Ok, this);
    // F1 while the report is open explains the press it reports.
    box.addAction(Erklaerung1);
    box.exec();
    // Without a window manager nobody gives the window the keyboard back
    // when the box closes; the view had it and has it again.
    activateWindow();
}

void TForm1::listingChangedByUser(const QString& change)
{
    if (lessonCard() && lessonCard()->listing && !m_resettingValues)
        m_listingChange = change;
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
    if (FrameSnapshot next = NextFrame(); next != m_shownFrame)
        View->renderNow([this, &next] { RenderFrame(next); });
}

void TForm1::RadioGroup1Click()
{
    RadioGroup1Select(m_model, RadioGroup1Items->checkedId());
}

void TForm1::RadioGroup2Click()
{
    RadioGroup2Select(m_model, RadioGroup2Items->checkedId());
    listingChangedByUser(RadioGroup2Items->checkedButton()->text());
}

void TForm1::RadioGroup3Click()
{
    RadioGroup3Select(m_model, RadioGroup3Items->checkedId());
    listingChangedByUser(RadioGroup3Items->checkedButton()->text());
}

void TForm1::CheckBox1Click()
{
    CheckBox1->setChecked(ToggleAxes(m_model));
}

void TForm1::CheckBox2Click()
{
    ToggleMovement(m_model);
}

void TForm1::Fall1Click(QObject* sender)
{
    // Any other sender changes nothing.
    const auto lessons = AllLessons();
    for (qsizetype i = 0; i < m_lessonItems.size(); ++i)
        if (sender == m_lessonItems[i])
            ChooseExample(m_model, lessons[i].card.example);
    View->setAccessibleDescription(ViewDescription(lessonCard()));
    ShowArguments();
    explain();
    // Said once the menu has closed and the keyboard is back where it was,
    // after what the screen reader says of that place.
    QTimer::singleShot(LessonSpeechDelayMs, this,
                       [this] { Announce(View, LessonChosenSpoken(lessonCard())); });
}

void TForm1::resetValueFields()
{
    m_resettingValues = true;
    Wert1->setValue(0);
    Wert2->setValue(0);
    Wert3->setValue(0);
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
