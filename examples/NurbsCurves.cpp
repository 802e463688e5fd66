#include "examples/NurbsCurves.h"

#include "app/DemoState.h"
#include "render/DrawingAids.h"
#include "render/GLSetup.h"

#include <GL/glu.h>
#include <QLocale>
#include <cmath>

void InitCurveData(DemoState& s)
{
    static constexpr float start[16][2] = {
        {-9.0f, 0.0f}, {-8.0f, -2.0f}, {-7.0f, -3.0f}, {-6.5f, 0.0f},
        {-6.0f, 7.0f}, {-5.0f, 6.0f},  {-4.0f, 0.0f},  {-3.0f, 2.0f},
        {-2.0f, -2.0f}, {2.0f, 3.0f},  {2.0f, -7.0f},  {3.0f, -6.0f},
        {5.0f, -7.0f}, {6.0f, -6.0f},  {7.0f, -6.0f},  {9.0f, 0.0f}};
    for (int i = 0; i < 16; ++i) {
        s.BaseCtrlPoints[i][0] = start[i][0];
        s.BaseCtrlPoints[i][1] = start[i][1];
        s.BaseCtrlPoints[i][2] = 0.0f;
        s.BaseCtrlPoints[i][3] = 1.0f;
    }
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 4; ++k)
            s.EditCtrlPoints[i][k] = s.BaseCtrlPoints[i][k];
    for (int i = 0; i < 20; ++i)
        s.UniformKnots[i] = static_cast<float>(i);
    // Clamped: four equal knots at each end, so the curves start at point 0
    // and end at point 15.
    for (int i = 0; i < 4; ++i)
        s.Knots[i] = 0.0f;
    for (int i = 4; i < 16; ++i)
        s.Knots[i] = static_cast<float>(i - 3);
    for (int i = 16; i < 20; ++i)
        s.Knots[i] = 13.0f;
}

// glLineWidth inside glBegin/glEnd would be refused by GL with an error and
// change nothing, so the polygons are drawn with the width already in force.
void DrawControlPolygon3(const GLfloat points[16][4], const GLfloat colour[4])
{
    glPointSize(5.0f);
    glBegin(GL_POINTS);
    glColor4fv(colour);
    for (int i = 0; i < 16; ++i)
        glVertex3f(points[i][0], points[i][1], points[i][2]);
    glEnd();
    glBegin(GL_LINE_STRIP);
    glColor4fv(colour);
    for (int i = 0; i < 16; ++i)
        glVertex3f(points[i][0], points[i][1], points[i][2]);
    glEnd();
}

void DrawControlPolygon4(const GLfloat points[16][4], const GLfloat colour[4])
{
    glPointSize(5.0f);
    glBegin(GL_POINTS);
    glColor4fv(colour);
    for (int i = 0; i < 16; ++i)
        glVertex4f(points[i][0], points[i][1], points[i][2], points[i][3]);
    glEnd();
    glBegin(GL_LINE_STRIP);
    glColor4fv(colour);
    for (int i = 0; i < 16; ++i)
        glVertex4f(points[i][0], points[i][1], points[i][2], points[i][3]);
    glEnd();
}

void DrawNurbsScene(const DemoState& s)
{
    PrintGLText(s.FontSmall,
                "Beispiel 10.2: NURBS-Kurve,Verschiebung der Kontrollpunkte nach Selektion",
                -9.5, -10.0);
    glDisable(GL_LIGHTING);
    glColor4fv(Black);
    glPointSize(5.0f);
    // The pickable points come before the rotation, so they stay where the
    // user drags them while the curves turn.
    for (GLuint i = 0; i < 16; ++i) {
        glLoadName(i);
        glBegin(GL_POINTS);
        glVertex3fv(s.EditCtrlPoints[i]);
        glEnd();
    }
    glLoadName(1000);
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);
    glEnable(GL_MAP1_VERTEX_4);
    DrawControlPolygon3(s.BaseCtrlPoints, Red);
    gluNurbsProperty(s.Nurb1, GLU_SAMPLING_TOLERANCE, 5.0f);
    gluNurbsProperty(s.Nurb2, GLU_SAMPLING_TOLERANCE, 5.0f);
    // GLU samples the curves to 5 pixels under the matrices in force. In a
    // selection pass those include the pick matrix, which blows the 4 x 4 pixel
    // pick region up to the whole viewport: each curve would go out as one
    // strip some 300 times finer than on the screen, about 5 ms a press, and
    // Mesa loses half a megabyte on every such strip in selection mode. With
    // culling GLU drops the pieces of a curve whose control points lie wholly
    // outside the view volume before it samples them; the pieces inside are
    // sampled as before, so frames and hit records stay the same.
    gluNurbsProperty(s.Nurb1, GLU_CULLING, GL_TRUE);
    gluNurbsProperty(s.Nurb2, GLU_CULLING, GL_TRUE);

    // GLU takes non-const pointers but does not write through them.
    auto* knots = const_cast<GLfloat*>(s.Knots);
    glColor4fv(Red);
    glLineWidth(2.0f);
    gluBeginCurve(s.Nurb1);
    gluNurbsCurve(s.Nurb1, 20, knots, 4, const_cast<GLfloat*>(&s.BaseCtrlPoints[0][0]), 4,
                  GL_MAP1_VERTEX_4);
    gluEndCurve(s.Nurb1);

    glColor4fv(Green);
    glLineWidth(4.0f);
    gluBeginCurve(s.Nurb2);
    gluNurbsCurve(s.Nurb2, 20, knots, 4, const_cast<GLfloat*>(&s.EditCtrlPoints[0][0]), 4,
                  GL_MAP1_VERTEX_4);
    gluEndCurve(s.Nurb2);

    glLineWidth(1.0f);
    DrawControlPolygon4(s.EditCtrlPoints, Green);
}

std::optional<QString> PickControlPoint(DemoState& s, GLint hits, const GLuint* buffer)
{
    if (s.ExampleCase != 11 || hits <= 0)
        return std::nullopt;
    s.Dragging = true;
    s.PickedPoint = buffer[3];
    return QStringLiteral("  TrefferNr = ") + QString::number(s.PickedPoint);
}

std::optional<PlanePoint> PointerToPlane(double X, double Y, const GLint viewport[4],
                                         float viewWidth, float viewHeight)
{
    const double W = viewport[2], H = viewport[3];
    if (W <= 0.0 || H <= 0.0)
        return std::nullopt;
    const double x = (X - W / 2.0) * static_cast<double>(viewWidth) / W;
    const double y = (Y - H / 2.0) * -static_cast<double>(viewHeight) / H;
    return PlanePoint{static_cast<float>(x), static_cast<float>(y)};
}

namespace {
QString coordinateText(float value, const QLocale& locale)
{
    // Six significant digits first, then two decimals.
    const double six = QString::number(static_cast<double>(value), 'g', 6).toDouble();
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers.toString(six, 'f', 2);
}
} // namespace

QString PositionText(float x, float y, const QLocale& locale)
{
    return QStringLiteral("x=") + coordinateText(x, locale) + QStringLiteral("     y=")
           + coordinateText(y, locale);
}

std::optional<QString> DragTo(DemoState& s, double X, double Y, const QLocale& locale)
{
    if (!s.Dragging || s.ExampleCase != 11 || !IsControlPoint(s.PickedPoint))
        return std::nullopt;
    const auto p = PointerToPlane(X, Y, s.Viewport, s.ViewWidth, s.ViewHeight);
    if (!p)
        return std::nullopt;
    s.EditCtrlPoints[s.PickedPoint][0] = p->x;
    s.EditCtrlPoints[s.PickedPoint][1] = p->y;
    return PositionText(p->x, p->y, locale);
}
