// The pointer and the keys on the view: the crosshair of the keyboard, a
// press and the selection pass it runs, the drag of a control point by the
// mouse or its carry by the arrow keys, the drop, and Escape, which puts the
// point back. It changes the user's model as a handler does and tells the
// window what happened through its signals: the window shows the hit report
// and the readouts, keeps what the explanation needs, and speaks. What a
// press does depends on the lesson shown, read from its card.
#pragma once

#include "lessons/Selection.h"
#include "logic/HitRecords.h"
#include "logic/Spoken.h"

#include <QLocale>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class GLView;
class QKeyEvent;
class SpeechPacing;
struct DemoModel;
struct FrameMeasure;

class ViewInteraction : public QObject {
    Q_OBJECT
public:
    // A selection pass at a place of the view (device pixels of the last
    // frame, y down); none without a context. `press` tells a press, which
    // the frame counts, from a look under the crosshair, which it does not.
    using SelectionPass = std::function<std::optional<SelectionResult>(QPointF at, bool press)>;

    // `model` and `lastFrame` are the window's, read and changed as they are
    // when an event comes.
    ViewInteraction(DemoModel& model, const FrameMeasure& lastFrame, GLView* view,
                    SelectionPass select, QObject* parent);

    // The view's events; positions in logical pixels of the view.
    void mouseDown(QPointF at);
    void mouseMove(QPointF at);
    void mouseUp();
    // False for a key the view does not use.
    bool keyDown(QKeyEvent* event);
    void focusIn(Qt::FocusReason reason);
    void focusOut(Qt::FocusReason reason);

    // The crosshair: logical pixels of the view, y down. Shown while the
    // view has the keyboard and the keyboard was used there, so that a user
    // of the mouse alone sees the view as it always was.
    QPoint cursor() const { return m_cursor; }
    bool cursorShown() const;
    // True while a control point is carried by the keyboard.
    bool carrying() const { return m_carry.has_value(); }

signals:
    // Each press at `at` (device pixels of the last frame, y down), with
    // what its selection pass left in a buffer of `bufferSize` names.
    void pressed(QPointF at, const HitRecords& hits, GLsizei bufferSize);
    // The hit records a press gave, to be shown to the user.
    void hitsToReport(const HitRecords& hits);
    // Edit1's text after a pick, Edit2's after a move of the picked point.
    void picked(const QString& readout);
    void moved(const QString& readout);
    // A move of the picked point to the pointer at `at` (device pixels); a
    // carry by the keyboard begun; and a carry undone by Escape, the point
    // back where it was taken up.
    void dragged(QPointF at);
    void carryTaken();
    void carryUndone();
    // For the screen reader.
    void say(const QString& text);

private:
    // The keys: an arrow's step of the cursor, which carries a taken-up
    // point along; Page Down or Page Up to the next or previous control
    // point; Space or Enter, which presses at the cursor, takes a point up or
    // puts it down.
    void arrow(QPoint step);
    void toNextPoint(bool forward);
    void pressKey();
    // What a press, a move and a release of the left button do at a place of
    // the view (logical pixels): the mouse and the keys both come here. A
    // press returns the hit records of its selection pass.
    HitRecords pressAt(QPointF at);
    void moveAt(QPointF at);
    void releaseAt();
    void followPointer(QPointF at);
    void cursorTo(QPoint at);
    void drop();
    void putBack();
    // The lesson shown takes up control points with a press.
    bool picksControlPoints() const;
    QString pointSpoken(PointEvent event, std::uint32_t point) const;
    QString underCrosshair();

    DemoModel& m_model;
    const FrameMeasure& m_lastFrame;
    GLView* m_view;
    SelectionPass m_select;
    SpeechPacing* m_speech;
    QLocale m_locale = QLocale::system();
    QPoint m_cursor;
    bool m_cursorPlaced = false;
    bool m_keysUsed = false;
    // The control point the cursor stands on, when it was put there by Page
    // Down or Page Up, a pick or a carry.
    std::optional<std::uint32_t> m_cursorPoint;
    struct Carry {
        std::uint32_t point;
        float x, y;
        QPoint cursor;
    };
    std::optional<Carry> m_carry;
};
