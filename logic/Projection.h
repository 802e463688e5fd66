// The frame's projection as one value: what the frame multiplies onto the
// projection matrix, what the explanation prints, and what the pickable
// points of 10.2 are unprojected through. Worked out in one place so that the
// three cannot drift apart.
#pragma once

#include <array>
#include <optional>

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
