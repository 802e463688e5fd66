#include "lessons/Scene.h"

#include "lessons/Feedback.h"
#include "lessons/NurbsCurves.h"
#include "lessons/Picking.h"
#include "logic/DemoState.h"
#include "render/Frame.h"

void DrawLessonScene(DemoState& s, const FeedbackWalk& walk)
{
    // The frame prints the title before the lesson draws. In 10.2 a name is
    // a control point's number, so the title goes under a name that is none;
    // 10.1 leaves it under the 0 the selection pass pushed, where it shows
    // that a raster position is hit like any shape. Outside a selection pass
    // GL ignores the name.
    if (s.ExampleCase == Example::NurbsCurves)
        glLoadName(NoControlPoint);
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
