#include "logic/Projection.h"

#include "logic/FrameInputs.h"

#include <cmath>

std::optional<ProjectionCall> FrameProjection(bool perspectiveOn, int viewportWidth,
                                              int viewportHeight, int clientWidth, int clientHeight)
{
    if (perspectiveOn) {
        const double aspect = static_cast<double>(viewportWidth) / viewportHeight;
        if (!(std::isfinite(aspect) && aspect > 0.0))
            return std::nullopt;
        const PerspectiveFrustum& f = ScenePerspective;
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
