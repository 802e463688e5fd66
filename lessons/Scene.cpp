#include "lessons/Scene.h"

#include "lessons/Feedback.h"
#include "lessons/NurbsCurves.h"
#include "lessons/Picking.h"
#include "logic/DemoState.h"
#include "render/Frame.h"

void DrawLessonScene(DemoState& s, const FeedbackWalk& walk)
{
    const SceneFrame frame(s);
    switch (s.ExampleCase) {
    case Example::Picking: DrawPickingScene(s); break;
    case Example::NurbsCurves: DrawNurbsScene(s); break;
    case Example::Feedback: DrawFeedbackScene(s, walk); break;
    case Example::None: break;
    }
}

void DrawFrame(DemoState& s, int clientWidth, int clientHeight, const FeedbackWalk& walk)
{
    MultiplyProjection(s, clientWidth, clientHeight);
    DrawLessonScene(s, walk);
}
