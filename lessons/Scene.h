// What a frame and a selection pass draw for the lesson shown. The window,
// the tests and the benchmark's bare GLX floor all draw through here.
#pragma once

#include "lessons/Lesson.h"

struct FrameMeasure;
struct FrameSnapshot;

// The world of the lesson shown (camera, axes, title and the lesson's own
// scene) under the projection the caller has set up: the frame's, or the
// pick matrix times the frame's. `pixelRatio` is device pixels to a logical
// pixel of the view.
void DrawLessonScene(const GLResources& gl, const DemoModel& model, double pixelRatio,
                     const LessonReadback& readback);

// A frame's drawing after BeginFrame: the frame's projection, its extent
// recorded in `frame`, then the scene of the snapshot's model.
void DrawFrame(const GLResources& gl, const FrameSnapshot& snapshot, FrameMeasure& frame,
               const LessonReadback& readback);

// One frame of `snapshot`, whole, into the current context's back buffer:
// BeginFrame, DrawFrame, and over the finished scene the pick region's outline
// and the pick cursor, which no pass ever sees. Returns what it measured;
// `last` is the frame before, whose parallel extent a frame in perspective
// keeps for the drag.
FrameMeasure DrawWholeFrame(const GLResources& gl, const FrameSnapshot& snapshot,
                            const FrameMeasure& last, const LessonReadback& readback);
