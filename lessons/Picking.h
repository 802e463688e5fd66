// Lesson 10.1: picking by OpenGL selection. A red sphere, a green cube and a
// blue torus are drawn under the names 1, 2 and 3; a press anywhere on the
// view draws the whole scene once more in selection mode through a 4 x 4 pixel
// region around the pointer (SelectAt, lessons/Selection.h), and the hit
// records are listed for the user (HitReportText).
#pragma once

#include "lessons/Lesson.h"

// The scene: the three solids under their names.
void DrawPickingScene(const GLResources& gl, const DemoModel& model, double pixelRatio,
                      const LessonReadback& readback);
