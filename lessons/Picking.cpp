#include "lessons/Picking.h"

#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/LessonFacts.h"
#include "render/DrawingAids.h"
#include "render/Frame.h"
#include "render/GLResources.h"
#include "render/GLSetup.h"
#include "render/Solids.h"

#include <GL/glu.h>
#include <algorithm>

void DrawPickingScene(const GLResources& gl, const DemoModel& s)
{
    PrintGLText(gl.FontSmall, "Beispiel 10.1: Picking-Mechanismus", -4.0, -10.0);
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);

    // The translations accumulate: each solid is placed from the one before.
    const auto& [sphere, cube, torus] = PickingSolids;
    glLoadName(sphere.name);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, sphere.diffuse);
    glTranslatef(-4.0f, 3.0f, 6.0f);
    DrawSolidSphere(1.5f, 50, 50);

    glLoadName(cube.name);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, cube.diffuse);
    glTranslatef(4.0f, 0.0f, 0.0f);
    DrawSolidCube(3.0f);

    glLoadName(torus.name);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, torus.diffuse);
    glTranslatef(5.0f, 0.0f, 0.0f);
    DrawSolidTorus(0.8f, 2.0f, 50, 50);
}

double PickRegionSide(double pixelRatio)
{
    return std::max(1, DevicePixels(4.0, pixelRatio));
}

SelectionResult SelectAt(const GLResources& gl, const DemoModel& s, FrameMeasure& lastFrame,
                         double x, double y, int clientWidth, int clientHeight,
                         const FeedbackWalk& walk)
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
    const double side = PickRegionSide(lastFrame.PixelRatio);
    gluPickMatrix(x, static_cast<double>(lastFrame.Viewport[3]) - y, side, side,
                  lastFrame.Viewport);
    MultiplyProjection(s, lastFrame, clientWidth, clientHeight);
    DrawLessonScene(gl, s, lastFrame.PixelRatio, walk);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopName();

    // Back to drawing; GL reports the hit records it wrote. The press handler
    // reads them (ParseHitRecords) for HitReportText in 10.1 and
    // PickControlPoint in 10.2.
    result.hits = glRenderMode(GL_RENDER);
    return result;
}
