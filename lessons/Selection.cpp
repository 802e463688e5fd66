#include "lessons/Selection.h"

#include "lessons/Scene.h"
#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "render/Frame.h"
#include "render/PickCursor.h"

#include <GL/glu.h>

SelectionResult SelectAt(const GLResources& gl, const DemoModel& s, FrameMeasure& lastFrame,
                         double x, double y, int clientWidth, int clientHeight,
                         const LessonReadback& readback)
{
    SelectionResult result;
    glSelectBuffer(static_cast<GLsizei>(result.buffer.size()), result.buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);

    // The pick matrix first and the frame's projection behind it: only what
    // the small region around the pointer sees is drawn, and each thing drawn
    // there under a name is a hit.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const double width = PickRegionPixels(s.PickWidth, lastFrame.PixelRatio);
    const double height = PickRegionPixels(s.PickHeight, lastFrame.PixelRatio);
    gluPickMatrix(x, static_cast<double>(lastFrame.Viewport[3]) - y, width, height,
                  lastFrame.Viewport);
    MultiplyProjection(s, lastFrame, clientWidth, clientHeight);
    DrawLessonScene(gl, s, lastFrame.PixelRatio, readback);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopName();

    // Back to drawing; GL reports the hit records it wrote. The press handler
    // reads them (ParseHitRecords) for HitReportText in 10.1 and
    // PickControlPoint in 10.2.
    result.hits = glRenderMode(GL_RENDER);
    return result;
}
