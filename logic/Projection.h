// The figures of the frame's projections that the logic needs too: the
// parallel projection's extent, by which a drag in 10.2 turns pointer pixels
// into units of the plane, and the perspective's frustum, through which a
// drag in the other views goes back from the pointer to the plane.
#pragma once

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
