// The selection pass a press on the view runs, in every lesson: the scene of
// the lesson shown drawn once more in selection mode through a small region
// around the pointer. Lesson 10.1 lists its hit records; lesson 10.2 picks a
// control point by them.
#pragma once

#include "lessons/Lesson.h"

#include <GL/gl.h>
#include <array>

struct DemoModel;
struct FrameMeasure;
struct GLResources;

struct SelectionResult {
    // Hit records, or -1 when the buffer overflowed.
    GLint hits = 0;
    std::array<GLuint, 512> buffer{};
};

// The selection pass of a press at (x, y): device pixels of the last frame's
// viewport, y down, through a pick region of the model's width and height.
// The scene is drawn as a frame of a client area of `clientWidth` x
// `clientHeight` device pixels draws it, at the last frame's pixel ratio; the
// extent of that projection goes into `lastFrame`, where the drag that
// follows a press reads it. Leaves GL_PROJECTION selected with the
// projection it found, and GL_RENDER.
SelectionResult SelectAt(const GLResources& gl, const DemoModel& model, FrameMeasure& lastFrame,
                         double x, double y, int clientWidth, int clientHeight,
                         const LessonReadback& readback);
