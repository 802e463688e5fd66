// What a screen reader says of the lessons' results: the control point that
// Page Down, a pick, a keyboard carry, a drop or Escape leaves in 10.2, what
// lies under the crosshair in 10.1, the listing of 10.3 filled anew, and the
// lesson chosen. German like the window, numbers in the user's locale as the
// readouts show them. Plain data in, text out.
#pragma once

#include "logic/DemoModel.h"
#include "logic/HitRecords.h"

#include <GL/gl.h>
#include <QString>
#include <cstdint>

class QLocale;

// A carry of a control point by keyboard is said at most once in this
// interval, its last position always.
inline constexpr int CarrySpeechIntervalMs = 300;
// What lies under the crosshair of 10.1 is said once it has rested this long.
inline constexpr int AimSpeechDelayMs = 150;
// The lesson chosen from the menu is said this long after the choice, once
// the screen reader has said where the keyboard is back.
inline constexpr int LessonSpeechDelayMs = 400;
// A run of changes to an argument of the explanation panel (a spin box's
// arrow held down) is said at most once in this interval, its last value
// always.
inline constexpr int ArgumentSpeechIntervalMs = 300;

// What just happened to a control point of 10.2 by keyboard.
enum class PointEvent : std::uint8_t {
    Reached, // Page Down or Page Up put the crosshair on it
    Picked, // Space or Enter took it up
    Carried, // an arrow key moved it
    Dropped, // Space or Enter put it down
    PutBack, // Escape put it back where it was
};

// "Kontrollpunkt 3, x -6,50 y 0,00", "Kontrollpunkt 3 aufgenommen, x ... y ...",
// and while carried only "x ... y ...", so that the quick succession of a
// carry says no more than what changes.
QString PointSpoken(PointEvent event, std::uint32_t point, float x, float y, const QLocale& locale);

// A press by keyboard in 10.2 that took up no control point: nothing hit, or
// the curve or polygon (a name that is no control point).
QString NoPointSpoken(const HitRecords& hits);

// What a selection pass at the crosshair hit in 10.1, record by record:
// "Quader, Name 2", several joined by "; ", "nichts getroffen" for none. The
// name 0 is the title's and subtitle's text.
QString UnderCrosshairSpoken(const HitRecords& hits);

// The three solids, their colours, places and selection names, for the view's
// description in 10.1.
QString SolidsSpoken();

// The listing of 10.3 filled anew after the user changed what it shows, by
// `change` ("Value1 = 3", "Perspektivprojektion"). The change comes first:
// said right after the control's own speech, this cuts that short.
QString ListingRefilledSpoken(const QString& change, qsizetype lines);

// The lesson a menu item chose; null for none.
QString LessonChosenSpoken(const LessonCard* lesson);

// The listing box's accessible description: what its lines hold, and what
// the numbers of a vertex line are under the feedback type `type`.
QString ListingDescription(GLenum type = BookFeedbackType);

// A changed argument of the explanation panel and what it did, the change
// first, as for the listing ("Pickbereich 10 × 10: 2 Treffer, Quader,
// Torus"); the book's value is said to be that.
// 10.1: the hits of a selection at the last press's place through the new
// region; none where it was not selected again (no press in the lesson yet,
// or one in another view), and the region counts from the next press.
QString PickRegionSpoken(std::int32_t width, std::int32_t height, const HitRecords* hits);
// 10.2: the straight pieces GLU drew the green and the red curve with.
QString SamplingToleranceSpoken(float tolerance, GLsizei edited, GLsizei reference);
// 10.3: the values of a vertex, and those the pass wrote.
QString FeedbackTypeSpoken(GLenum type, GLint values);
