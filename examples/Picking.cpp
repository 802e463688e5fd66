/*
 * Draws three solids under selection names, runs a scene once more in selection mode and writes
 * hit records as text. RunSelectionPass pushes one name for the scene's glLoadName calls to
 * replace and returns the buffer with its hit count. HitReportText walks such a buffer without
 * touching GL.
 */
#include "examples/Picking.h"

#include "app/DemoState.h"
#include "examples/NumberText.h"
#include "render/DrawingAids.h"
#include "render/GLSetup.h"
#include "render/Solids.h"

#include <GL/glu.h>
#include <QLocale>
#include <algorithm>

namespace {
// GLUT's solids with the parameters of this scene, made on first use and kept
// for the run.
struct Solids {
    SolidMesh sphere = MakeSphere(1.5f, 50, 50);
    SolidMesh cube = MakeCube(3.0f);
    SolidMesh torus = MakeTorus(0.8f, 2.0f, 50, 50);
};

const Solids& solids()
{
    static const Solids made;
    return made;
}
} // namespace

void DrawPickingScene(const DemoState& s)
{
    PrintGLText(s.FontSmall, "Beispiel 10.1: Picking-Mechanismus", -4.0, -10.0);
    // Issued before the translations, the rotation turns the whole group about the origin and not
    // each solid about its own centre.
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);

    // The translations accumulate: each solid is placed from the one before.
    glLoadName(1);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Red);
    glTranslatef(-4.0f, 3.0f, 6.0f);
    DrawSolid(solids().sphere);

    glLoadName(2);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Green);
    glTranslatef(4.0f, 0.0f, 0.0f);
    DrawSolid(solids().cube);

    glLoadName(3);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Blue);
    glTranslatef(5.0f, 0.0f, 0.0f);
    DrawSolid(solids().torus);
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
    // glLoadName replaces the top name and is an error on an empty stack in selection mode, so one
    // entry must exist before the scene runs.
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLint vp[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    // y counts from the top and GL from the bottom: in a viewport 600 high, y = 100 becomes 500.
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
    const auto depth = [&](GLuint value) {
        return LocaleFixed("%.3f", static_cast<double>(value) / depthDivisor, locale);
    };

    QString text = QStringLiteral("Hits= ") + QString::number(hits) + crlf;
    // A record is a name count, zmin, zmax and then the names: for 1, zmin, zmax, 2 the index goes
    // from 0 to 3 and ends at 4. With hits at -1 the loop does not run and the text is the first
    // line alone.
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
