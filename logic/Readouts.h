// The texts the lessons show the user, made from what GL hands back, and the
// state a pick and a drag change: the hit report of 10.1, the point picked and
// dragged in 10.2 with its Edit1/Edit2 texts, and the feedback listing of 10.3.
// Plain data in, text out; no GL call and no widget.
#pragma once

#include "logic/FeedbackTokens.h"
#include "logic/HitRecords.h"
#include "logic/LessonFacts.h"

#include <GL/gl.h>
#include <QString>
#include <QStringList>
#include <optional>

class QLocale;
struct DemoModel;
struct FrameMeasure;

// The text of the hit report: "Hits= n" and one block per record, CR LF line
// breaks, depths as fractions of 2^32 - 1 with three decimals in `locale`.
// An overflow shows its -1 and no record.
QString HitReportText(const HitRecords& hits, const QLocale& locale);

// After a selection pass in example 10.2: with at least one hit, the first
// record's name becomes the picked point and a drag starts. Returns the text
// for Edit1, or nothing when the press hit nothing.
std::optional<QString> PickControlPoint(DemoModel& model, const HitRecords& hits);

// Only names 0..15 are control points; a press on a curve or polygon picks the
// name NoControlPoint, which a drag must not use as an index.
inline bool IsControlPoint(GLuint name)
{
    return name < ControlPointCount;
}

// A coordinate of a control point as Edit2 shows it: two decimals, the
// decimal separator of `locale`.
QString CoordinateText(float value, const QLocale& locale);

// "x=10.00     y=7.50", with the decimal separator of `locale`.
QString PositionText(float x, float y, const QLocale& locale);

// One mouse move of a drag: the picked point goes to the point of the plane
// z = 0 under the pointer (PointerOnPlane). Returns the text for Edit2 when a
// point moved.
std::optional<QString> DragTo(DemoModel& model, const FrameMeasure& lastFrame, double pointerX,
                              double pointerY, const QLocale& locale);

// The listing of a feedback buffer: one line per token and per vertex; a
// token the buffer cuts short shows what it holds. The headers name the
// values of a vertex line as the buffer's feedback type has them
// ("xyz- und RGBA-Werte" for the lesson's GL_3D_COLOR).
QStringList FeedbackListing(const FeedbackTokens& tokens, const QLocale& locale);

// The line the listing heads `token` of a buffer of `layout` with, naming
// what its vertex lines hold ("Dreieck - 3 Vertices, xyz- und RGBA-Werte):",
// "Vertex - (XYZ RGBA):", "Passthrough: 1,00"); none for a token the listing
// skips or that the buffer cuts short before its marker or count.
std::optional<QString> FeedbackListingHeader(const FeedbackToken& token,
                                             const FeedbackLayout& layout, const QLocale& locale);

// What a vertex of `layout` is, value by value, in a sentence: "Fenster-x
// und Fenster-y in Pixeln von links unten, Tiefe von 0 bis 1, ...". With
// `explained`, what w is and the colours' range too, as the explanation
// says it; without, as short as a screen reader's description of the
// listing wants it.
QString FeedbackVertexText(const FeedbackLayout& layout, bool explained);
