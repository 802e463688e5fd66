// The handlers: what a press, a move, a release, the timer, a radio group, a
// check box and a menu item do. Each reads its control, calls the logic and
// writes the control back.
#include "app/MainWindow.h"

#include "app/Announce.h"
#include "app/GLBinding.h"
#include "app/GLView.h"
#include "app/ListingMemo.h"
#include "logic/ControlPointView.h"
#include "logic/Handlers.h"
#include "logic/HitRecords.h"
#include "logic/Readouts.h"
#include "logic/Spoken.h"
#include "logic/ViewKeys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>

void TForm1::FormMouseDown(QMouseEvent* event)
{
    // A press of the mouse first drops what the keyboard carries.
    if (m_keyDrag)
        dropKeyDrag();
    followPointer(event->position());
    pressAt(event->position());
}

void TForm1::FormMouseMove(QMouseEvent* event)
{
    // The view tracks the mouse, and every move would drag: a point the
    // keyboard carries stays with the keyboard, and so does the cursor.
    if (m_keyDrag)
        return;
    followPointer(event->position());
    moveAt(event->position());
}

void TForm1::FormMouseUp(QMouseEvent*)
{
    releaseAt();
}

HitRecords TForm1::pressAt(QPointF at)
{
    if (!RC)
        return {};
    // In the device pixels of the last frame, which the viewport is in.
    const QPointF device = at * m_lastFrame.PixelRatio;
    const SelectionResult pass = RunSelectionPass(device);
    ++m_selectionPasses;
    const HitRecords hits = ParseHitRecords(pass.hits, pass.buffer.data(), pass.buffer.size());
    if (Explaining()) {
        const QSize client = ClientPixels();
        m_explained.press = PressAccount{
            m_model.ExampleCase,
            SelectionCallFor(m_model, m_lastFrame, device.x(), device.y(), client.width(),
                             client.height(), GLsizei(pass.buffer.size()),
                             PickRegionSide(m_lastFrame.PixelRatio)),
            hits};
        m_explained.drag.reset();
        // Before the hit report's box, which waits for the user.
        explain();
    }
    if (m_model.ExampleCase == Example::Picking) {
        const QString report = HitReportText(hits, m_locale);
        // Titled with the program's name as the user knows it, the main
        // window's caption, not the executable's: the title is what the
        // window system lists and what a screen reader announces.
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), report, QMessageBox::Ok, this);
        box.exec();
        // Without a window manager nobody gives the window the keyboard back
        // when the box closes; the view had it and has it again.
        activateWindow();
    }
    if (m_model.ExampleCase == Example::NurbsCurves) {
        if (const auto text = PickControlPoint(m_model, hits)) {
            Edit1->setText(*text);
            if (IsControlPoint(m_model.PickedPoint))
                m_cursorPoint = m_model.PickedPoint;
        }
    }
    return hits;
}

void TForm1::moveAt(QPointF at)
{
    const QPointF device = at * m_lastFrame.PixelRatio;
    if (const auto text = DragTo(m_model, m_lastFrame, device.x(), device.y(), m_locale)) {
        Edit2->setText(*text);
        if (Explaining()) {
            m_explained.drag = DragAccountFor(m_model, m_lastFrame, device.x(), device.y());
            explain();
        }
    }
}

void TForm1::releaseAt()
{
    m_model.Dragging = false;
}

void TForm1::followPointer(QPointF at)
{
    cursorTo(at.toPoint());
    m_cursorPoint.reset();
}

void TForm1::cursorTo(QPoint at)
{
    m_cursor = InsideView(at, View->size());
    m_cursorPlaced = true;
}

void TForm1::ViewFocusIn(Qt::FocusReason reason)
{
    if (!m_cursorPlaced)
        cursorTo(ViewCentre(View->size()));
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        m_keysUsed = true;
}

void TForm1::ViewFocusOut(Qt::FocusReason reason)
{
    if (m_keyDrag)
        dropKeyDrag();
    // A box or a menu takes the keyboard for a while and gives it back; the
    // cursor is hidden meanwhile, since the view lacks the focus, and comes
    // back with it. Going to another control is leaving.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_keysUsed = false;
}

bool TForm1::FormKeyDown(QKeyEvent* event)
{
    const int key = event->key();
    if (const auto step = ArrowMove(key, event->modifiers())) {
        m_keysUsed = true;
        cursorTo(m_cursor + *step);
        if (m_keyDrag) {
            // The point goes where the cursor goes, as under a dragging mouse.
            moveAt(m_cursor);
            m_cursorPoint = m_keyDrag->point;
            speakCarry();
        } else {
            m_cursorPoint.reset();
            if (m_model.ExampleCase == Example::Picking)
                m_aimSpeech->start();
        }
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        if (m_model.ExampleCase != Example::NurbsCurves)
            return false;
        m_keysUsed = true;
        if (m_keyDrag)
            return true;
        const std::uint32_t point = NextControlPoint(m_cursorPoint, key == Qt::Key_PageDown);
        if (const auto at = ControlPointOnView(m_model, m_lastFrame, point)) {
            cursorTo((*at / m_lastFrame.PixelRatio).toPoint());
            m_cursorPoint = point;
            speakPoint(PointEvent::Reached, point);
        }
        return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_keysUsed = true;
        // A held key repeats its press: one press, one click. The key that
        // closed the hit report comes here, if at all, as a repeat or a
        // release.
        if (View->isRepeat(event))
            return true;
        if (m_keyDrag) {
            const std::uint32_t point = m_keyDrag->point;
            dropKeyDrag();
            speakPoint(PointEvent::Dropped, point);
            return true;
        }
        {
            const HitRecords hits = pressAt(m_cursor);
            if (m_model.ExampleCase == Example::NurbsCurves && m_model.Dragging &&
                IsControlPoint(m_model.PickedPoint)) {
                // Picked: the point stays on the keyboard until Space or Enter
                // again, or Escape.
                const float* p = m_model.EditCtrlPoints[m_model.PickedPoint];
                m_keyDrag = KeyDrag{m_model.PickedPoint, p[0], p[1], Edit2->text(), m_cursor};
                speakPoint(PointEvent::Picked, m_model.PickedPoint);
                return true;
            }
            if (m_model.ExampleCase == Example::NurbsCurves)
                Announce(View, NoPointSpoken(hits));
        }
        releaseAt();
        return true;
    case Qt::Key_Escape:
        if (!m_keyDrag)
            return false;
        if (!View->isRepeat(event)) {
            const std::uint32_t point = m_keyDrag->point;
            cancelKeyDrag();
            speakPoint(PointEvent::PutBack, point);
        }
        return true;
    default: return false;
    }
}

void TForm1::dropKeyDrag()
{
    m_keyDrag.reset();
    // What the drop or Escape says holds the last position.
    m_carryUnspoken = false;
    releaseAt();
}

void TForm1::speakPoint(PointEvent event, std::uint32_t point)
{
    if (!IsControlPoint(point))
        return;
    const float* p = m_model.EditCtrlPoints[point];
    Announce(View, PointSpoken(event, point, p[0], p[1], m_locale));
}

void TForm1::speakCarry()
{
    // The first step is said at once; the steps that follow within the
    // interval only leave the point where it is, said when it ends.
    if (m_carrySpeech->isActive()) {
        m_carryUnspoken = true;
        return;
    }
    m_carryUnspoken = false;
    if (m_keyDrag)
        speakPoint(PointEvent::Carried, m_keyDrag->point);
    m_carrySpeech->start();
}

void TForm1::speakUnderCrosshair()
{
    if (!RC || m_model.ExampleCase != Example::Picking || !View->hasFocus())
        return;
    const SelectionResult pass = RunSelectionPass(QPointF(m_cursor) * m_lastFrame.PixelRatio);
    Announce(
        View,
        UnderCrosshairSpoken(ParseHitRecords(pass.hits, pass.buffer.data(), pass.buffer.size())));
}

void TForm1::listingChangedByUser(const QString& change)
{
    if (m_model.ExampleCase == Example::Feedback && !m_resettingValues)
        m_listingChange = change;
}

void TForm1::cancelKeyDrag()
{
    const KeyDrag drag = *m_keyDrag;
    m_model.EditCtrlPoints[drag.point][0] = drag.x;
    m_model.EditCtrlPoints[drag.point][1] = drag.y;
    Edit2->setText(drag.edit2);
    cursorTo(drag.cursor);
    m_cursorPoint = drag.point;
    dropKeyDrag();
    // The point is back where it was: the last move is no longer its place.
    m_explained.drag.reset();
    explain();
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
    if (sender == Fall1)
        ChooseExample(m_model, Example::Picking);
    else if (sender == Fall11)
        ChooseExample(m_model, Example::NurbsCurves);
    else if (sender == Fall21)
        ChooseExample(m_model, Example::Feedback);
    View->setAccessibleDescription(ViewDescription(m_model.ExampleCase));
    explain();
    // Said once the menu has closed and the keyboard is back where it was,
    // after what the screen reader says of that place.
    QTimer::singleShot(LessonSpeechDelayMs, this,
                       [this] { Announce(View, LessonChosenSpoken(m_model.ExampleCase)); });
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

void TForm1::Fall11bisClick()
{
    resetValueFields();
}

void TForm1::Fall21bisClick()
{
    resetValueFields();
}

void TForm1::Ende1Click()
{
    close();
}
