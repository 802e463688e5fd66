// Example 10.2: two cubic NURBS curves over one clamped knot vector, a fixed
// red reference and a green one whose 16 control points the user picks by
// selection and drags in the plane z = 0.
#pragma once

#include <GL/gl.h>
#include <QString>
#include <optional>

class QLocale;
struct DemoState;

// Control points (both arrays), knots and uniform knots at start-up.
void InitCurveData(DemoState& state);

// Control polygon and points of 16 homogeneous points: x, y, z only, or with
// w. The points are 5 logical pixels wide at `pixelRatio` device pixels to one.
void DrawControlPolygon3(const GLfloat points[16][4], const GLfloat colour[4], double pixelRatio);
void DrawControlPolygon4(const GLfloat points[16][4], const GLfloat colour[4], double pixelRatio);

// The branch of DrawScene for example 10.2 (without the panel, which the
// window shows).
void DrawNurbsScene(const DemoState& state);

// After a selection pass in example 10.2: with at least one hit, the first
// record's name becomes the picked point and a drag starts. Returns the text
// for Edit1, or nothing when the press hit nothing.
std::optional<QString> PickControlPoint(DemoState& state, GLint hits, const GLuint* buffer);

// Only names 0..15 are control points; a press on a curve or polygon picks the
// name 1000, which a drag must not use as an index.
inline bool IsControlPoint(GLuint name) { return name < 16; }

struct PlanePoint {
    float x, y;
};

// The pointer (device pixels, y down) in the plane z = 0 as the parallel
// projection seen from the front shows it, by the scale of the last parallel
// projection. None for an empty viewport.
std::optional<PlanePoint> PointerToPlane(double pointerX, double pointerY, const GLint viewport[4],
                                         float viewWidth, float viewHeight);

// "x=10.00     y=7.50", with the decimal separator of `locale`.
QString PositionText(float x, float y, const QLocale& locale);

// One mouse move of a drag: the picked point goes to the point of the plane
// z = 0 under the pointer (PointerOnPlane). Returns the text for Edit2 when a
// point moved.
std::optional<QString> DragTo(DemoState& state, double pointerX, double pointerY,
                              const QLocale& locale);
