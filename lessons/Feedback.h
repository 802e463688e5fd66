// Lesson 10.3: feedback mode. A red triangle and a blue line are drawn to the
// screen, then once more into a feedback buffer with two pass-through markers,
// and the buffer is read token by token (ParseFeedbackTokens) and listed for
// the user.
#pragma once

#include "lessons/Lesson.h"
#include "logic/FeedbackTokens.h"

#include <GL/gl.h>
#include <cstddef>

// The values the feedback buffer holds.
inline constexpr std::size_t FeedbackBufferSize = 1024;
// The most values the figures write with `vertexValues` values a vertex: the
// two markers, the triangle with as many corners as clipping it by the six
// planes of the view volume can give it, and the line. The largest vertex
// fits many times over, so that no feedback type a student chooses overflows
// the buffer or has its listing cut short.
inline constexpr std::size_t FeedbackValuesAtMost(int vertexValues)
{
    const auto v = static_cast<std::size_t>(vertexValues);
    return 2 * 2 + (2 + (3 + 6) * v) + (1 + 2 * v);
}
static_assert(FeedbackValuesAtMost(FeedbackVertexValuesAtMost) <= FeedbackBufferSize);

// The red triangle and the blue line, turned by 10 x Value1 degrees about x;
// each after its pass-through marker when `markers` is set; the line 3
// logical pixels wide at `pixelRatio` device pixels to one.
void DrawFeedbackFigures(const DemoModel& model, double pixelRatio, bool markers);

// The scene: subtitle, the figures once to the screen and once into a
// feedback buffer of the model's feedback type, which goes to `readback`
// when the pass wrote any values.
void DrawFeedbackScene(const GLResources& gl, const DemoModel& model, double pixelRatio,
                       const LessonReadback& readback);
