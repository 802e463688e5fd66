/*
 * Computes the frame's projection and the matrices around it in plain arithmetic, without GL.
 * FrameProjection picks perspective or parallel and packs the figures into a ProjectionCall;
 * ProjectionMatrix unpacks them by position, so both must keep the same order of slots. The view,
 * rotation and pick matrices are separate factors to be joined with Multiplied and applied with
 * Transformed. No function keeps state between calls.
 */
#include "logic/Projection.h"

#include <cmath>
#include <numbers>

std::optional<ParallelBounds> ParallelProjectionFor(int clientWidth, int clientHeight)
{
    if (clientWidth <= 0 || clientHeight <= 0)
        return std::nullopt;
    ParallelBounds b{};
    b.left = -20.0;
    b.right = -b.left;
    // b.left is a double, so nothing is truncated: a client of 800 × 600 gives 600 · -20 / 800 =
    // -15, hence a top of 15 and a viewHeight of 30.
    b.bottom = (clientHeight * b.left) / clientWidth;
    b.top = -b.bottom;
    b.nearPlane = 1.0;
    b.farPlane = 100.0;
    b.viewWidth = static_cast<float>(b.right - b.left);
    b.viewHeight = static_cast<float>(b.top - b.bottom);
    return b;
}

std::optional<ProjectionCall> FrameProjection(bool perspectiveOn, int viewportWidth,
                                              int viewportHeight, int clientWidth, int clientHeight)
{
    if (perspectiveOn) {
        // A viewport height of 0 gives infinity or NaN here, as the division is done in double;
        // the test below rejects both, and zero or negative quotients as well.
        const double aspect = static_cast<double>(viewportWidth) / viewportHeight;
        if (!(std::isfinite(aspect) && aspect > 0.0))
            return std::nullopt;
        const PerspectiveFrustum& f = ScenePerspective;
        // The perspective needs four figures. The last two stay 0, as do viewWidth and viewHeight,
        // so that equal perspectives compare equal.
        return ProjectionCall{true, {f.fovyDegrees, aspect, f.nearPlane, f.farPlane, 0.0, 0.0}};
    }
    const auto b = ParallelProjectionFor(clientWidth, clientHeight);
    if (!b)
        return std::nullopt;
    return ProjectionCall{false,
                          {b->left, b->right, b->bottom, b->top, b->nearPlane, b->farPlane},
                          b->viewWidth,
                          b->viewHeight};
}

Matrix4 ProjectionMatrix(const ProjectionCall& call)
{
    const auto& a = call.arguments;
    Matrix4 m{};
    if (call.perspective) {
        // The angle spans the whole height, so half of it counts: 50 degrees give 25, and a
        // cotangent of about 2.14.
        const double half = a[0] / 2.0 * std::numbers::pi / 180.0;
        const double cotangent = std::cos(half) / std::sin(half);
        const double depth = a[3] - a[2];
        m[0] = cotangent / a[1];
        m[5] = cotangent;
        m[10] = -(a[3] + a[2]) / depth;
        // Copies the negated eye z into w, by which the later division makes distant things
        // smaller. With near 1 and far 100, z = -1 ends at depth -1 and z = -100 at 100 / 100 = 1.
        m[11] = -1.0;
        m[14] = -2.0 * a[2] * a[3] / depth;
        return m;
    }
    // Maps each range onto -1..1: for left -20 and right 20 the scale is 2 / 40 = 0.05 and the
    // shift in m[12] is 0. w stays 1, so distance does not shrink anything.
    m[0] = 2.0 / (a[1] - a[0]);
    m[5] = 2.0 / (a[3] - a[2]);
    m[10] = -2.0 / (a[5] - a[4]);
    m[12] = -(a[1] + a[0]) / (a[1] - a[0]);
    m[13] = -(a[3] + a[2]) / (a[3] - a[2]);
    m[14] = -(a[5] + a[4]) / (a[5] - a[4]);
    m[15] = 1.0;
    return m;
}

Matrix4 LookAtOriginMatrix(const float eye[3])
{
    const double e[3] = {eye[0], eye[1], eye[2]};
    const auto normalised = [](double v[3]) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A zero vector stays zero instead of turning into NaN, for instance with the eye at the
        // origin.
        if (length > 0.0)
            for (int i = 0; i < 3; ++i)
                v[i] /= length;
    };
    const auto cross = [](const double a[3], const double b[3], double out[3]) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    double forward[3] = {-e[0], -e[1], -e[2]};
    normalised(forward);
    const double upHint[3] = {0.0, 1.0, 0.0};
    double side[3], up[3];
    cross(forward, upHint, side);
    normalised(side);
    // side and forward are perpendicular unit vectors here, so up needs no normalising.
    cross(side, forward, up);

    Matrix4 m{};
    // The axes become the rows, which inverts the camera's rotation. forward is negated because
    // the eye looks along negative z.
    for (int i = 0; i < 3; ++i) {
        m[4 * i + 0] = side[i];
        m[4 * i + 1] = up[i];
        m[4 * i + 2] = -forward[i];
    }
    // Moves the eye to the origin, measured along the new axes: an eye at (0, 0, 30) has forward
    // (0, 0, -1), so m[14] is -30.
    m[12] = -(side[0] * e[0] + side[1] * e[1] + side[2] * e[2]);
    m[13] = -(up[0] * e[0] + up[1] * e[1] + up[2] * e[2]);
    m[14] = forward[0] * e[0] + forward[1] * e[1] + forward[2] * e[2];
    m[15] = 1.0;
    return m;
}

Matrix4 RotationMatrix(double degrees, double x, double y, double z)
{
    Matrix4 m{};
    m[0] = m[5] = m[10] = m[15] = 1.0;
    const double length = std::sqrt(x * x + y * y + z * z);
    // Written as a negation so that a NaN length also returns the identity.
    if (!(length > 1.0e-4))
        return m;
    x /= length;
    y /= length;
    z /= length;
    const double radians = degrees * std::numbers::pi / 180.0;
    const double s = std::sin(radians), c = std::cos(radians), k = 1.0 - c;
    // Column by column: m[4 * column + row].
    m[0] = x * x * k + c;
    m[1] = y * x * k + z * s;
    m[2] = x * z * k - y * s;
    m[4] = x * y * k - z * s;
    m[5] = y * y * k + c;
    m[6] = y * z * k + x * s;
    m[8] = x * z * k + y * s;
    m[9] = y * z * k - x * s;
    m[10] = z * z * k + c;
    return m;
}

Matrix4 PickMatrix(double x, double y, double width, double height,
                   const std::array<int, 4>& viewport)
{
    Matrix4 m{};
    m[0] = m[5] = m[10] = m[15] = 1.0;
    if (width <= 0.0 || height <= 0.0)
        return m;
    // Enlarges the region to the viewport and centres it: with a viewport 800 wide from 0, a
    // region 10 wide at x = 400 gets scale 80 and shift 0, at x = 0 shift 80.
    m[0] = viewport[2] / width;
    m[5] = viewport[3] / height;
    m[12] = (viewport[2] - 2.0 * (x - viewport[0])) / width;
    m[13] = (viewport[3] - 2.0 * (y - viewport[1])) / height;
    return m;
}

Matrix4 Multiplied(const Matrix4& a, const Matrix4& b)
{
    // The product is built apart from its operands, so a caller may assign it back to a or b.
    Matrix4 m{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + row] * b[4 * column + k];
            m[4 * column + row] = sum;
        }
    return m;
}

Vector4 Transformed(const Matrix4& m, const Vector4& v)
{
    Vector4 out{};
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    return out;
}
