#include "app/ViewInteraction.h"

#include "app/GLView.h"
#include "app/SpeechPacing.h"
#include "lessons/Lessons.h"
#include "logic/ControlPointView.h"
#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/Readouts.h"
#include "logic/ViewKeys.h"

#include <QKeyEvent>
#include <utility>

ViewInteraction::ViewInteraction(DemoModel& model, const FrameMeasure& lastFrame, GLView* view,
                                 SelectionPass select, QObject* parent)
    : QObject(parent),
      m_model(model),
      m_lastFrame(lastFrame),
      m_view(view),
      m_select(std::move(select)),
      m_speech(new SpeechPacing([this](const QString& text) { emit say(text); },
                                CarrySpeechIntervalMs, AimSpeechDelayMs, this))
{ }

void ViewInteraction::mouseDown(QPointF at)
{
    // A press of the mouse first drops what the keyboard carries.
    if (m_carry)
        drop();
    followPointer(at);
    pressAt(at);
}

void ViewInteraction::mouseMove(QPointF at)
{
    // The view tracks the mouse, and every move would drag: a point the
    // keyboard carries stays with the keyboard, and so does the cursor.
    if (m_carry)
        return;
    followPointer(at);
    moveAt(at);
}

void ViewInteraction::mouseUp()
{
    releaseAt();
}

bool ViewInteraction::picksControlPoints() const
{
    const LessonCard* card = LessonCardOf(m_model.ExampleCase);
    return card && card->press == PressAction::PickControlPoint;
}

HitRecords ViewInteraction::pressAt(QPointF at)
{
    // In the device pixels of the last frame, which the viewport is in.
    const QPointF device = at * m_lastFrame.PixelRatio;
    const std::optional<SelectionResult> pass = m_select(device, true);
    if (!pass)
        return {};
    const HitRecords hits = ParseHitRecords(pass->hits, pass->buffer.data(), pass->buffer.size());
    const LessonCard* card = LessonCardOf(m_model.ExampleCase);
    emit pressed(device, hits, GLsizei(pass->buffer.size()));
    switch (card ? card->press : PressAction::Nothing) {
    case PressAction::ReportHits: emit hitsToReport(hits); break;
    case PressAction::PickControlPoint:
        if (const auto text = PickControlPoint(m_model, hits)) {
            emit picked(*text);
            if (IsControlPoint(m_model.PickedPoint))
                m_cursorPoint = m_model.PickedPoint;
        }
        break;
    case PressAction::Nothing: break;
    }
    return hits;
}

void ViewInteraction::moveAt(QPointF at)
{
    const QPointF device = at * m_lastFrame.PixelRatio;
    if (const auto text = DragTo(m_model, m_lastFrame, device.x(), device.y(), m_locale)) {
        emit moved(*text);
        emit dragged(device);
    }
}

void ViewInteraction::releaseAt()
{
    m_model.Dragging = false;
}

void ViewInteraction::followPointer(QPointF at)
{
    cursorTo(at.toPoint());
    m_cursorPoint.reset();
}

void ViewInteraction::cursorTo(QPoint at)
{
    m_cursor = InsideView(at, m_view->size());
    m_cursorPlaced = true;
}

bool ViewInteraction::cursorShown() const
{
    return m_keysUsed && m_view->hasFocus();
}

void ViewInteraction::focusIn(Qt::FocusReason reason)
{
    if (!m_cursorPlaced)
        cursorTo(ViewCentre(m_view->size()));
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        m_keysUsed = true;
}

void ViewInteraction::focusOut(Qt::FocusReason reason)
{
    if (m_carry)
        drop();
    // A box or a menu takes the keyboard for a while and gives it back; the
    // cursor is hidden meanwhile, since the view lacks the focus, and comes
    // back with it. Going to another control is leaving.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_keysUsed = false;
}

bool ViewInteraction::keyDown(QKeyEvent* event)
{
    const int key = event->key();
    if (const auto step = ArrowMove(key, event->modifiers())) {
        arrow(*step);
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (!picksControlPoints())
            return false;
        m_keysUsed = true;
        // A carried point stays on the keyboard, and so does the cursor.
        if (!m_carry)
            toNextPoint(key == Qt::Key_PageDown);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_keysUsed = true;
        // A held key repeats its press: one press, one click. The key that
        // closed the hit report comes here, if at all, as a repeat or a
        // release.
        if (!m_view->isRepeat(event))
            pressKey();
        return true;
    case Qt::Key_Escape:
        if (!m_carry)
            return false;
        if (!m_view->isRepeat(event)) {
            const std::uint32_t point = m_carry->point;
            putBack();
            m_speech->say(pointSpoken(PointEvent::PutBack, point));
        }
        return true;
    default: return false;
    }
}

void ViewInteraction::arrow(QPoint step)
{
    m_keysUsed = true;
    cursorTo(m_cursor + step);
    if (m_carry) {
        // The point goes where the cursor goes, as under a dragging mouse.
        moveAt(m_cursor);
        const std::uint32_t point = m_carry->point;
        m_cursorPoint = point;
        m_speech->step([this, point] { return pointSpoken(PointEvent::Carried, point); });
        return;
    }
    m_cursorPoint.reset();
    if (const LessonCard* card = LessonCardOf(m_model.ExampleCase); card && card->aimSpoken)
        m_speech->moved([this] { return underCrosshair(); });
}

void ViewInteraction::toNextPoint(bool forward)
{
    const std::uint32_t point = NextControlPoint(m_cursorPoint, forward);
    if (const auto at = ControlPointOnView(m_model, m_lastFrame, point)) {
        cursorTo((*at / m_lastFrame.PixelRatio).toPoint());
        m_cursorPoint = point;
        m_speech->say(pointSpoken(PointEvent::Reached, point));
    }
}

void ViewInteraction::pressKey()
{
    if (m_carry) {
        const std::uint32_t point = m_carry->point;
        drop();
        m_speech->say(pointSpoken(PointEvent::Dropped, point));
        return;
    }
    const HitRecords hits = pressAt(m_cursor);
    if (picksControlPoints() && m_model.Dragging && IsControlPoint(m_model.PickedPoint)) {
        // Picked: the point stays on the keyboard until Space or Enter again,
        // or Escape.
        const float* p = m_model.EditCtrlPoints[m_model.PickedPoint];
        m_carry = Carry{m_model.PickedPoint, p[0], p[1], m_cursor};
        emit carryTaken();
        m_speech->say(pointSpoken(PointEvent::Picked, m_model.PickedPoint));
        return;
    }
    if (picksControlPoints())
        m_speech->say(NoPointSpoken(hits));
    releaseAt();
}

void ViewInteraction::drop()
{
    m_carry.reset();
    // What the drop or Escape says holds the last position.
    m_speech->endRun();
    releaseAt();
}

void ViewInteraction::putBack()
{
    const Carry carry = *m_carry;
    m_model.EditCtrlPoints[carry.point][0] = carry.x;
    m_model.EditCtrlPoints[carry.point][1] = carry.y;
    cursorTo(carry.cursor);
    m_cursorPoint = carry.point;
    drop();
    emit carryUndone();
}

QString ViewInteraction::pointSpoken(PointEvent event, std::uint32_t point) const
{
    if (!IsControlPoint(point))
        return {};
    const float* p = m_model.EditCtrlPoints[point];
    return PointSpoken(event, point, p[0], p[1], m_locale);
}

QString ViewInteraction::underCrosshair()
{
    const LessonCard* card = LessonCardOf(m_model.ExampleCase);
    if (!card || !card->aimSpoken || !m_view->hasFocus())
        return {};
    // A selection pass of its own: no press, no report, no frame.
    const std::optional<SelectionResult> pass =
        m_select(QPointF(m_cursor) * m_lastFrame.PixelRatio, false);
    if (!pass)
        return {};
    return UnderCrosshairSpoken(
        ParseHitRecords(pass->hits, pass->buffer.data(), pass->buffer.size()));
}
