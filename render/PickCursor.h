// The pick cursor of the keyboard: a small crosshair over the finished frame,
// where Space or Enter presses. Black lines one logical pixel wide with a
// white rim outside them, so that it shows on every colour of the scenes,
// about 15 logical pixels across, with the pick region framed at its centre:
// what lies inside the frame, every pixel of it shown as the scene draws it,
// is what a press there selects.
//
// It is drawn after the scene and never inside it: a selection or feedback
// pass draws the scene, and must not find the cursor there.
#pragma once

#include <GL/gl.h>

// A side of the pick region a press selects through, `logical` pixels long
// (the lessons' 4, or what a student chose), in device pixels: at least one.
double PickRegionPixels(int logical, double pixelRatio);

// Draws the cursor centred on (x, y), device pixels of the client area with y
// down (as a press at that place hands the selection pass), around a pick
// region `regionWidth` x `regionHeight` device pixels. Leaves the matrices
// and every attribute as it found them.
void DrawPickCursor(double x, double y, int clientWidth, int clientHeight, double pixelRatio,
                    int regionWidth, int regionHeight);

// Outlines the pick region of a press at (x, y), device pixels of the client
// area with y down, `regionWidth` x `regionHeight` device pixels: a magenta
// frame one logical pixel wide on a white rim, just outside the region, so
// that what lies inside is what the press selected. Drawn over the finished
// frame, like the cursor, and leaves matrices and attributes as it found them.
void DrawPickRegionOutline(double x, double y, int clientWidth, int clientHeight, double pixelRatio,
                           int regionWidth, int regionHeight);
