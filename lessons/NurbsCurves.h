// Lesson 10.2: two cubic NURBS curves over one clamped knot vector, a fixed
// red reference and a green one whose 16 control points the user picks by
// selection (SelectAt, PickControlPoint) and drags in the plane z = 0
// (DragTo).
#pragma once

#include "lessons/Lesson.h"
#include "logic/LessonFacts.h"

#include <GL/gl.h>

// Control polygon and points of the lesson's homogeneous points in `colour`,
// from their first `coordinates` values: 3 for x, y and z, 4 with w. The
// points are 5 logical pixels wide and the lines 1, at `pixelRatio` device
// pixels to one.
void DrawControlPolygon(const GLfloat points[ControlPointCount][4], GLint coordinates,
                        const GLfloat colour[4], double pixelRatio);

// The scene: the pickable points, the two control polygons and the two
// curves, through the NURBS renderers made with the context; the red one
// sampled at the book's tolerance, the green one at the model's. How many
// pieces GLU drew each with goes to `readback`.
void DrawNurbsScene(const GLResources& gl, const DemoModel& model, double pixelRatio,
                    const LessonReadback& readback);
