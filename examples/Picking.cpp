#include "examples/Picking.h"

#include "app/DemoState.h"
#include "render/DrawingAids.h"
#include "render/GLSetup.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <QLocale>
#include <algorithm>

void DrawPickingScene(const DemoState& s)
{
    PrintGLText(s.FontSmall, "Beispiel 10.1: Picking-Mechanismus", -4.0, -10.0);
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);

    // The translations accumulate: each solid is placed from the one before.
    glLoadName(1);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Red);
    glTranslatef(-4.0f, 3.0f, 6.0f);
    glutSolidSphere(1.5, 50, 50);

    glLoadName(2);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Green);
    glTranslatef(4.0f, 0.0f, 0.0f);
    glutSolidCube(3.0);

    glLoadName(3);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Blue);
    glTranslatef(5.0f, 0.0f, 0.0f);
    glutSolidTorus(0.8, 2.0, 50, 50);
}

double PickRegionSide(double pixelRatio)
{
    return std::max(1, DevicePixels(4.0, pixelRatio));
}

SelectionResult RunSelectionPass(const GLint viewport[4], double x, double y, double side,
                                 const std::function<void()>& drawScene)
{
    SelectionResult result;
    glSelectBuffer(static_cast<GLsizei>(result.buffer.size()), result.buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLint vp[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    gluPickMatrix(x, static_cast<double>(viewport[3]) - y, side, side, vp);
    drawScene();
    glPopMatrix();
    glPopName();
    result.hits = glRenderMode(GL_RENDER);
    return result;
}

QString HitReportText(GLint hits, const GLuint* buffer, std::size_t size, const QLocale& locale)
{
    const QString crlf = QStringLiteral("\r\n");
    constexpr double depthDivisor = 4294967295.0;
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto depth = [&](GLuint value) {
        return numbers.toString(static_cast<double>(value) / depthDivisor, 'f', 3);
    };

    QString text = QStringLiteral("Hits= ") + QString::number(hits) + crlf;
    std::size_t at = 0;
    for (GLint record = 0; record < hits; ++record) {
        if (at + 3 > size)
            break;
        const GLuint count = buffer[at];
        text += crlf + QStringLiteral("Anzahl der Treffer = ")
                + QString::number(static_cast<GLint>(count));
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
