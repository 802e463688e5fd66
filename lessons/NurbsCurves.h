// Lesson 10.2: two cubic NURBS curves over one clamped knot vector, a fixed
// red reference and a green one whose 16 control points the user picks by
// selection (SelectAt, PickControlPoint) and drags in the plane z = 0
// (DragTo).
#pragma once

#include <GL/gl.h>

struct DemoModel;
struct GLResources;

// The selection name of everything in the lesson that is no control point:
// the curves, the polygons, and the title and subtitle, whose raster
// positions count as hits too. The points carry their numbers, 0 to 15, so a
// press on a caption must not leave a record under the 0 a selection pass
// starts with: it would pick point 0.
inline constexpr GLuint NoControlPoint = 1000;

// Control polygon and points of 16 homogeneous points in `colour`, from their
// first `coordinates` values: 3 for x, y and z, 4 with w. The points are 5
// logical pixels wide and the lines 1, at `pixelRatio` device pixels to one.
void DrawControlPolygon(const GLfloat points[16][4], GLint coordinates, const GLfloat colour[4],
                        double pixelRatio);

// The scene: the pickable points, the two control polygons and the two
// curves, through the NURBS renderers made with the context.
void DrawNurbsScene(const GLResources& gl, const DemoModel& model, double pixelRatio);
