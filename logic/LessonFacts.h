// What each lesson draws, in numbers: the selection names, the figures'
// coordinates and colours, the curve's points and knots. The drawing reads
// them here, and so do the texts that name them (the explanation, the spoken
// results, the hit report's readers), so that a text cannot go on naming a
// figure the view no longer draws. Plain constants, no GL call.
#pragma once

#include "logic/Lesson.h"

#include <cstdint>

// Lesson 10.1: three solids, left to right, each drawn under its own name in
// its own diffuse colour. The texts call them by `noun` and `colourWord`.
struct SolidFacts {
    std::uint32_t name;
    const char* noun;
    const char* colourWord;
    float diffuse[4];
};

inline constexpr SolidFacts PickingSolids[3] = {
    {1, "Kugel", "rot", {1.0f, 0.0f, 0.0f, 1.0f}},
    {2, "Quader", "grün", {0.0f, 1.0f, 0.0f, 1.0f}},
    {3, "Torus", "blau", {0.0f, 0.0f, 1.0f, 1.0f}},
};

// Lesson 10.2: a cubic curve over 16 homogeneous control points and a
// clamped knot vector of 16 + 4 knots.
inline constexpr int ControlPointCount = 16;
inline constexpr int CurveOrder = 4;
inline constexpr int KnotCount = ControlPointCount + CurveOrder;

// The selection name of everything in the lesson that is no control point:
// the curves, the polygons, and the title and subtitle, whose raster
// positions count as hits too. The points carry their numbers, 0 to 15, so a
// press on a caption must not leave a record under the 0 a selection pass
// starts with: it would pick point 0.
inline constexpr std::uint32_t NoControlPoint = 1000;

// Where both curves' control points start, in the plane z = 0 (w = 1).
inline constexpr float StartControlPoints[ControlPointCount][2] = {
    {-9.0f, 0.0f}, {-8.0f, -2.0f}, {-7.0f, -3.0f}, {-6.5f, 0.0f}, {-6.0f, 7.0f}, {-5.0f, 6.0f},
    {-4.0f, 0.0f}, {-3.0f, 2.0f},  {-2.0f, -2.0f}, {2.0f, 3.0f},  {2.0f, -7.0f}, {3.0f, -6.0f},
    {5.0f, -7.0f}, {6.0f, -6.0f},  {7.0f, -6.0f},  {9.0f, 0.0f}};

// Clamped: four equal knots at each end, so the curves start at point 0 and
// end at point 15.
inline constexpr float CurveKnots[KnotCount] = {0.0f,  0.0f,  0.0f,  0.0f,  1.0f,  2.0f, 3.0f,
                                                4.0f,  5.0f,  6.0f,  7.0f,  8.0f,  9.0f, 10.0f,
                                                11.0f, 12.0f, 13.0f, 13.0f, 13.0f, 13.0f};

// Lesson 10.3: a red triangle and a blue line, turned about x by
// FeedbackTurnPerValue degrees for each step of Value1, each announced in
// the feedback buffer by its pass-through marker.
inline constexpr float FeedbackTriangle[3][3] = {
    {-2.5f, -2.5f, 0.0f}, {2.5f, -2.5f, 0.0f}, {2.5f, 2.5f, 0.0f}};
inline constexpr float FeedbackLine[2][3] = {{0.0f, 0.0f, 0.0f}, {-5.0f, 5.0f, 0.0f}};
inline constexpr float FeedbackTriangleColour[3] = {1.0f, 0.0f, 0.0f};
inline constexpr float FeedbackLineColour[3] = {0.0f, 0.0f, 1.0f};
inline constexpr float FeedbackLineWidth = 3.0f;
inline constexpr float FeedbackTriangleMarker = 1.0f;
inline constexpr float FeedbackLineMarker = 2.0f;
inline constexpr std::uint32_t FeedbackTurnPerValue = 10;
// The figures' turn in degrees for a Value1: the 32-bit product, as the value
// field is an integer of that width and wraps as such.
inline constexpr float FeedbackTurnDegrees(std::int32_t value1)
{
    return static_cast<float>(
        static_cast<std::int32_t>(FeedbackTurnPerValue * static_cast<std::uint32_t>(value1)));
}

// The arguments a student may change in the explanation panel, each at the
// value the lesson is written with until then, and the range a student may
// take it through. 10.1: the pick region's width and height, in logical
// pixels as the pointer is. 10.2: GLU_SAMPLING_TOLERANCE of the green curve,
// the longest piece GLU draws it with, in the viewport's pixels as GLU takes
// it; the red reference curve keeps the book's. 10.3: the feedback type.
inline constexpr std::int32_t BookPickSide = 4;
inline constexpr std::int32_t PickSideAtLeast = 1;
inline constexpr std::int32_t PickSideAtMost = 200;
inline constexpr float BookSamplingTolerance = 5.0f;
inline constexpr std::int32_t SamplingToleranceAtLeast = 1;
inline constexpr std::int32_t SamplingToleranceAtMost = 200;
inline constexpr GLenum BookFeedbackType = GL_3D_COLOR;

// The title every frame writes above the scene, and each lesson's subtitle
// under it. Their places are points of the world: where they land in the
// view follows the projection, the viewpoint and the view's size.
inline constexpr CaptionFacts TitleCaption{"Projekt QUELVORN", -4.0, 10.0, CaptionFont::Medium};
inline constexpr CaptionFacts PickingSubtitle{"Beispiel 10.1: Picking-Mechanismus", -4.0, -10.0,
                                              CaptionFont::Small};
inline constexpr CaptionFacts NurbsSubtitle{
    "Beispiel 10.2: NURBS-Kurve,Verschiebung der Kontrollpunkte nach Selektion", -9.5, -10.0,
    CaptionFont::Small};
inline constexpr CaptionFacts FeedbackSubtitle{"Beispiel 10.3: Feedback-Modus", -4.0, -10.0,
                                               CaptionFont::Small};

// Each lesson's card: its menu entry, its words for a screen reader, what a
// press does and how it is explained (logic/LessonCards.cpp).
extern const LessonCard PickingCard;
extern const LessonCard NurbsCard;
extern const LessonCard FeedbackCard;
