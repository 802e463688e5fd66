// The user's model: what the user has chosen and done, which the handlers
// change and every frame is drawn from. A plain value without GL: the window
// owns one, each test makes its own, and two models compare field by field,
// so that a field added here takes part in the comparison by which a tick
// skips a frame that would look the same (logic/FrameSnapshot.h).
#pragma once

#include "logic/LessonFacts.h"

#include <GL/gl.h>
#include <cstdint>

struct DemoModel {
    Example ExampleCase = Example::None;

    bool MovementOn = true;
    bool RotationChosen = false;
    bool AxesOn = false;
    // The program starts with the parallel projection, and the projection
    // group shows "Parallelprojektion" selected. The first frames measure
    // the extent by which the drag of example 10.2 undoes the parallel
    // projection seen from the front (FrameMeasure).
    bool PerspectiveOn = false;
    bool Dragging = false;

    std::int32_t Speed = 0;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    std::int32_t Value3 = 0;

    float Angle = 0.0f;
    float RotAxis[3] = {0.0f, 0.0f, 0.0f};
    float Eye[3] = {0.0f, 0.0f, 0.0f};

    float BaseCtrlPoints[ControlPointCount][4] = {};
    float EditCtrlPoints[ControlPointCount][4] = {};
    float Knots[KnotCount] = {};

    std::uint32_t PickedPoint = 0;

    // The arguments a student changes in the explanation panel, at the
    // book's values (logic/LessonFacts.h) until then and again whenever a
    // lesson is chosen.
    std::int32_t PickWidth = BookPickSide;
    std::int32_t PickHeight = BookPickSide;
    float SamplingTolerance = BookSamplingTolerance;
    GLenum FeedbackType = BookFeedbackType;

    bool operator==(const DemoModel&) const = default;
};

// The start values FormCreate gives Angle, RotAxis and Eye.
void SetStartView(DemoModel& model);

// Control points (both arrays) and knots at start-up.
void InitCurveData(DemoModel& model);
