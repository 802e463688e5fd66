#include "examples/NurbsCurves.h"

#include "app/DemoState.h"
#include "examples/ControlPointView.h"
#include "examples/NumberText.h"
#include "render/DrawingAids.h"
#include "render/GLSetup.h"

#include <GL/glu.h>
#include <QLocale>
#include <cmath>
#include <vector>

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

void DrawControlPolygon3(const GLfloat points[16][4], const GLfloat colour[4], double pixelRatio)
{
    glPointSize(DeviceSize(5.0f, pixelRatio));
    glColor4fv(colour);
    // x, y and z of each point; w is left out.
    DrawClientVertices(GL_POINTS, 3, sizeof points[0], &points[0][0], 16);
    DrawClientVertices(GL_LINE_STRIP, 3, sizeof points[0], &points[0][0], 16);
}

void DrawControlPolygon4(const GLfloat points[16][4], const GLfloat colour[4], double pixelRatio)
{
    glPointSize(DeviceSize(5.0f, pixelRatio));
    glColor4fv(colour);
    DrawClientVertices(GL_POINTS, 4, 0, &points[0][0], 16);
    DrawClientVertices(GL_LINE_STRIP, 4, 0, &points[0][0], 16);
}

namespace {

// GLU samples a curve and hands back its strips, which are drawn from client
// memory as each one ends, for the reason DrawClientVertices gives. The points
// come back divided by w; GL would divide the same points a step later.
struct CurveStrips {
    GLenum type = GL_LINE_STRIP;
    std::vector<GLfloat> xyz;
};

void GLAPIENTRY beginStrip(GLenum type, void* data)
{
    auto* strips = static_cast<CurveStrips*>(data);
    strips->type = type;
    strips->xyz.clear();
}

void GLAPIENTRY addStripPoint(GLfloat* point, void* data)
{
    auto& xyz = static_cast<CurveStrips*>(data)->xyz;
    xyz.insert(xyz.end(), point, point + 3);
}

void GLAPIENTRY endStrip(void* data)
{
    const auto* strips = static_cast<CurveStrips*>(data);
    DrawClientVertices(strips->type, 3, 0, strips->xyz.data(),
                       static_cast<GLsizei>(strips->xyz.size() / 3));
}

// GLU declares its callbacks without parameters; it calls each with the
// parameters its kind has.
template <typename Callback>
_GLUfuncptr gluCallback(Callback* callback)
{
    return reinterpret_cast<_GLUfuncptr>(callback);
}

void drawCurve(GLUnurbs* nurb, const GLfloat* knots, const GLfloat points[16][4],
               CurveStrips& strips)
{
    gluNurbsProperty(nurb, GLU_NURBS_MODE, GLU_NURBS_TESSELLATOR);
    gluNurbsCallback(nurb, GLU_NURBS_BEGIN_DATA, gluCallback(&beginStrip));
    gluNurbsCallback(nurb, GLU_NURBS_VERTEX_DATA, gluCallback(&addStripPoint));
    gluNurbsCallback(nurb, GLU_NURBS_END_DATA, gluCallback(&endStrip));
    gluNurbsCallbackData(nurb, &strips);
    // GLU takes non-const pointers but does not write through them.
    gluBeginCurve(nurb);
    gluNurbsCurve(nurb, 20, const_cast<GLfloat*>(knots), 4, const_cast<GLfloat*>(&points[0][0]),
                  4, GL_MAP1_VERTEX_4);
    gluEndCurve(nurb);
}

} // namespace

void DrawNurbsScene(const DemoState& s)
{
    PrintGLText(s.FontSmall,
                "Beispiel 10.2: NURBS-Kurve,Verschiebung der Kontrollpunkte nach Selektion",
                -9.5, -10.0);
    glDisable(GL_LIGHTING);
    glColor4fv(Black);
    glPointSize(DeviceSize(5.0f, s.PixelRatio));
    // The pickable points come before the rotation, so they stay where the
    // user drags them while the curves turn.
    for (GLuint i = 0; i < 16; ++i) {
        glLoadName(i);
        DrawClientVertices(GL_POINTS, 3, 0, s.EditCtrlPoints[i], 1);
    }
    glLoadName(1000);
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);
    glEnable(GL_MAP1_VERTEX_4);
    // 1 logical pixel, as the green polygon below.
    glLineWidth(DeviceSize(1.0f, s.PixelRatio));
    DrawControlPolygon3(s.BaseCtrlPoints, Red, s.PixelRatio);
    gluNurbsProperty(s.Nurb1, GLU_SAMPLING_TOLERANCE, 5.0f);
    gluNurbsProperty(s.Nurb2, GLU_SAMPLING_TOLERANCE, 5.0f);
    CurveStrips strips;
    glColor4fv(Red);
    glLineWidth(DeviceSize(2.0f, s.PixelRatio));
    drawCurve(s.Nurb1, s.Knots, s.BaseCtrlPoints, strips);

    glColor4fv(Green);
    glLineWidth(DeviceSize(4.0f, s.PixelRatio));
    drawCurve(s.Nurb2, s.Knots, s.EditCtrlPoints, strips);

    glLineWidth(DeviceSize(1.0f, s.PixelRatio));
    DrawControlPolygon4(s.EditCtrlPoints, Green, s.PixelRatio);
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
    return LocaleFixed("%.2f", six, locale);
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
    const auto p = PointerOnPlane(s, X, Y);
    if (!p)
        return std::nullopt;
    s.EditCtrlPoints[s.PickedPoint][0] = p->x;
    s.EditCtrlPoints[s.PickedPoint][1] = p->y;
    return PositionText(p->x, p->y, locale);
}
