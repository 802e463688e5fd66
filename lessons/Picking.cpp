/*
 * Draws three solids in one turned frame, each under a name loaded just before it, so that the
 * same drawing serves the screen and a selection pass, whose hit records carry those names.
 */
#include "lessons/Picking.h"

#include "logic/DemoModel.h"
#include "logic/LessonFacts.h"
#include "render/DrawingAids.h"
#include "render/GLResources.h"
#include "render/Solids.h"

void DrawPickingScene(const GLResources& gl, const DemoModel& s, double, const LessonReadback&)
{
    PrintCaption(gl, PickingSubtitle);
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);

    // The translations accumulate: each solid is placed from the one before.
    const auto& [sphere, cube, torus] = PickingSolids;
    glLoadName(sphere.name);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, sphere.diffuse);
    glTranslatef(-4.0f, 3.0f, 6.0f);
    DrawSolidSphere(1.5f, 50, 50);

    glLoadName(cube.name);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, cube.diffuse);
    glTranslatef(4.0f, 0.0f, 0.0f);
    DrawSolidCube(3.0f);

    glLoadName(torus.name);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, torus.diffuse);
    // The torus ends up at x = -4 + 4 + 5 = 5, still at y = 3 and z = 6.
    glTranslatef(5.0f, 0.0f, 0.0f);
    DrawSolidTorus(0.8f, 2.0f, 50, 50);
}
