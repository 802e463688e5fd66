// The frame's projection: the figures of the two projections that the logic
// needs too (the parallel projection's extent, by which a drag in 10.2 turns
// pointer pixels into units of the plane; the perspective's frustum), and the
// call a frame makes as one value: what the frame multiplies onto the
// projection matrix, what the explanation prints, and what the pickable
// points of 10.2 are unprojected through. Worked out in one place so that
// they cannot drift apart.
#pragma once

#include <array>
#include <optional>

struct ParallelBounds {
    double left, right, bottom, top, nearPlane, farPlane;
    float viewWidth, viewHeight;
};

// The parallel projection for a client area: 40 units wide, the height in the
// client's aspect. None for an empty client area, whose extent would be
// infinite or undefined.
std::optional<ParallelBounds> ParallelProjectionFor(int clientWidth, int clientHeight);

// The perspective projection: 50 degrees of view from bottom to top, the scene
// between 1 and 100 units in front of the eye. The width follows the
// viewport's aspect.
struct PerspectiveFrustum {
    double fovyDegrees, nearPlane, farPlane;
};
inline constexpr PerspectiveFrustum ScenePerspective{50.0, 1.0, 100.0};

// gluPerspective(fovy, aspect, near, far) or glOrtho(left, right, bottom,
// top, near, far); the parallel one also gives its extent, which the frame
// records in ViewWidth and ViewHeight for a drag to turn pixels into units.
struct ProjectionCall {
    bool perspective = false;
    std::array<double, 6> arguments{};
    float viewWidth = 0.0f, viewHeight = 0.0f;
    bool operator==(const ProjectionCall&) const = default;
};

// The perspective takes its aspect from the viewport (that of the last frame
// during a selection pass), the parallel projection its extent from the
// client area. None where that size is empty: the frame then makes no call.
std::optional<ProjectionCall> FrameProjection(bool perspectiveOn, int viewportWidth,
                                              int viewportHeight, int clientWidth,
                                              int clientHeight);

// 4 × 4 matrices column by column, as GL keeps them, and the matrices the
// frame's calls multiply on, worked out as GL and GLU work them out. With them
// the logic follows a vertex through the pipeline (the explanation of 10.3)
// and back from the pointer (the drag of 10.2) without asking GL.
using Matrix4 = std::array<double, 16>;
using Vector4 = std::array<double, 4>;

// The call's matrix: gluPerspective's or glOrtho's.
Matrix4 ProjectionMatrix(const ProjectionCall& call);

// gluLookAt(eye, 0, 0, 0, 0, 1, 0): the camera of every frame.
Matrix4 LookAtOriginMatrix(const float eye[3]);

// glRotate's matrix: `degrees` counterclockwise about (x, y, z). An axis
// shorter than GL's threshold turns nothing, as in Mesa.
Matrix4 RotationMatrix(double degrees, double x, double y, double z);

// gluPickMatrix's: the region of width × height window pixels around (x, y)
// spread over the viewport. The identity for an empty region, which GLU
// leaves the matrix as it was for.
Matrix4 PickMatrix(double x, double y, double width, double height,
                   const std::array<int, 4>& viewport);

// a · b, as glMultMatrix puts b behind a.
Matrix4 Multiplied(const Matrix4& a, const Matrix4& b);

// m · v.
Vector4 Transformed(const Matrix4& m, const Vector4& v);
