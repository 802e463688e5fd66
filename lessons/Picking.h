// Lesson 10.1: picking by OpenGL selection. A red sphere, a green cube and a
// blue torus are drawn under the names 1, 2 and 3; a press anywhere on the
// view draws the whole scene once more in selection mode through a 4 x 4 pixel
// region around the pointer, and the hit records are listed for the user
// (HitReportText). The same selection pass picks the control points of 10.2.
#pragma once

#include "lessons/Scene.h"

#include <GL/gl.h>
#include <array>

struct DemoModel;
struct FrameMeasure;
struct GLResources;

// The scene: the three solids under their names.
void DrawPickingScene(const GLResources& gl, const DemoModel& model);

struct SelectionResult {
    // Hit records, or -1 when the buffer overflowed.
    GLint hits = 0;
    std::array<GLuint, 512> buffer{};
};

// The side of the square pick region in device pixels: 4 logical pixels.
double PickRegionSide(double pixelRatio);

// The selection pass of a press at (x, y): device pixels of the last frame's
// viewport, y down. The scene is drawn as a frame of a client area of
// `clientWidth` x `clientHeight` device pixels draws it, at the last frame's
// pixel ratio; the extent of that projection goes into `lastFrame`, where the
// drag that follows a press reads it. Leaves GL_PROJECTION selected with the
// projection it found, and GL_RENDER.
SelectionResult SelectAt(const GLResources& gl, const DemoModel& model, FrameMeasure& lastFrame,
                         double x, double y, int clientWidth, int clientHeight,
                         const FeedbackWalk& walk);
