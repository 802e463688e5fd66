#include "lessons/Scene.h"

#include "lessons/Lessons.h"
#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/FrameSnapshot.h"
#include "render/Frame.h"
#include "render/GLResources.h"
#include "render/PickCursor.h"

void DrawLessonScene(const GLResources& gl, const DemoModel& s, double pixelRatio,
                     const LessonReadback& readback)
{
    // The frame prints the title before the lesson draws, under the name
    // the lesson gives its captions: in 10.2 a name is a control point's
    // number, so the title goes under one that is none; 10.1 keeps the 0 the
    // selection pass pushed, where it shows that a raster position is hit
    // like any shape. Outside a selection pass GL ignores the name.
    const Lesson* lesson = LessonOf(s.ExampleCase);
    if (lesson)
        glLoadName(lesson->card.captionName);
    const SceneFrame frame(gl, s, pixelRatio);
    if (lesson)
        lesson->draw(gl, s, pixelRatio, readback);
}

void DrawFrame(const GLResources& gl, const FrameSnapshot& snapshot, FrameMeasure& frame,
               const LessonReadback& readback)
{
    MultiplyProjection(snapshot.model, frame, snapshot.clientWidth, snapshot.clientHeight);
    DrawLessonScene(gl, snapshot.model, snapshot.pixelRatio, readback);
}

FrameMeasure DrawWholeFrame(const GLResources& gl, const FrameSnapshot& snapshot,
                            const FrameMeasure& last, const LessonReadback& readback)
{
    FrameMeasure frame = last;
    frame.PixelRatio = snapshot.pixelRatio;
    const int width = snapshot.clientWidth, height = snapshot.clientHeight;
    BeginFrame(frame, width, height);
    DrawFrame(gl, snapshot, frame, readback);
    if (const auto& region = snapshot.pickRegion)
        DrawPickRegionOutline(region->x, region->y, width, height, snapshot.pixelRatio,
                              int(region->width), int(region->height));
    if (snapshot.cursorShown) {
        const DemoModel& s = snapshot.model;
        DrawPickCursor(snapshot.cursor.x() * snapshot.pixelRatio,
                       snapshot.cursor.y() * snapshot.pixelRatio, width, height,
                       snapshot.pixelRatio, int(PickRegionPixels(s.PickWidth, snapshot.pixelRatio)),
                       int(PickRegionPixels(s.PickHeight, snapshot.pixelRatio)));
    }
    return frame;
}
