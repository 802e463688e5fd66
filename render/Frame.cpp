#include "render/Frame.h"

#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/LessonFacts.h"
#include "logic/Projection.h"
#include "render/DrawingAids.h"
#include "render/GLResources.h"

#include <GL/glu.h>

void BeginFrame(FrameMeasure& frame, int clientWidth, int clientHeight)
{
    glClearColor(1.0f, 1.0f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, clientWidth, clientHeight);
    glGetIntegerv(GL_VIEWPORT, frame.Viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
}

void MultiplyProjection(const DemoModel& s, FrameMeasure& frame, int clientWidth, int clientHeight)
{
    const auto p = FrameProjection(s.PerspectiveOn, frame.Viewport[2], frame.Viewport[3],
                                   clientWidth, clientHeight);
    // An empty view gives no projection; the frame then goes on under the
    // matrix the caller prepared, and nothing reaches the screen.
    if (!p)
        return;
    const auto& a = p->arguments;
    if (p->perspective) {
        gluPerspective(a[0], a[1], a[2], a[3]);
        return;
    }
    glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]);
    frame.ViewWidth = p->viewWidth;
    frame.ViewHeight = p->viewHeight;
}

SceneFrame::SceneFrame(const GLResources& gl, const DemoModel& s, double pixelRatio)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(s.Eye[0], s.Eye[1], s.Eye[2], 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);

    // The axes belong to the world, so they go under this frame's projection
    // and camera, depth-tested with the scene. In a selection pass they would
    // only add hit records under the name 0.
    if (s.AxesOn) {
        GLint mode = GL_RENDER;
        glGetIntegerv(GL_RENDER_MODE, &mode);
        if (mode == GL_RENDER)
            DrawAxes(5.0f, 5.0f, 5.0f, DeviceSize(2.0f, pixelRatio));
    }

    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    PrintCaption(gl, TitleCaption);
}

SceneFrame::~SceneFrame()
{
    glPopAttrib();
}
