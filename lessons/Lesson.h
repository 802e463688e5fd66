// A lesson as the program runs it: its card (logic/Lesson.h), which says what
// it is called, what a press does and how it is explained, and how it draws.
#pragma once

#include "logic/Lesson.h"

#include <GL/gl.h>
#include <functional>

struct DemoModel;
struct GLResources;

// Takes the feedback buffer of lesson 10.3 (its first `count` values, written
// with the feedback type `type`) after each pass that filled it: the window
// lists it in its memo, the benchmark's floor walks it in plain C.
using FeedbackWalk = std::function<void(const GLfloat* buffer, GLint count, GLenum type)>;
// Takes how finely GLU sampled a curve of lesson 10.2: the straight pieces it
// drew curve 1 (the red reference) or 2 (the green one) with.
using CurveSampled = std::function<void(int curve, GLsizei pieces)>;

// What a lesson hands back from a pass, besides what it draws. Either may be
// empty: a selection pass wants no curve, the benchmark's floor no count.
struct LessonReadback {
    FeedbackWalk feedback;
    CurveSampled curve;
};

// A lesson's own scene, under the camera, axes and title that every lesson
// shares (SceneFrame) and under the projection the caller has set up: the
// frame's, or the pick matrix times the frame's. `pixelRatio` is device
// pixels to a logical pixel of the view.
using DrawLesson = void (*)(const GLResources& gl, const DemoModel& model, double pixelRatio,
                            const LessonReadback& readback);

struct Lesson {
    const LessonCard& card;
    DrawLesson draw;
};
