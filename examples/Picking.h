// Example 10.1: picking by OpenGL selection. A red sphere, a green cube and a
// blue torus are drawn under the names 1, 2 and 3; a press anywhere on the view
// draws the whole scene once more in selection mode through a 4 x 4 pixel
// region around the pointer, and the hit records are listed for the user.
#pragma once

#include <GL/gl.h>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>

class QLocale;
struct DemoState;

// The branch of DrawScene for example 10.1.
void DrawPickingScene(const DemoState& state);

struct SelectionResult {
    // Hit records, or -1 when the buffer overflowed.
    GLint hits = 0;
    std::array<GLuint, 512> buffer{};
};

// The side of the square pick region in device pixels: 4 logical pixels.
double PickRegionSide(double pixelRatio);

// One selection pass: the pick matrix, `side` pixels square, around
// (x, viewport height - y), in the device pixels of the last frame's
// viewport, under which `drawScene` runs. Leaves GL_PROJECTION selected with
// the projection it found, and GL_RENDER.
SelectionResult RunSelectionPass(const GLint viewport[4], double x, double y, double side,
                                 const std::function<void()>& drawScene);

// The text of the hit report: "Hits= n" and one block per record, CR LF line
// breaks, depths as fractions of 2^32 - 1 with three decimals in `locale`.
// Records are read only as far as `size` reaches.
QString HitReportText(GLint hits, const GLuint* buffer, std::size_t size, const QLocale& locale);
