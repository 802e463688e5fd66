// The scene switch: what a frame and a selection pass draw for the lesson
// shown. The window, the tests and the benchmark's bare GLX floor all draw
// through here.
#pragma once

#include <GL/gl.h>
#include <functional>

struct DemoState;

// Takes the feedback buffer of lesson 10.3 (its first `count` values) after
// each pass that filled it: the window lists it in its memo, the benchmark's
// floor walks it in plain C.
using FeedbackWalk = std::function<void(const GLfloat* buffer, GLint count)>;

// The world of the lesson shown (camera, axes, title and the lesson's own
// scene) under the projection the caller has set up: the frame's, or the
// pick matrix times the frame's.
void DrawLessonScene(DemoState& state, const FeedbackWalk& walk);

// A frame's drawing after BeginFrame: the frame's projection, then the scene.
void DrawFrame(DemoState& state, int clientWidth, int clientHeight, const FeedbackWalk& walk);
