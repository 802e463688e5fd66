// States the logic tests start from, shared where two files test the same
// situation from different sides.
#pragma once

#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/LessonFacts.h"

// The card of a lesson, as the program's table gives it; null for none.
inline const LessonCard* CardOf(Example example)
{
    for (const LessonCard* card : {&PickingCard, &NurbsCard, &FeedbackCard})
        if (card->example == example)
            return card;
    return nullptr;
}

// A model and what the last frame drawn of it measured, which a press and a
// drag go through.
struct ModelOnView {
    DemoModel model;
    FrameMeasure frame;
};

// Example 10.2 after start-up, its last frame parallel from the front on an
// 800 x 600 view.
inline ModelOnView NurbsOn800x600()
{
    ModelOnView s;
    SetStartView(s.model);
    InitCurveData(s.model);
    s.model.ExampleCase = Example::NurbsCurves;
    s.frame.Viewport[2] = 800;
    s.frame.Viewport[3] = 600;
    s.frame.ViewWidth = 40.0f;
    s.frame.ViewHeight = 30.0f;
    return s;
}
