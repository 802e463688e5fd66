// Example 10.3: feedback mode. A red triangle and a blue line are drawn to the
// screen, then once more into a feedback buffer with two pass-through markers,
// and the buffer is listed token by token for the user.
#pragma once

#include <GL/gl.h>
#include <QStringList>
#include <cstddef>
#include <optional>

class QLocale;
struct DemoState;

// The red triangle and the blue line, turned by 10 x Value1 degrees about x;
// each after its pass-through marker when `markers` is set.
void DrawFeedbackFigures(const DemoState& state, bool markers);

// Subtitle, then the figures once to the screen and once into `buffer`
// (GL_3D_COLOR). Returns what glRenderMode reports: the values written, or -1
// on overflow.
GLint DrawFeedbackPasses(DemoState& state, GLfloat* buffer, GLsizei size);

// The branch of DrawScene for example 10.3. Returns the listing, or nothing
// when the feedback pass wrote no values (the memo then keeps its lines).
std::optional<QStringList> DrawFeedbackScene(DemoState& state, const QLocale& locale);

// The listing of the first `count` values of a GL_3D_COLOR feedback buffer:
// one line per token and per vertex. Never reads at or past `count`.
QStringList FeedbackListing(const GLfloat* buffer, GLint count, const QLocale& locale);
