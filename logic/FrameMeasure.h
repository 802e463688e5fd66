// What a frame measures of the view it draws into, for what the user does
// next: a press picks through the last frame's viewport at its pixel ratio,
// and a drag in 10.2 goes back from the pointer through the same viewport and
// the extent of the last parallel projection. A frame returns it; the window
// keeps it as the last frame and hands it to the interaction explicitly.
#pragma once

#include <GL/gl.h>

struct FrameMeasure {
    // The viewport as GL reported it back: device pixels.
    GLint Viewport[4] = {0, 0, 0, 0};
    // The parallel projection's extent in units of the plane, by which a drag
    // turns pointer pixels into units. A frame in perspective keeps the
    // extent of the parallel frame before it.
    float ViewWidth = 0.0f;
    float ViewHeight = 0.0f;
    // Device pixels to a logical pixel of the view, as the frame drew them:
    // a pointer in logical pixels meets the viewport through it.
    double PixelRatio = 1.0;
};
