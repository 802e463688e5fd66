// Lesson 10.3: feedback mode. A red triangle and a blue line are drawn to the
// screen, then once more into a feedback buffer with two pass-through markers,
// and the buffer is read token by token (ParseFeedbackTokens) and listed for
// the user.
#pragma once

#include "lessons/Lesson.h"

#include <GL/gl.h>
#include <cstddef>

// The values the feedback buffer holds.
inline constexpr std::size_t FeedbackBufferSize = 1024;

// The red triangle and the blue line, turned by 10 x Value1 degrees about x;
// each after its pass-through marker when `markers` is set; the line 3
// logical pixels wide at `pixelRatio` device pixels to one.
void DrawFeedbackFigures(const DemoModel& model, double pixelRatio, bool markers);

// The scene: subtitle, the figures once to the screen and once into a
// GL_3D_COLOR feedback buffer, which goes to `walk` when the pass wrote any
// values.
void DrawFeedbackScene(const GLResources& gl, const DemoModel& model, double pixelRatio,
                       const FeedbackWalk& walk);
