#include "logic/Projection.h"

std::optional<ParallelBounds> ParallelProjectionFor(int clientWidth, int clientHeight)
{
    if (clientWidth <= 0 || clientHeight <= 0)
        return std::nullopt;
    ParallelBounds b{};
    b.left = -20.0;
    b.right = -b.left;
    b.bottom = (clientHeight * b.left) / clientWidth;
    b.top = -b.bottom;
    b.nearPlane = 1.0;
    b.farPlane = 100.0;
    b.viewWidth = static_cast<float>(b.right - b.left);
    b.viewHeight = static_cast<float>(b.top - b.bottom);
    return b;
}
