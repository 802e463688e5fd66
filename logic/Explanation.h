// The account the explanation window gives of the lesson shown: each
// technique's calls with the arguments they really got, and the buffers GL
// handed back, decoded word by word. Made from what the lessons hand back (the
// hit buffer, the feedback buffer) and from the same state the lessons draw
// from; the lessons themselves log nothing. German, like the window.
//
// Calls are written as in C source, with a decimal point, so that their
// arguments stay apart; numbers in the sentences take the locale's separator,
// as the readouts do.
#pragma once

#include "logic/ControlPointView.h"
#include "logic/DemoModel.h"
#include "logic/FeedbackTokens.h"
#include "logic/FrameMeasure.h"
#include "logic/FrameSnapshot.h"
#include "logic/HitRecords.h"
#include "logic/Projection.h"

#include <GL/gl.h>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class QLocale;

// What the selection pass of a press was called with, worked out from the
// state and the press as the pass works it out.
struct SelectionCall {
    // The press: device pixels of the view, y down.
    double pointerX = 0.0, pointerY = 0.0;
    GLsizei bufferSize = 0;
    // gluPickMatrix's centre in window coordinates (y up), its width and
    // height, and the viewport of the last frame.
    double pickX = 0.0, pickY = 0.0, width = 0.0, height = 0.0;
    std::array<GLint, 4> viewport{};
    // The frame's projection, which the pass multiplies onto the pick matrix.
    std::optional<ProjectionCall> projection;
    // Where the camera stood.
    std::array<float, 3> eye{};
    // The name the title and subtitle are drawn under: 0 in 10.1, where a
    // raster position counting as a hit is part of the lesson, and in 10.2
    // the curves' name, since a number there is a control point.
    GLuint captionName = 0;
    bool operator==(const SelectionCall&) const = default;
};
SelectionCall SelectionCallFor(const DemoModel& model, const FrameMeasure& lastFrame,
                               double pointerX, double pointerY, int clientWidth, int clientHeight,
                               GLsizei bufferSize, double width, double height, GLuint captionName);

// One press: the call, and the records GL left.
struct PressAccount {
    Example example = Example::None;
    SelectionCall call;
    HitRecords records;
    // In 10.2, where the control point the press picked lay at the press: a
    // drag moves it on, and the text speaks of both places.
    std::optional<PlanePoint> pickedAt = std::nullopt;
    // Selected once more at the same place after the student changed the
    // pick region, rather than pressed.
    bool reselected = false;
};
// The account of a press, made as the press happens: `model` as the press
// left it, `lastFrame` the frame the press looked into, the rest as for
// SelectionCallFor, and the records the pass left.
PressAccount PressAccountFor(const DemoModel& model, const FrameMeasure& lastFrame, double pointerX,
                             double pointerY, int clientWidth, int clientHeight, GLsizei bufferSize,
                             double width, double height, GLuint captionName,
                             const HitRecords& hits);

// One move of a drag in 10.2: the pointer, the view the pickable points were
// drawn in, and where the point went.
struct DragAccount {
    std::uint32_t point = 0;
    double pointerX = 0.0, pointerY = 0.0;
    // Seen from the front in the parallel projection the drag undoes the
    // projection's scale by hand (PointerToPlane); elsewhere it unprojects.
    bool byScale = false;
    std::array<GLint, 4> viewport{};
    float viewWidth = 0.0f, viewHeight = 0.0f;
    std::optional<ViewMatrices> view;
    PlanePoint moved{};
};
// After DragTo moved the picked point for a pointer at (pointerX, pointerY).
DragAccount DragAccountFor(const DemoModel& model, const FrameMeasure& lastFrame, double pointerX,
                           double pointerY);

// The feedback pass of 10.3: its buffer's size and the tokens it wrote, and
// everything the figures went through on their way to the window
// coordinates in the buffer.
struct FeedbackAccount {
    std::size_t bufferSize = 0;
    std::int32_t value1 = 0;
    FeedbackTokens tokens;
    // The scene's turn by the timer (glRotatef(Angle, RotAxis)) and the
    // camera (gluLookAt from Eye).
    float angle = 0.0f;
    std::array<float, 3> axis{};
    std::array<float, 3> eye{};
    // The projection the pass drew through (none for an empty view) and the
    // viewport it mapped to: the frame's, which covers its client area.
    bool perspective = false;
    std::optional<ProjectionCall> projection;
    std::array<GLint, 4> viewport{};
    // A press in 10.3 runs the selection pass through the lesson too, and its
    // feedback pass then sees through the press's pick region (pointer
    // pixels, y down, and its width and height), by gluPickMatrix in front
    // of the projection.
    std::optional<PickRegion> press;
};
// The account of a feedback pass drawn from `model` into `viewport`, under
// the projection for a client area of clientWidth × clientHeight, through
// the pick region of `press` when a press's selection pass drew it.
FeedbackAccount FeedbackAccountFor(const DemoModel& model, const std::array<GLint, 4>& viewport,
                                   int clientWidth, int clientHeight, std::size_t bufferSize,
                                   FeedbackTokens tokens,
                                   std::optional<PickRegion> press = std::nullopt);

// One vertex on its way through the pass: the coordinates after each step,
// and whether GL keeps it (inside the clip volume) or clips the figure there.
struct VertexWalk {
    Vector4 object{}, eye{}, clip{};
    std::array<double, 3> normalised{}, window{};
    bool inside = false;
};
// The triangle's first corner (FeedbackTriangle[0]) through the matrices
// of the pass `feedback` describes. None where the pass had no projection.
std::optional<VertexWalk> FeedbackVertexWalk(const FeedbackAccount& feedback);
// Those steps written out, ending with the line the listing shows for it
// under the pass's feedback type.
QStringList VertexWalkLines(const FeedbackAccount& feedback, const QLocale& locale);

// A point or tuple in a sentence, its values already written in `locale`:
// "(1.5, 2)" where the decimal separator is a point, "(1,5; 2)" where it is
// a comma, so that the values stay apart.
QString TupleText(const QStringList& values, const QLocale& locale);

// How finely GLU sampled the curves of 10.2 in the last frame: the straight
// pieces of the red reference and of the green curve.
struct CurveSampling {
    GLsizei reference = 0, edited = 0;
    bool operator==(const CurveSampling&) const = default;
};

// The last press, drag and feedback pass to explain, and the last frame's
// curves.
struct ExplanationRecord {
    std::optional<PressAccount> press;
    std::optional<DragAccount> drag;
    std::optional<FeedbackAccount> feedback;
    std::optional<CurveSampling> curves;
};

// The object behind a selection name in each lesson (LessonCard::nameMeaning).
QString PickingNameMeaning(GLuint name);
QString NurbsNameMeaning(GLuint name);
QString FeedbackNameMeaning(GLuint name);

// The hit records word by word: index, stored integer, meaning in `lesson`;
// depths also as fractions of 2^32 - 1, the nearest record (least zmin)
// marked.
QStringList HitRecordLines(const HitRecords& hits, const LessonCard& lesson, const QLocale& locale);

// The calls of a selection pass in their order, with their arguments, and
// what glRenderMode(GL_RENDER) returned.
QStringList SelectionCallLines(const SelectionCall& call, GLint hits, const QLocale& locale);

// The feedback buffer grouped by token: each token's GL name, and each
// vertex's values named as the buffer's feedback type has them; where the
// buffer cuts a token short.
QStringList FeedbackGroupLines(const FeedbackTokens& tokens, const QLocale& locale);

// The way back from the pointer to the plane z = 0 for one drag move.
QStringList DragLines(const DragAccount& drag, const QLocale& locale);

// Each lesson's account (LessonCard::explain).
QStringList PickingExplanation(const DemoModel& model, const ExplanationRecord& record,
                               const QLocale& locale);
QStringList NurbsExplanation(const DemoModel& model, const ExplanationRecord& record,
                             const QLocale& locale);
QStringList FeedbackExplanation(const DemoModel& model, const ExplanationRecord& record,
                                const QLocale& locale);

// The whole text for the lesson shown, `lesson`, or for none chosen when it
// is null.
QString ExplanationText(const LessonCard* lesson, const DemoModel& model,
                        const ExplanationRecord& record, const QLocale& locale);

// Whether a view of the client size given, drawn from `model` after the
// frame `lastFrame`, is the one the press of `call` looked into: the same
// size, projection and viewpoint. A press's region is a place in the view's
// pixels; in another view those pixels show something else.
bool SameViewAsThePress(const SelectionCall& call, const DemoModel& model,
                        const FrameMeasure& lastFrame, int clientWidth, int clientHeight);

// The pick region to outline on a view of the client size given: that of the
// last press, in the lesson shown when a press picks there, as long as the
// view is the one the press looked into.
std::optional<PickRegion> PickRegionToOutline(const LessonCard* lesson, const DemoModel& model,
                                              const FrameMeasure& lastFrame,
                                              const ExplanationRecord& record, int clientWidth,
                                              int clientHeight);
