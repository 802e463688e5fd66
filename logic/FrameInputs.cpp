/*
 * Copies the state and the view's figures into one comparable value, and derives the parallel
 * projection from the client size. The copy holds no pointers into the state, so later changes
 * there leave it as it was.
 */
#include "logic/FrameInputs.h"

#include "logic/DemoState.h"

#include <algorithm>

FrameInputs ReadFrameInputs(const DemoState& s, int clientWidth, int clientHeight,
                            double pixelRatio, long selectionPasses, std::optional<QPoint> cursor,
                            bool explaining, std::optional<PickRegion> pickRegion)
{
    FrameInputs in;
    in.clientWidth = clientWidth;
    in.clientHeight = clientHeight;
    in.pixelRatio = pixelRatio;
    in.exampleCase = s.ExampleCase;
    in.axesOn = s.AxesOn;
    in.perspectiveOn = s.PerspectiveOn;
    in.angle = s.Angle;
    std::copy_n(s.RotAxis, 3, in.rotAxis.begin());
    std::copy_n(s.Eye, 3, in.eye.begin());
    in.value1 = s.Value1;
    // The 4-component points are copied as one flat run; the destination's size, 64 floats, sets
    // how much is read from the state.
    std::copy_n(&s.BaseCtrlPoints[0][0], in.baseCtrlPoints.size(), in.baseCtrlPoints.begin());
    std::copy_n(&s.EditCtrlPoints[0][0], in.editCtrlPoints.size(), in.editCtrlPoints.begin());
    std::copy_n(s.Knots, in.knots.size(), in.knots.begin());
    in.selectionPasses = selectionPasses;
    in.cursorShown = cursor.has_value();
    in.cursor = cursor.value_or(QPoint());
    in.explaining = explaining;
    in.pickRegion = pickRegion;
    return in;
}

std::optional<ParallelBounds> ParallelProjectionFor(int clientWidth, int clientHeight)
{
    // Width is the divisor below, and a zero height would give a volume of no height.
    if (clientWidth <= 0 || clientHeight <= 0)
        return std::nullopt;
    ParallelBounds b{};
    b.left = -20.0;
    b.right = -b.left;
    // The double operand keeps the division from truncating: 800 x 600 gives 600 * -20 / 800 =
    // -15, so top is 15 and viewHeight 30.
    b.bottom = (clientHeight * b.left) / clientWidth;
    b.top = -b.bottom;
    b.nearPlane = 1.0;
    b.farPlane = 100.0;
    b.viewWidth = static_cast<float>(b.right - b.left);
    b.viewHeight = static_cast<float>(b.top - b.bottom);
    return b;
}
