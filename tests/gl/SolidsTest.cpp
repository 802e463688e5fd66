// The program's own sphere, cube and torus against freeglut's, through GL's
// feedback mode: the same triangles in the same order, the same window
// positions and the same lit colours.
#include "gl/Support.h"

#include "render/GLSetup.h"
#include "render/Solids.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

void initGlutOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static char name[] = "gl_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
}

// The feedback of `draw` under a turned camera and light 0, the colours as
// lighting gives them.
std::vector<GLfloat> feedbackOf(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 20);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-4.0, 4.0, -4.0, 4.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotatef(35.0f, 1.0f, 0.6f, 0.2f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, Green);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    buffer.resize(size_t(std::max(count, 0)));
    return buffer;
}

} // namespace

TEST(Solids, DrawTheSameTrianglesAsFreeglut)
{
    frames().makeCurrent();
    initGlutOnce();
    const SolidMesh sphere = MakeSphere(1.5f, 50, 50);
    const SolidMesh cube = MakeCube(3.0f);
    const SolidMesh torus = MakeTorus(0.8f, 2.0f, 50, 50);
    struct Case {
        const char* name;
        std::function<void()> ours, glut;
        size_t triangles;
    };
    const Case cases[] = {
        {"sphere", [&] { DrawSolid(sphere); }, [] { glutSolidSphere(1.5, 50, 50); }, 50 * 50 * 2},
        {"cube", [&] { DrawSolid(cube); }, [] { glutSolidCube(3.0); }, 12},
        {"torus", [&] { DrawSolid(torus); }, [] { glutSolidTorus(0.8, 2.0, 50, 50); }, 50 * 50 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GLfloat> ours = feedbackOf(c.ours);
        const std::vector<GLfloat> theirs = feedbackOf(c.glut);
        ASSERT_EQ(ours.size(), theirs.size());
        // Every triangle, degenerate ones at the poles included, as a polygon
        // token, a count of 3 and three vertices of 7 values.
        ASSERT_EQ(ours.size(), c.triangles * (2 + 3 * 7));
        size_t mismatches = 0;
        for (size_t at = 0; at < ours.size(); at += 2 + 3 * 7) {
            ASSERT_EQ(ours[at], GLfloat(GL_POLYGON_TOKEN)) << at;
            ASSERT_EQ(theirs[at], GLfloat(GL_POLYGON_TOKEN)) << at;
            ASSERT_EQ(ours[at + 1], 3.0f) << at;
            for (size_t k = at + 2; k < at + 2 + 3 * 7; ++k)
                if (std::abs(ours[k] - theirs[k]) > 1e-5f && mismatches++ < 5)
                    ADD_FAILURE() << "value " << k << ": " << ours[k] << " against " << theirs[k];
        }
        EXPECT_EQ(mismatches, 0u);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
