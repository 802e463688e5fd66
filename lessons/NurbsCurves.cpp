#include "lessons/NurbsCurves.h"

#include "logic/DemoModel.h"
#include "logic/LessonFacts.h"
#include "render/DrawingAids.h"
#include "render/GLResources.h"
#include "render/GLSetup.h"
#include "render/NurbsStrips.h"

#include <GL/glu.h>

void DrawControlPolygon(const GLfloat points[ControlPointCount][4], GLint coordinates,
                        const GLfloat colour[4], double pixelRatio)
{
    glPointSize(DeviceSize(5.0f, pixelRatio));
    // Set here on each call, so the wider line of a curve drawn just before does not carry over to
    // the polygon.
    glLineWidth(DeviceSize(1.0f, pixelRatio));
    glColor4fv(colour);
    // The stride spans a whole point of four floats, so with 3 coordinates GL steps over w, and
    // with 4 it divides by w.
    DrawClientVertices(GL_POINTS, coordinates, sizeof points[0], &points[0][0], ControlPointCount);
    DrawClientVertices(GL_LINE_STRIP, coordinates, sizeof points[0], &points[0][0],
                       ControlPointCount);
}

void DrawNurbsScene(const GLResources& gl, const DemoModel& s, double pixelRatio,
                    const LessonReadback& readback)
{
    PrintCaption(gl, NurbsSubtitle);
    glDisable(GL_LIGHTING);
    glColor4fv(Black);
    glPointSize(DeviceSize(5.0f, pixelRatio));
    // The pickable points come before the rotation, so they stay where the
    // user drags them while the curves turn.
    for (GLuint i = 0; i < ControlPointCount; ++i) {
        glLoadName(i);
        DrawClientVertices(GL_POINTS, 3, 0, s.EditCtrlPoints[i], 1);
    }
    glLoadName(NoControlPoint);
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);
    glEnable(GL_MAP1_VERTEX_4);
    DrawControlPolygon(s.BaseCtrlPoints, 3, Red, pixelRatio);

    // GLU draws a curve as straight pieces no longer than the tolerance on
    // the screen: the reference keeps the book's, so that the green curve
    // shows beside it what another one does.
    gluNurbsProperty(gl.Nurb1, GLU_SAMPLING_TOLERANCE, BookSamplingTolerance);
    gluNurbsProperty(gl.Nurb2, GLU_SAMPLING_TOLERANCE, s.SamplingTolerance);
    // Cubic (order 4) over the homogeneous control points and their knots.
    // GLU's prototype takes the knots and points as writable; it only reads
    // them.
    const auto curve = [&s, &readback](int which, GLUnurbs* nurb,
                                       const GLfloat points[ControlPointCount][4]) {
        const CurveStripsFromClientArrays strips(nurb);
        gluBeginCurve(nurb);
        gluNurbsCurve(nurb, KnotCount, const_cast<GLfloat*>(s.Knots), 4,
                      const_cast<GLfloat*>(&points[0][0]), CurveOrder, GL_MAP1_VERTEX_4);
        gluEndCurve(nurb);
        if (readback.curve)
            readback.curve(which, strips.pieces());
    };
    glColor4fv(Red);
    glLineWidth(DeviceSize(2.0f, pixelRatio));
    curve(1, gl.Nurb1, s.BaseCtrlPoints);

    glColor4fv(Green);
    glLineWidth(DeviceSize(4.0f, pixelRatio));
    curve(2, gl.Nurb2, s.EditCtrlPoints);

    DrawControlPolygon(s.EditCtrlPoints, 4, Green, pixelRatio);
}
