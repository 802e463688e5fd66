#include "logic/ControlPointView.h"

#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/Projection.h"

#include <GL/glu.h>
#include <cmath>
#include <cstddef>

// The eye on the positive z axis, the plane z = 0 square to the line of sight.
bool ParallelFromTheFront(const DemoModel& s)
{
    return !s.PerspectiveOn && s.Eye[0] == 0.0f && s.Eye[1] == 0.0f && s.Eye[2] > 0.0f;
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

std::optional<ViewMatrices> PickablePointsView(const DemoModel& s, const FrameMeasure& frame)
{
    const GLint width = frame.Viewport[2], height = frame.Viewport[3];
    if (width <= 0 || height <= 0)
        return std::nullopt;
    ViewMatrices view;
    for (int i = 0; i < 4; ++i)
        view.viewport[std::size_t(i)] = frame.Viewport[i];
    // The frame's viewport covers the client area, so the client's size is
    // the viewport's.
    const auto call = FrameProjection(s.PerspectiveOn, width, height, width, height);
    if (!call)
        return std::nullopt;
    view.projection = ProjectionMatrix(*call);
    view.modelview = LookAtOriginMatrix(s.Eye);
    return view;
}

std::optional<PlanePoint> WindowPointOnPlane(const ViewMatrices& view, double winX, double winY)
{
    GLdouble nearPoint[3], farPoint[3];
    if (!gluUnProject(winX, winY, 0.0, view.modelview.data(), view.projection.data(),
                      view.viewport.data(), &nearPoint[0], &nearPoint[1], &nearPoint[2]) ||
        !gluUnProject(winX, winY, 1.0, view.modelview.data(), view.projection.data(),
                      view.viewport.data(), &farPoint[0], &farPoint[1], &farPoint[2]))
        return std::nullopt;
    const double along[3] = {farPoint[0] - nearPoint[0], farPoint[1] - nearPoint[1],
                             farPoint[2] - nearPoint[2]};
    const double length =
        std::sqrt(along[0] * along[0] + along[1] * along[1] + along[2] * along[2]);
    // A line of sight almost in the plane meets it far away or nowhere: a
    // captured drag can take the pointer well beyond the view, where that
    // happens. (The negated test also turns away NaN.)
    constexpr double minSine = 1e-3;
    if (!(std::fabs(along[2]) > minSine * length))
        return std::nullopt;
    const double t = -nearPoint[2] / along[2];
    const double x = nearPoint[0] + t * along[0];
    const double y = nearPoint[1] + t * along[1];
    // In front of the eye is where the camera's z is negative. Behind it the
    // line meets the plane where nothing on the screen shows.
    const Matrix4& m = view.modelview;
    const double eyeZ = m[2] * x + m[6] * y + m[14];
    if (!(eyeZ < 0.0))
        return std::nullopt;
    const PlanePoint p{static_cast<float>(x), static_cast<float>(y)};
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return std::nullopt;
    return p;
}

std::optional<PlanePoint> PointerOnPlane(const DemoModel& s, const FrameMeasure& frame, double X,
                                         double Y)
{
    // Seen square from the front, the scale of the parallel projection undone
    // by hand is exact. Unprojecting gives the same Edit2 texts there, but
    // differs in the last bit of the stored coordinates at many places of the
    // pointer; the formula keeps the stored coordinates exactly those of the
    // scale.
    if (ParallelFromTheFront(s))
        return PointerToPlane(X, Y, frame.Viewport, frame.ViewWidth, frame.ViewHeight);
    const auto view = PickablePointsView(s, frame);
    if (!view)
        return std::nullopt;
    // The pointer counts rows from the top of the view, GL from the bottom.
    return WindowPointOnPlane(*view, X, frame.Viewport[1] + frame.Viewport[3] - Y);
}

std::optional<QPointF> ControlPointOnView(const DemoModel& s, const FrameMeasure& frame,
                                          std::uint32_t index)
{
    const auto view = PickablePointsView(s, frame);
    if (!view || index >= ControlPointCount)
        return std::nullopt;
    const GLfloat* p = s.EditCtrlPoints[index];
    GLdouble x = 0.0, y = 0.0, z = 0.0;
    if (!gluProject(p[0], p[1], p[2], view->modelview.data(), view->projection.data(),
                    view->viewport.data(), &x, &y, &z))
        return std::nullopt;
    // GL counts rows from the bottom of the viewport, the pointer from its top.
    return QPointF(x - view->viewport[0], view->viewport[1] + view->viewport[3] - y);
}
