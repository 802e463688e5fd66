/*
 * Draws a red triangle and a blue line to the screen, then draws them again in feedback mode and
 * turns the values GL returns into text lines. DrawFeedbackScene owns the buffer for one call, has
 * DrawFeedbackPasses fill it, and passes the value count on to FeedbackListing, which makes no GL
 * calls. The drawing routines need a current GL context and build on whatever matrix the caller
 * left.
 */
#include "examples/Feedback.h"

#include "app/DemoState.h"
#include "examples/NumberText.h"
#include "render/DrawingAids.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr GLfloat kTriangle[3][3] = {{-2.5f, -2.5f, 0.0f}, {2.5f, -2.5f, 0.0f}, {2.5f, 2.5f, 0.0f}};
constexpr GLfloat kLine[2][3] = {{0.0f, 0.0f, 0.0f}, {-5.0f, 5.0f, 0.0f}};

} // namespace

void DrawFeedbackFigures(const DemoState& s, bool markers)
{
    // 32-bit product first, as the value field is an integer of that width.
    const auto turns = static_cast<std::int32_t>(10u * static_cast<std::uint32_t>(s.Value1));
    // The unsigned product wraps instead of overflowing: Value1 = 429496730 gives 4 degrees. The
    // turn multiplies into the current matrix, so the caller has to push and pop around it.
    glRotatef(static_cast<GLfloat>(turns), 1.0f, 0.0f, 0.0f);
    if (markers)
        glPassThrough(1.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    DrawClientVertices(GL_TRIANGLES, 3, 0, &kTriangle[0][0], 3);
    if (markers)
        glPassThrough(2.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glLineWidth(DeviceSize(3.0f, s.PixelRatio));
    DrawClientVertices(GL_LINES, 3, 0, &kLine[0][0], 2);
}

GLint DrawFeedbackPasses(DemoState& s, GLfloat* buffer, GLsizei size)
{
    PrintGLText(s.FontSmall, "Beispiel 10.3: Feedback-Modus", -4.0, -10.0);
    // With lighting on, the glColor3f colours would not reach the screen or the buffer's RGBA
    // values.
    glDisable(GL_LIGHTING);
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);

    // GL rejects this call while feedback mode is active, so the buffer is set before the loop.
    glFeedbackBuffer(size, GL_3D_COLOR, buffer);
    // Each pass turns the figure from the same matrix, so that the buffer
    // holds the window coordinates of the figure on the screen.
    for (GLenum mode : {GLenum(GL_RENDER), GLenum(GL_FEEDBACK)}) {
        s.PassMode = mode;
        glRenderMode(s.PassMode);
        glPushMatrix();
        DrawFeedbackFigures(s, s.PassMode == GL_FEEDBACK);
        glPopMatrix();
    }
    // Leaving feedback mode is what yields the count; the results inside the loop carry none.
    return glRenderMode(GL_RENDER);
}

std::optional<QStringList> DrawFeedbackScene(DemoState& s, const QLocale& locale)
{
    std::array<GLfloat, 1024> feedback{};
    const GLint count = DrawFeedbackPasses(s, feedback.data(), static_cast<GLsizei>(feedback.size()));
    if (count <= 0)
        return std::nullopt;
    return FeedbackListing(feedback.data(), std::min<GLint>(count, feedback.size()), locale);
}

QStringList FeedbackListing(const GLfloat* buffer, GLint count, const QLocale& locale)
{
    QStringList lines;
    GLint at = 0;
    // A vertex is seven values: window x, y, depth, then red, green, blue, alpha.
    const auto vertexLine = [&]() -> bool {
        // A partial vertex adds no line and leaves `at` unmoved; the heading already added stays.
        if (count - at < 7)
            return false;
        QString line = QStringLiteral("  ");
        for (int k = 0; k < 7; ++k)
            line += LocaleFixed("%4.2f ", buffer[at + k], locale);
        at += 7;
        lines << line;
        return true;
    };

    while (at < count) {
        const GLfloat token = buffer[at++];
        if (token == GL_PASS_THROUGH_TOKEN) {
            if (at >= count)
                break;
            lines << QString();
            lines << QStringLiteral("Passthrough: ") + LocaleFixed("%.2f", buffer[at++], locale);
        } else if (token == GL_POLYGON_TOKEN) {
            if (at >= count)
                break;
            const double rounded = std::nearbyint(static_cast<double>(buffer[at++]));
            // Converting NaN or an out-of-range value to an integer is undefined, hence the finite
            // test and the clamp.
            const long long n = std::isfinite(rounded)
                                    ? static_cast<long long>(std::clamp(rounded, -1e15, 1e15))
                                    : 0;
            lines << QStringLiteral("Dreieck - %1 Vertices, xyz- und RGBA-Werte):").arg(n);
            // A count larger than what is left ends with the buffer.
            for (long long v = 0; v < n; ++v)
                if (!vertexLine())
                    return lines;
        } else if (token == GL_POINT_TOKEN) {
            lines << QStringLiteral("Vertex - (XYZ RGBA):");
            if (!vertexLine())
                break;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            lines << QStringLiteral("Linie - 2 Vertices, xyz- und RGBA-Werte):");
            if (!vertexLine() || !vertexLine())
                break;
        }
        // Any other value is skipped on its own.
    }
    return lines;
}
