#include "logic/Readouts.h"

#include "logic/ControlPointView.h"
#include "logic/DemoModel.h"
#include "logic/NumberText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

QString HitReportText(GLint hits, const GLuint* buffer, std::size_t size, const QLocale& locale)
{
    const QString crlf = QStringLiteral("\r\n");
    constexpr double depthDivisor = 4294967295.0;
    const auto depth = [&](GLuint value) {
        return LocaleFixed("%.3f", static_cast<double>(value) / depthDivisor, locale);
    };

    QString text = QStringLiteral("Hits= ") + QString::number(hits) + crlf;
    std::size_t at = 0;
    for (GLint record = 0; record < hits; ++record) {
        if (at + 3 > size)
            break;
        const GLuint count = buffer[at];
        text += crlf + QStringLiteral("Anzahl der Treffer = ") +
            QString::number(static_cast<GLint>(count));
        text += crlf + QStringLiteral("zmin = ") + depth(buffer[at + 1]);
        text += crlf + QStringLiteral("zmax = ") + depth(buffer[at + 2]);
        text += crlf + QStringLiteral("Name(s): ");
        at += 3;
        for (GLuint n = 0; n < count && at < size; ++n, ++at)
            text += QString::number(buffer[at]) + QLatin1Char(' ');
        text += crlf;
    }
    return text;
}

std::optional<QString> PickControlPoint(DemoModel& s, GLint hits, const GLuint* buffer)
{
    if (s.ExampleCase != Example::NurbsCurves || hits <= 0)
        return std::nullopt;
    s.Dragging = true;
    s.PickedPoint = buffer[3];
    return QStringLiteral("  TrefferNr = ") + QString::number(s.PickedPoint);
}

QString CoordinateText(float value, const QLocale& locale)
{
    // Six significant digits first, then two decimals.
    const double six = QString::number(static_cast<double>(value), 'g', 6).toDouble();
    return LocaleFixed("%.2f", six, locale);
}

QString PositionText(float x, float y, const QLocale& locale)
{
    return QStringLiteral("x=") + CoordinateText(x, locale) + QStringLiteral("     y=") +
        CoordinateText(y, locale);
}

std::optional<QString> DragTo(DemoModel& s, const FrameMeasure& lastFrame, double X, double Y,
                              const QLocale& locale)
{
    if (!s.Dragging || s.ExampleCase != Example::NurbsCurves || !IsControlPoint(s.PickedPoint))
        return std::nullopt;
    const auto p = PointerOnPlane(s, lastFrame, X, Y);
    if (!p)
        return std::nullopt;
    s.EditCtrlPoints[s.PickedPoint][0] = p->x;
    s.EditCtrlPoints[s.PickedPoint][1] = p->y;
    return PositionText(p->x, p->y, locale);
}

QStringList FeedbackListing(const GLfloat* buffer, GLint count, const QLocale& locale)
{
    QStringList lines;
    GLint at = 0;
    // A vertex is seven values: window x, y, depth, then red, green, blue, alpha.
    const auto vertexLine = [&]() -> bool {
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
