// The view in which the user sees, picks and drags the control points of
// lesson 10.2: the projection and camera a frame draws the pickable points
// with, worked out from the model and the last frame; the way back from a pointer to the plane
// z = 0 through them, and the way from a control point to where it shows.
#pragma once

#include <GL/gl.h>
#include <QPointF>
#include <array>
#include <cstdint>
#include <optional>

struct DemoModel;
struct FrameMeasure;

struct PlanePoint {
    float x, y;
};

// The pointer (device pixels, y down) in the plane z = 0 as the parallel
// projection seen from the front shows it, by the scale of the last parallel
// projection. None for an empty viewport.
std::optional<PlanePoint> PointerToPlane(double pointerX, double pointerY, const GLint viewport[4],
                                         float viewWidth, float viewHeight);

// Matrices column by column, as GL takes them, and the viewport they map to.
struct ViewMatrices {
    std::array<GLdouble, 16> projection{};
    std::array<GLdouble, 16> modelview{};
    std::array<GLint, 4> viewport{};
};

// The projection and camera under which the last frame drew the pickable
// control points: they come before the scene's rotation, so the camera is all
// of their modelview. Computed from the model (projection choice, eye point)
// and the last frame (viewport) the way the frame computed them, and never read
// back from GL: after a frame the modelview holds the rotation as well, and
// during a selection pass the projection holds the pick matrix. None for an
// empty viewport.
std::optional<ViewMatrices> PickablePointsView(const DemoModel& model,
                                               const FrameMeasure& lastFrame);

// The point of the plane z = 0 that lies under the window point (winX, winY)
// (GL's window coordinates, y up): the line of sight through it, from depth 0
// to depth 1, cut with the plane. None where that line meets the plane behind
// the eye, runs almost parallel to it, or the matrices cannot be inverted.
std::optional<PlanePoint> WindowPointOnPlane(const ViewMatrices& view, double winX, double winY);

// Whether the view is the parallel projection seen square from the front,
// where PointerOnPlane undoes the projection's scale by hand instead of
// unprojecting.
bool ParallelFromTheFront(const DemoModel& model);

// The point of the plane z = 0 under the pointer (device pixels of the view,
// y down), as the last frame showed the pickable points. In the parallel
// projection seen from the front this is PointerToPlane, the scale of that
// projection undone by hand.
std::optional<PlanePoint> PointerOnPlane(const DemoModel& model, const FrameMeasure& lastFrame,
                                         double pointerX, double pointerY);

// Where control point `index` of the green curve lies on the view, in device
// pixels of the last frame's viewport with y down (as a press there would
// hand the selection pass): under the projection and camera the pickable
// points are drawn with. None for an empty viewport.
std::optional<QPointF> ControlPointOnView(const DemoModel& model, const FrameMeasure& lastFrame,
                                          std::uint32_t index);
