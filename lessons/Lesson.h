// A lesson as the program runs it: its card (logic/Lesson.h), which says what
// it is called, what a press does and how it is explained, and how it draws.
#pragma once

#include "logic/Lesson.h"

#include <GL/gl.h>
#include <functional>

struct DemoModel;
struct GLResources;

// Takes the feedback buffer of lesson 10.3 (its first `count` values) after
// each pass that filled it: the window lists it in its memo, the benchmark's
// floor walks it in plain C.
using FeedbackWalk = std::function<void(const GLfloat* buffer, GLint count)>;

// A lesson's own scene, under the camera, axes and title that every lesson
// shares (SceneFrame) and under the projection the caller has set up: the
// frame's, or the pick matrix times the frame's. `pixelRatio` is device
// pixels to a logical pixel of the view.
using DrawLesson = void (*)(const GLResources& gl, const DemoModel& model, double pixelRatio,
                            const FeedbackWalk& walk);

struct Lesson {
    const LessonCard& card;
    DrawLesson draw;
};
