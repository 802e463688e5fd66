/*
 * Turns sizes into the argument list of one projection call, or into nothing when they give no
 * usable aspect. The parallel branch takes its bounds from ParallelProjectionFor and passes on
 * their extent, which the perspective branch leaves at 0.
 */
#include "logic/Projection.h"

#include <cmath>

std::optional<ParallelBounds> ParallelProjectionFor(int clientWidth, int clientHeight)
{
    if (clientWidth <= 0 || clientHeight <= 0)
        return std::nullopt;
    ParallelBounds b{};
    b.left = -20.0;
    b.right = -b.left;
    // b.left is a double, so the division keeps its fraction: 800 by 600 gives bottom -15, top 15
    // and viewHeight 30.
    b.bottom = (clientHeight * b.left) / clientWidth;
    b.top = -b.bottom;
    b.nearPlane = 1.0;
    b.farPlane = 100.0;
    b.viewWidth = static_cast<float>(b.right - b.left);
    b.viewHeight = static_cast<float>(b.top - b.bottom);
    return b;
}

std::optional<ProjectionCall> FrameProjection(bool perspectiveOn, int viewportWidth,
                                              int viewportHeight, int clientWidth, int clientHeight)
{
    if (perspectiveOn) {
        const double aspect = static_cast<double>(viewportWidth) / viewportHeight;
        // A zero height yields infinity or NaN, and a zero width yields 0; both end here.
        if (!(std::isfinite(aspect) && aspect > 0.0))
            return std::nullopt;
        const PerspectiveFrustum& f = ScenePerspective;
        // gluPerspective takes four arguments; the last two slots are 0, so that equal calls
        // compare equal.
        return ProjectionCall{true, {f.fovyDegrees, aspect, f.nearPlane, f.farPlane, 0.0, 0.0}};
    }
    const auto b = ParallelProjectionFor(clientWidth, clientHeight);
    if (!b)
        return std::nullopt;
    return ProjectionCall{false,
                          {b->left, b->right, b->bottom, b->top, b->nearPlane, b->farPlane},
                          b->viewWidth,
                          b->viewHeight};
}
